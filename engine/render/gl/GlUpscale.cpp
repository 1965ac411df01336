// The smaller scene filtered up to the frame's size. At a whole ratio (half the window's size:
// 2x2 pixels for each) every source pixel is simply repeated: edges stay as clean as they were and it
// is the cheapest pass there is, which matters on a software rasterizer where this pass touches
// every pixel of the window (the filtered one costs about twice as much there). At other ratios
// plain bilinear would blur every edge over the stretch of a source pixel; instead each source pixel
// stays flat in its middle and blends only over the last output pixel before its neighbour, so edges
// stay as sharp as the output allows without the uneven doubled rows of nearest sampling.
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

const char* const REPEAT_FRAGMENT = R"(
in vec2 vUv;

uniform sampler2D uScene;
uniform vec2 uSourceSize;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(texelFetch(uScene, ivec2(vUv * uSourceSize), 0).rgb, 1.0);
}
)";

bool WholeRatio(glm::ivec2 from, glm::ivec2 to) {
    return from.x > 0 && from.y > 0 && to.x % from.x == 0 && to.y % from.y == 0 && to.x / from.x == to.y / from.y;
}

}  // namespace

void GlBackend::BuildUpscale(glm::ivec2 from, glm::ivec2 to) {
    if (upscaleVao == 0) {
        upscaleProgram.Defer(dialect, UPSCALE_VERTEX, UPSCALE_FRAGMENT, "upscale");
        repeatProgram.Defer(dialect, UPSCALE_VERTEX, REPEAT_FRAGMENT, "repeat upscale");
        glGenVertexArrays(1, &upscaleVao);
    }
    (WholeRatio(from, to) ? repeatProgram : upscaleProgram).BuildNow();
}

void GlBackend::UpscaleScene(glm::ivec2 from, glm::ivec2 to, glm::ivec2 origin, GLuint target) {
    BuildUpscale(from, to);
    GlProgram& program = WholeRatio(from, to) ? repeatProgram : upscaleProgram;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(origin.x, origin.y, to.x, to.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!program.Use()) {
        // Without the program a plain filtered copy still shows the scene.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, samples > 0 ? scaledFbo : sceneFbo);
        glBlitFramebuffer(0, 0, from.x, from.y, origin.x, origin.y, origin.x + to.x, origin.y + to.y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    program.Set("uScene", 0);
    program.Set("uSourceSize", glm::vec2(from));
    if (&program == &upscaleProgram) program.Set("uRatio", glm::max(glm::vec2(to) / glm::vec2(from), glm::vec2(1.0f)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, samples > 0 ? scaledColor : sceneColor);
    glBindVertexArray(upscaleVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
