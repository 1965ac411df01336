#include "engine/platform/GlApi.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// WebGL's own renderer string is always "WebKit WebGL"; the device behind it (a phone's GPU or a
// software rasterizer) comes from the debug-info extension where the browser offers it.
EM_JS(void, qk_web_gl_renderer, (char* out, int size), {
    var gl = GLctx;
    var ext = gl && gl.getExtension("WEBGL_debug_renderer_info");
    var name = gl ? (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : "";
    stringToUTF8(String(name || ""), out, size);
});
#endif

namespace eng {

std::string GlRendererName() {
#if defined(__EMSCRIPTEN__)
    char name[256] = {};
    qk_web_gl_renderer(name, sizeof name);
    return name;
#else
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
#endif
}

}  // namespace eng
