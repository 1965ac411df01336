// The one place stb's single-header libraries are compiled. Their headers live in a system include
// folder, so their own warnings stay out of our -Werror build.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
