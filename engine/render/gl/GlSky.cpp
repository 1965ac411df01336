// The sky pass: one screen-covering triangle on the far plane, after the opaque meshes, so only the
// pixels nothing covered are shaded; each takes the colour of the sky along its view ray.
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), which covers the screen without a
// vertex buffer. With z equal to w the depth is 1, so over a depth cleared to 1 it needs a test
// that accepts equal values.
const char* const SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;

out vec3 vRay;

void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Under a perspective projection the near and far points share one w over the whole screen, so
    // the ray between them interpolates linearly and the fragments only normalise it.
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// For a unit ray dir.y is the sine of its elevation, so it compares with uSpan without an arcsine.
// The square root makes a quarter of the way up half uTop already. Looking straight at the sun
// adds 0.45 + 0.08 = 0.53 of its colour.
const char* const SKY_FRAGMENT = R"(
in vec3 vRay;

uniform vec3 uHorizon;
uniform vec3 uTop;
uniform vec2 uSpan;  // sines of the elevations where the gradient starts and ends
uniform vec3 uSunDirection;
uniform vec3 uSunColor;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = normalize(vRay);
    // Haze up to the gradient's start, then the blue deepens, quickly at first.
    float up = clamp((dir.y - uSpan.x) / max(uSpan.y - uSpan.x, 0.001), 0.0, 1.0);
    vec3 color = mix(uHorizon, uTop, sqrt(up));
    // A glow round the sun; powers by squaring, which a software rasteriser does far quicker than pow.
    float s2 = max(dot(dir, -uSunDirection), 0.0);
    s2 *= s2;
    float s6 = s2 * s2 * s2;
    float s12 = s6 * s6;
    float s24 = s12 * s12;
    float s48 = s24 * s24;
    color += uSunColor * (s48 * 0.45 + s6 * 0.08);
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

void GlBackend::DrawSky(const FramePacket& f) {
    const LightingParams& l = f.lighting;
    if (!l.sky) return;
    // The VAO stays empty, as the shader makes its own corners, but core GL does not draw without
    // one bound.
    if (skyVao == 0) {
        skyProgram.Defer(dialect, SKY_VERTEX, SKY_FRAGMENT, "sky");
        glGenVertexArrays(1, &skyVao);
    }
    if (!skyProgram.Use()) return;
    skyProgram.Set("uInverseViewProjection", glm::inverse(f.viewProjection));
    skyProgram.Set("uHorizon", l.fogColor);
    skyProgram.Set("uTop", l.skyTop);
    skyProgram.Set("uSpan", glm::vec2(std::sin(glm::radians(l.skyFrom)), std::sin(glm::radians(l.skyTo))));
    const float len = glm::length(l.sunDirection);
    // A zero direction cannot be normalised; straight down stands in for it.
    skyProgram.Set("uSunDirection", len > 1e-6f ? l.sunDirection / len : glm::vec3(0, -1, 0));
    skyProgram.Set("uSunColor", l.sunColor * l.sunIntensity);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky must not write depth; the mask goes back on below because a depth clear obeys it
    // too.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    CountFrom("sky");
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountTo();
    glDepthMask(GL_TRUE);
}

}  // namespace eng
