// The one place the GL declarations come from: epoxy on desktops (it resolves core and ES entry
// points at run time), the GLES 3 headers where the context is always ES 3 (a browser's WebGL 2).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace eng {

// Whether the current context is desktop GL, and its version as major*10+minor.
inline bool GlIsDesktop() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

inline int GlVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return epoxy_gl_version();
#endif
}

// The device that draws for the current context ("llvmpipe …", "SwiftShader …", a GPU's name): in a
// browser the one behind WebGL, not the browser's own name.
std::string GlRendererName();

}  // namespace eng
