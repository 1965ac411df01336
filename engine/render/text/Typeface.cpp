// stb_truetype wrapper.
#include "engine/render/text/Typeface.h"

#include <stb/stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// Reads a font through stb_truetype, from bytes the face owns or from a read-only file mapping,
// and returns metrics in em and distance-field bitmaps in pixels. Both factories store the font
// data in the face before calling Start, because stb keeps pointing into it. A face that fails to
// start is dropped and the caller gets null.
Typeface::Typeface(Private) : info(std::make_unique<stbtt_fontinfo>()) {}
Typeface::~Typeface() = default;

Typeface::Mapping::~Mapping() {
    if (address) munmap(address, size);
}

bool Typeface::Start(const std::uint8_t* bytes, int index) {
    const int offset = stbtt_GetFontOffsetForIndex(bytes, index);
    if (offset < 0 || !stbtt_InitFont(info.get(), bytes, offset)) return false;
    // Scale that makes one em equal 1.0: at 1000 font units per em it is 0.001, so an advance of
    // 500 becomes 0.5.
    unitScale = stbtt_ScaleForMappingEmToPixels(info.get(), 1.0f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(info.get(), &a, &d, &g);
    ascent = static_cast<float>(a) * unitScale;
    descent = static_cast<float>(d) * unitScale;
    lineGap = static_cast<float>(g) * unitScale;
    return true;
}

std::unique_ptr<Typeface> Typeface::FromBytes(std::vector<std::uint8_t> bytes, int index) {
    if (bytes.empty()) return nullptr;
    auto face = std::make_unique<Typeface>(Private{});
    face->data = std::move(bytes);
    if (!face->Start(face->data.data(), index)) return nullptr;
    return face;
}

std::unique_ptr<Typeface> Typeface::FromFile(const std::string& path, int index) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    auto mapping = std::make_unique<Mapping>();
    // An empty file is turned away here, as mmap rejects a zero length.
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        mapping->size = static_cast<std::size_t>(st.st_size);
        void* address = mmap(nullptr, mapping->size, PROT_READ, MAP_PRIVATE, fd, 0);
        // MAP_FAILED is not null, so it must stay out of address, which the destructor tests
        // before unmapping.
        if (address != MAP_FAILED) mapping->address = address;
    }
    close(fd);  // the mapping outlives the descriptor
    if (!mapping->address) return nullptr;
    auto face = std::make_unique<Typeface>(Private{});
    face->mapping = std::move(mapping);
    if (!face->Start(static_cast<const std::uint8_t*>(face->mapping->address), index)) return nullptr;
    return face;
}

int Typeface::GlyphIndex(char32_t codePoint) const {
    // Gives 0 when the font has no glyph for the code point.
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codePoint));
}

float Typeface::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &lsb);
    return static_cast<float>(advance) * unitScale;
}

float Typeface::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), left, right)) * unitScale;
}

// Must agree with RenderSdf on size and offset: GlyphCache reserves atlas space from these bounds
// and later writes the rendered bitmap there.
SdfBitmap Typeface::SdfBounds(int glyph, float emPixels, int padding) const {
    const float scale = unitScale * emPixels;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info.get(), glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    SdfBitmap out;
    if (x0 == x1 || y0 == y1) return out;
    out.left = x0 - padding;
    out.top = y0 - padding;
    // Padding goes on both sides: a glyph 20 pixels wide with padding 10 takes 40.
    out.width = x1 - x0 + 2 * padding;
    out.height = y1 - y0 + 2 * padding;
    return out;
}

GlyphBox Typeface::SdfBox(int glyph, float emPixels, int padding) const {
    const SdfBitmap b = SdfBounds(glyph, emPixels, padding);
    if (b.width == 0) return {};
    const auto f = [&](int v) { return static_cast<float>(v) / emPixels; };
    return {f(b.left), f(b.top), f(b.left + b.width), f(b.top + b.height)};
}

SdfBitmap Typeface::RenderSdf(int glyph, float emPixels, int padding, std::uint8_t onEdge, float distScale) const {
    SdfBitmap out;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info.get(), unitScale * emPixels, glyph, padding, onEdge, distScale,
                                           &w, &h, &xoff, &yoff);
    // stb returns null for a glyph with no outline, such as a space.
    if (!sdf) return out;
    out.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    out.width = w;
    out.height = h;
    out.left = xoff;
    out.top = yoff;
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

}  // namespace eng
