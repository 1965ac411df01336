// The smaller scene filtered up to the frame's size. Plain bilinear blurs every edge over the
// stretch of a source pixel; this keeps each source pixel flat in its middle and blends only over
// the last output pixel before its neighbour, so edges stay as sharp as the output allows without
// the uneven doubled rows of nearest sampling. One texture fetch a pixel, which matters on a
// software rasterizer where this pass touches every pixel of the window.
#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

const char* const UPSCALE_VERTEX = R"(
out vec2 vUv;

void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = ndc * 0.5 + 0.5;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* const UPSCALE_FRAGMENT = R"(
in vec2 vUv;

uniform sampler2D uScene;
uniform vec2 uSourceSize;
uniform vec2 uRatio;  // output pixels per source pixel, above 1

layout(location = 0) out vec4 fragColor;

void main() {
    vec2 texel = vUv * uSourceSize;
    vec2 base = floor(texel);
    vec2 fromCentre = fract(texel) - 0.5;
    vec2 plateau = 0.5 - 0.5 / uRatio;
    vec2 f = (fromCentre - clamp(fromCentre, -plateau, plateau)) * uRatio + 0.5;
    fragColor = vec4(texture(uScene, (base + f) / uSourceSize).rgb, 1.0);
}
)";

}  // namespace

void GlBackend::BuildUpscale() {
    if (upscaleVao == 0) {
        upscaleProgram.Defer(dialect, UPSCALE_VERTEX, UPSCALE_FRAGMENT, "upscale");
        glGenVertexArrays(1, &upscaleVao);
    }
    upscaleProgram.BuildNow();
}

void GlBackend::UpscaleScene(glm::ivec2 from, glm::ivec2 to, glm::ivec2 origin, GLuint target) {
    BuildUpscale();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(origin.x, origin.y, to.x, to.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!upscaleProgram.Use()) {
        // Without the program a plain filtered copy still shows the scene.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, samples > 0 ? scaledFbo : sceneFbo);
        glBlitFramebuffer(0, 0, from.x, from.y, origin.x, origin.y, origin.x + to.x, origin.y + to.y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    upscaleProgram.Set("uScene", 0);
    upscaleProgram.Set("uSourceSize", glm::vec2(from));
    upscaleProgram.Set("uRatio", glm::max(glm::vec2(to) / glm::vec2(from), glm::vec2(1.0f)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, samples > 0 ? scaledColor : sceneColor);
    glBindVertexArray(upscaleVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
