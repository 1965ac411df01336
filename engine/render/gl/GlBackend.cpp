// GL drawing. Passes: opaque meshes, the sky, blob shadows, transparent meshes, particles, world-space UI,
// screen UI; all into one multisampled target, which is resolved and shown.
#include "engine/render/gl/GlBackend.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/CameraMath.h"
#include "engine/render/gl/GlShaders.h"

namespace eng {
namespace {

// Draws a FramePacket with desktop GL or GL ES. Prepare sizes the render targets and builds
// programs ahead of time, Draw streams the frame's instances, particles and UI vertices and runs
// the passes, and ReadPixels fetches the finished picture. Init must have run with a current
// context before anything else touches GL. Meshes and textures sit in vectors at their id minus
// one. The passes share GL state: the mesh, shadow, particle and UI passes set blending and
// culling for themselves, and put back the depth and blend-function settings they change.
constexpr GLuint INSTANCE_LOCATION = 3;  // four matrix columns, then the tint at 7, as INSTANCE_PRELUDE reads them
constexpr GLsizei INSTANCE_STRIDE = sizeof(InstanceData);

// With a buffer bound, GL reads the pointer argument of its attribute and index calls as a byte
// offset into that buffer, hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// One row of the UI vertex layout. Init and DrawUi both walk the same table, so the first set-up
// and the later re-pointing cannot drift apart.
struct UiAttribute {
    GLuint location;
    GLint size;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
};
// Locations must match the inputs declared in UI_VERTEX. The two colours are normalized bytes, so
// 255 reaches the shader as 1.0.
constexpr UiAttribute UI_ATTRIBUTES[] = {
    {0, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position)},
    {1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv)},
    {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color)},
    {3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color2)},
    {4, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local)},
    {5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape)},
    {6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, params)},
    {7, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fill)},
};

// Matches by substring because drivers add further text, such as versions, around the name. The
// test is case-sensitive, and an unmatched name counts as hardware.
bool SoftwareName(std::string_view rendererName) {
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("SwiftShader") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos ||
           rendererName.find("swrast") != std::string_view::npos;
}


}  // namespace

// Only stores its arguments; the GL set-up is left to Init.
GlBackend::GlBackend(ShaderDialect d, int msaaSamples) : dialect(d), requestedSamples(msaaSamples) {}

// An explicit request wins, then the override text, then a default chosen by driver. The result is
// a wish: Init still lowers it to what the GL offers.
int GlBackend::SamplesFor(int requested, std::string_view rendererName, const char* overrideText) {
    if (requested >= 0) return requested;
    if (overrideText && *overrideText) {
        char* end = nullptr;
        const long n = std::strtol(overrideText, &end, 10);
        // The whole text must be a number: "4x" stops at the x and falls through to the driver's
        // default, while "64" is accepted and capped to 16.
        if (end != overrideText && *end == '\0' && n >= 0) return static_cast<int>(std::min(n, 16L));
    }
    return SoftwareName(rendererName) ? 0 : 4;
}

// Needs the context to be current. The glDelete calls ignore the name 0, so objects that were
// never created need no test of their own.
GlBackend::~GlBackend() {
    for (GpuMesh& m : meshes) DestroyMesh(m);
    DestroyMesh(shadowQuad);
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    const GLuint own[] = {whiteTexture, fontTexture};
    glDeleteTextures(2, own);
    const GLuint buffers[] = {particleCorners, particleIndices};
    glDeleteBuffers(2, buffers);
    if (!queries.empty()) glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
    const GLuint arrays[] = {particleVao, uiVao, skyVao, upscaleVao};
    glDeleteVertexArrays(4, arrays);
    DestroyTargets();
}

bool GlBackend::Init() {
    const ShaderPreludes instanced{glshaders::INSTANCE_PRELUDE, glshaders::FOG_PRELUDE};
    // Software GL compiles slowly and the first frame (the sky before the loading screen) draws with
    // none of them, so every program builds on first use; a broken one fails that draw, logged once.
    // A build of the UI program for each set of features a batch can need, each with only their code.
    static const std::array<std::string, UI_ALL_FEATURES + 1> uiDefines = [] {
        std::array<std::string, UI_ALL_FEATURES + 1> defines;
        // The index is the feature mask itself, so each combination of bits has its own program
        // and DrawUi can pick one directly from a batch's features.
        for (int f = 0; f <= UI_ALL_FEATURES; ++f) {
            if (f & UI_TEXTURED) defines[f] += "#define UI_TEXTURED 1\n";
            if (f & UI_GLYPH) defines[f] += "#define UI_GLYPH 1\n";
            if (f & UI_SHAPE) defines[f] += "#define UI_SHAPE 1\n";
            if (f & UI_FILL) defines[f] += "#define UI_FILL 1\n";
        }
        return defines;
    }();
    for (int f = 0; f <= UI_ALL_FEATURES; ++f) {
        uiPrograms[f].Defer(dialect, glshaders::UI_VERTEX, glshaders::UI_FRAGMENT, "ui", {{}, uiDefines[f]});
    }
    using namespace glshaders;
    // ShaderPreludes holds string_views and the programs are built later than this, so the joined
    // texts are static to outlast Init.
    static const std::string pixelLit = std::string(FOG_PRELUDE) + LIGHTING;
    static const std::string texturedPixelLit = std::string(TEXTURED_FOG_PRELUDE) + LIGHTING;
    // The vertex-lit variant has the lighting code in its vertex stage, while the two programs
    // above have it in the fragment stage. The define goes into both stages so that they agree on
    // what is passed between them.
    static const std::string cornerLitVertex = std::string(VERTEX_LIT_DEFINE) + INSTANCE_PRELUDE + LIGHTING;
    static const std::string cornerLitFragment = std::string(VERTEX_LIT_DEFINE) + FOG_PRELUDE;
    meshProgram.Defer(dialect, MESH_VERTEX, MESH_FRAGMENT, "mesh", {INSTANCE_PRELUDE, pixelLit});
    texturedMeshProgram.Defer(dialect, MESH_VERTEX, MESH_FRAGMENT, "textured mesh", {INSTANCE_PRELUDE, texturedPixelLit});
    vertexLitMeshProgram.Defer(dialect, MESH_VERTEX, MESH_FRAGMENT, "vertex-lit mesh", {cornerLitVertex, cornerLitFragment});
    shadowProgram.Defer(dialect, glshaders::SHADOW_VERTEX, glshaders::SHADOW_FRAGMENT, "shadow", instanced);
    particleProgram.Defer(dialect, glshaders::PARTICLE_VERTEX, glshaders::PARTICLE_FRAGMENT, "particle");

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const std::string rendererName = GlRendererName();
    // The driver's limit has the last word: 16 requested where GL_MAX_SAMPLES is 8 gives 8.
    // DestroyTargets relies on this value staying the same while targets exist.
    samples = std::min(SamplesFor(requestedSamples, rendererName, std::getenv("QK_MSAA")), static_cast<int>(maxSamples));
    software = SoftwareName(rendererName);
    if (const char* text = std::getenv("QK_RENDER_DEBUG"); text && *text) {
        std::string unknown;
        debug = GlDebugPasses::Parse(text, &unknown);
        if (!unknown.empty()) Log::WarningF("render: QK_RENDER_DEBUG: unknown {}", unknown);
        if (debug.Any()) Log::WarningF("render: debug drawing from QK_RENDER_DEBUG: {}", text);
    }

    // One opaque white texel, bound by Texture() when an id has no texture of its own, so a
    // sampler reads 1 in each channel.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Sized for a busy battle's frame from the start; they grow if a frame needs more.
    instances.Create(GL_ARRAY_BUFFER, 512 * 1024);

    // The blob shadow's ground quad shares the mesh vertex layout and its instance attributes.
    MeshData quad;
    quad.vertices = {{{-0.5f, 0.0f, -0.5f}, {0, 1, 0}, {0, 0}},
                     {{0.5f, 0.0f, -0.5f}, {0, 1, 0}, {1, 0}},
                     {{0.5f, 0.0f, 0.5f}, {0, 1, 0}, {1, 1}},
                     {{-0.5f, 0.0f, 0.5f}, {0, 1, 0}, {0, 1}}};
    quad.indices = {0, 2, 1, 0, 3, 2};
    // CreateMesh binds the shared instance buffer, so this has to follow instances.Create above.
    // The quad's winding does not matter, since DrawShadows turns culling off.
    shadowQuad = CreateMesh(quad);

    // One quad shared by all particles: attribute 0 steps through these corners while the
    // instanced attributes supply what differs per particle.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const std::uint32_t cornerIndices[6] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, Offset(0));
    glGenBuffers(1, &particleIndices);
    // The element-array binding is stored in the bound vertex array, so this must happen while
    // particleVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(cornerIndices), cornerIndices, GL_STATIC_DRAW);
    particleStream.Create(GL_ARRAY_BUFFER, 64 * 1024);
    // Three vec4s at locations 3 to 5, at byte offsets 0, 16 and 32. Divisor 1 advances them once
    // per particle instead of once per corner.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(i * 16));
        glVertexAttribDivisor(3 + i, 1);
    }

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    uiVertices.Create(GL_ARRAY_BUFFER, 1024 * 1024);
    uiIndices.Create(GL_ELEMENT_ARRAY_BUFFER, 256 * 1024);
    // Pointers start at offset 0 here only to complete the layout; DrawUi moves them to wherever
    // each list lands in the stream.
    for (const UiAttribute& a : UI_ATTRIBUTES) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, a.type, a.normalized, sizeof(UiVertex), Offset(a.offset));
    }
    glBindVertexArray(0);

    // GL keeps an error flag until it is read, so a single check at the end covers the set-up
    // calls above.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::ErrorF("render: GL error 0x{:x} while setting up", error);
        return false;
    }
    return true;
}

// The caller owns the returned GL objects and releases them with DestroyMesh. The instance buffer
// must already exist, as its attributes are recorded in the mesh's vertex array.
GlBackend::GpuMesh GlBackend::CreateMesh(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Kept for the draw call; DrawMeshBatches skips a mesh whose count is 0.
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Instance attributes live in the shared instance buffer; BindInstances re-points them per draw.
    glBindBuffer(GL_ARRAY_BUFFER, instances.Id());
    // Five vec4s at locations 3 to 7, byte offsets 0 to 64, each advancing once per instance: the
    // matrix takes four of them because an attribute holds at most four components.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(INSTANCE_LOCATION + i);
        glVertexAttribPointer(INSTANCE_LOCATION + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, Offset(i * 16));
        glVertexAttribDivisor(INSTANCE_LOCATION + i, 1);
    }
    // Unbound so that a later element-buffer binding cannot replace this mesh's index buffer.
    glBindVertexArray(0);
    return m;
}

// Resetting the struct makes a second call harmless, which UploadMesh uses when it destroys a slot
// that was never filled.
void GlBackend::DestroyMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    const GLuint buffers[] = {m.vertexBuffer, m.indexBuffer};
    glDeleteBuffers(2, buffers);
    m = {};
}

void GlBackend::UploadMesh(MeshId id, const MeshData& mesh) {
    if (!id.Valid()) return;
    // Ids may arrive with gaps: with two slots, id 5 grows the vector to five and leaves slots 3
    // and 4 empty, which the draw loop skips by their zero vao.
    if (meshes.size() < id.value) meshes.resize(id.value);
    DestroyMesh(meshes[id.value - 1]);
    meshes[id.value - 1] = CreateMesh(mesh);
}

void GlBackend::UploadTexture(TextureId id, const Image& image, const TextureOptions& options) {
    // An empty image leaves a texture uploaded earlier under this id as it was.
    if (!id.Valid() || image.Empty()) return;
    if (textures.size() < id.value) textures.resize(id.value, 0);
    GLuint& texture = textures[id.value - 1];
    // The GL name is made once and reused, so uploading again under the same id replaces the
    // pixels in place.
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Levels are reduced on the CPU: a software GL compiles a blit program for glGenerateMipmap,
    // which costs a start-up far more than the box filter does.
    GLint level = 0;
    if (options.mipmaps) {
        Image reduced;
        const Image* source = &image;
        // Runs down to 1x1, so a 64x64 image gets levels 1 to 6 and the maximum level below
        // becomes 6. A mipmapped texture needs this unbroken chain to be complete.
        while (source->width > 1 || source->height > 1) {
            // From the second round on, source points at reduced itself; the half-size image is
            // finished before it is assigned over its own source.
            reduced = source->HalfSize();
            ++level;
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, reduced.width, reduced.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         reduced.pixels.data());
            source = &reduced;
        }
    }
    // Capped so levels left from an earlier, larger upload never count.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

void GlBackend::UploadGlyphAtlas(const GlyphAtlas& atlas) {
    // Unchanged glyphs cost nothing. The texture test forces the first upload even if the atlas's
    // revision happens to equal the initial fontRevision.
    if (atlas.Revision() == fontRevision && fontTexture) return;
    if (!fontTexture) glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Rows are one byte per pixel, and the default alignment of 4 would misread widths that are
    // not a multiple of 4: a 510-byte row would be taken as 512.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const glm::ivec2 size(atlas.Width(), atlas.Height());
    // Storage and sampler settings are made anew only when the atlas changes size; otherwise the
    // pixels are written into the existing texture.
    if (size != fontSize) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontSize = size;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    }
    fontRevision = atlas.Revision();
}

// Covers an invalid id, one beyond the table and a slot never uploaded, so callers can bind the
// result without a check.
GLuint GlBackend::Texture(TextureId id) const {
    if (id.Valid() && id.value <= textures.size() && textures[id.value - 1]) return textures[id.value - 1];
    return whiteTexture;
}

void GlBackend::DestroyTargets() {
    const GLuint framebuffers[] = {sceneFbo, scaledFbo, resolveFbo};
    glDeleteFramebuffers(3, framebuffers);
    // sceneColor is a renderbuffer with multisampling and a texture without it. The two kinds have
    // separate name spaces, so deleting it as the wrong kind could remove an unrelated object that
    // has the same number.
    const GLuint renderbuffers[] = {samples > 0 ? sceneColor : 0, sceneDepth, resolveDepth};
    glDeleteRenderbuffers(3, renderbuffers);
    const GLuint colorTextures[] = {samples > 0 ? 0 : sceneColor, scaledColor, resolveColor};
    glDeleteTextures(3, colorTextures);
    // The zeros carry meaning: EnsureTargets rebuilds when resolveFbo is 0, and Draw renders
    // straight into resolveFbo when sceneFbo is 0.
    sceneFbo = scaledFbo = resolveFbo = sceneColor = sceneDepth = resolveDepth = scaledColor = resolveColor = 0;
    targetSize = sceneTargetSize = {0, 0};
}

namespace {

// Only level 0 is allocated, so the filter must be one without mipmaps. The frame is copied pixel
// for pixel and uses nearest; scene textures use linear for the upscale.
GLuint ColorTexture(glm::ivec2 size, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A sample count of 0 gives ordinary storage. It has to match the colour attachment's count or the
// framebuffer is incomplete.
GLuint DepthBuffer(glm::ivec2 size, int samples) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    return depth;
}

// A zero name leaves that attachment out. An incomplete target is logged but still returned, and
// the new framebuffer stays bound on return.
GLuint Framebuffer(GLuint colorTexture, GLuint colorBuffer, GLuint depth, const char* what, glm::ivec2 size) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (colorTexture) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    if (colorBuffer) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::ErrorF("render: {}x{} {} target is incomplete", size.x, size.y, what);
    }
    return fbo;
}

}  // namespace

// Builds one of several layouts. Full size without multisampling uses resolveFbo alone;
// multisampling adds a separate scene target; a smaller scene adds a texture the upscale can
// sample. For a 1080x1920 frame with a 810x1440 scene and 4 samples, all three framebuffers exist.
void GlBackend::EnsureTargets(glm::ivec2 size, glm::ivec2 scene) {
    if (size == targetSize && scene == sceneTargetSize && resolveFbo) return;
    // Sizes change on a resize or a step of the scene scale, a few times a session: all anew.
    DestroyTargets();
    targetSize = size;
    sceneTargetSize = scene;
    const bool separate = samples > 0 || scene != size;

    // Resolved into a plain RGBA8 texture: screenshots read a known format whatever the window has.
    resolveColor = ColorTexture(size, GL_NEAREST);
    // Depth belongs where the scene is drawn, so the final target needs it only when there is no
    // separate scene target.
    if (!separate) resolveDepth = DepthBuffer(size, 0);
    resolveFbo = Framebuffer(resolveColor, 0, resolveDepth, "frame", size);
    if (!separate) return;

    if (samples > 0) {
        glGenRenderbuffers(1, &sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, scene.x, scene.y);
        sceneDepth = DepthBuffer(scene, samples);
        sceneFbo = Framebuffer(0, sceneColor, sceneDepth, "multisampled scene", scene);
        // A multisampled blit cannot change size, so a smaller scene is first resolved at its own
        // size into this texture and only then enlarged.
        if (scene != size) {
            scaledColor = ColorTexture(scene, GL_LINEAR);
            scaledFbo = Framebuffer(scaledColor, 0, 0, "resolved scene", scene);
        }
    } else {
        // Without multisampling the scene is drawn directly into a texture, so the upscale needs
        // no resolve before it.
        sceneColor = ColorTexture(scene, GL_LINEAR);
        sceneDepth = DepthBuffer(scene, 0);
        sceneFbo = Framebuffer(sceneColor, 0, sceneDepth, "scene", scene);
    }
}

// GL 3.3 and ES 3.0 have no base-instance draw, so the attribute pointers are moved to the batch's
// first instance instead. They are vertex-array state: the mesh's array must be bound before this
// call.
void GlBackend::BindInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instances.Id());
    const std::size_t base = static_cast<std::size_t>(instanceOffset) + static_cast<std::size_t>(first) * sizeof(InstanceData);
    for (GLuint i = 0; i < 5; ++i) {
        glVertexAttribPointer(INSTANCE_LOCATION + i, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE, Offset(base + i * 16));
    }
}

void GlBackend::SetLighting(GlProgram& p, const FramePacket& f) {
    const LightingParams& l = f.lighting;
    p.Set("uViewProjection", f.viewProjection);
    p.Set("uCameraPosition", f.camera.position);
    // The fog colour's alpha is the on/off switch, 1 or 0, which saves a separate uniform.
    p.Set("uFogColor", glm::vec4(l.fogColor, l.fog ? 1.0f : 0.0f));
    p.Set("uFogRange", glm::vec2(l.fogStart, l.fogEnd));
}

// Returns false when the program cannot be used, and the caller then skips the batch. Uniforms
// belong to a program, so the frame's lighting is set again at each switch.
bool GlBackend::UseMeshProgram(GlProgram& p, const FramePacket& f) {
    if (!p.Use()) return false;
    SetLighting(p, f);
    const LightingParams& l = f.lighting;
    const float len = glm::length(l.sunDirection);
    // Normalizes the sun direction; one of near-zero length becomes straight down instead of
    // dividing by zero.
    p.Set("uSunDirection", len > 1e-6f ? l.sunDirection / len : glm::vec3(0, -1, 0));
    p.Set("uSunColor", l.sunColor * l.sunIntensity);
    p.Set("uSkyColor", l.skyColor * l.ambientIntensity);
    p.Set("uGroundColor", l.groundColor * l.ambientIntensity);
    p.Set("uRim", l.rim);
    p.Set("uTexture", 0);
    return true;
}

void GlBackend::DrawMeshBatches(const FramePacket& f, std::span<const MeshBatch> batches, bool transparent) {
    if (batches.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    if (transparent) {
        // Transparent meshes are still tested against depth but do not write it, so they cannot
        // hide one another or the particles drawn later.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Opaque batches come near to far: on a tie the nearer-sorted one, drawn first, keeps the pixel.
        glDepthFunc(GL_LESS);
    }
    GlProgram* current = nullptr;
    for (const MeshBatch& b : batches) {
        if (!b.mesh.Valid() || b.mesh.value > meshes.size()) continue;
        const GpuMesh& m = meshes[b.mesh.value - 1];
        if (!m.vao || m.indexCount == 0) continue;
        // There is no textured vertex-lit program, so a textured batch is lit per pixel even when
        // it asks for corner lighting.
        const bool cornerLit = !b.texture.Valid() && (b.vertexLit || debug.flatMeshes);
        GlProgram& program = cornerLit ? vertexLitMeshProgram : b.texture.Valid() ? texturedMeshProgram : meshProgram;
        // Programs are switched only when the batch needs another one, so neighbouring batches of
        // the same kind share a single lighting set-up.
        if (&program != current) {
            if (!UseMeshProgram(program, f)) continue;
            current = &program;
        }
        const Material& mat = *b.material;
        if (mat.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        program.Set("uColor", mat.color);
        program.Set("uEmission", mat.emission);
        program.Set("uLit", mat.lit ? 1.0f : 0.0f);
        program.Set("uSpecular", f.lighting.specular * mat.specular);
        if (b.texture.Valid()) glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glBindVertexArray(m.vao);
        BindInstances(b.firstInstance);
        if (counting) CountFrom(transparent ? "transparent" : "opaque", BatchName(b));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, Offset(0),
                                static_cast<GLsizei>(b.instanceCount));
        CountTo();
    }
    // The later passes expect depth writes on and GL_LEQUAL, whichever kind of batch was drawn
    // here.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

void GlBackend::DrawShadows(const FramePacket& f) {
    if (f.shadowCount == 0) return;
    if (!shadowProgram.Use()) return;
    SetLighting(shadowProgram, f);
    shadowProgram.Set("uShadowColor", f.lighting.shadowColor);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Pulled towards the camera so the blob wins against the ground it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    glBindVertexArray(shadowQuad.vao);
    // Shadow instances sit in one run in the same buffer as the mesh instances, so a single draw
    // covers them all.
    BindInstances(f.shadowFirst);
    CountFrom("shadows");
    glDrawElementsInstanced(GL_TRIANGLES, shadowQuad.indexCount, GL_UNSIGNED_INT, Offset(0),
                            static_cast<GLsizei>(f.shadowCount));
    CountTo();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawParticles(const FramePacket& f) {
    if (f.particleBatches.empty()) return;
    if (!particleProgram.Use()) return;
    particleProgram.Set("uViewProjection", f.viewProjection);
    particleProgram.Set("uCameraRight", CameraRight(f.camera));
    particleProgram.Set("uCameraUp", CameraUp(f.camera));
    particleProgram.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao);
    // All particles go into the stream once; each batch then only moves the attribute pointers to
    // its own part.
    const auto particleOffset = static_cast<std::size_t>(particleStream.Write(f.particles.data(), f.particles.size_bytes()));
    for (const ParticleBatch& b : f.particleBatches) {
        if (b.style.additive) {
            // Additive particles add their colour, weighted by alpha, to what is there, and leave
            // the target's alpha unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(b.style.texture));
        const std::size_t base = particleOffset + static_cast<std::size_t>(b.first) * sizeof(ParticleInstance);
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(base + i * 16));
        }
        CountFrom("particles");
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, Offset(0), static_cast<GLsizei>(b.count));
        CountTo();
    }
    // Back to normal alpha blending, which the world UI drawn next relies on without setting it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawUi(const UiDrawList& list, const glm::mat4& transform, glm::ivec2 viewport, bool world,
                       glm::ivec2 origin) {
    if (list.Empty()) return;
    // The font atlas stays on unit 1 for the whole list, matching uFont. Unit 0 is made active
    // again because the loop below binds each batch's image there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture ? fontTexture : whiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (world) {
        // World canvases are hidden by nearer geometry, while the screen overlay ignores depth and
        // covers everything in submission order.
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glBindVertexArray(uiVao);
    // The vertex attributes follow this list's place in the stream; indices count from its start.
    const auto vertexOffset =
        static_cast<std::size_t>(uiVertices.Write(list.Vertices().data(), list.Vertices().size() * sizeof(UiVertex)));
    for (const UiAttribute& a : UI_ATTRIBUTES) {
        glVertexAttribPointer(a.location, a.size, a.type, a.normalized, sizeof(UiVertex), Offset(vertexOffset + a.offset));
    }
    const auto indexOffset = static_cast<std::size_t>(
        uiIndices.Write(list.Indices().data(), list.Indices().size() * sizeof(std::uint32_t)));
    GlProgram* current = nullptr;
    for (const UiBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        GlProgram& program = uiPrograms[b.features & UI_ALL_FEATURES];
        if (&program != current) {
            if (!program.Use()) continue;
            current = &program;
            program.Set("uTransform", transform);
            program.Set("uImage", 0);
            program.Set("uFont", 1);
            // The size is held to at least 1, so the shader never receives zero before an atlas
            // has been uploaded.
            program.Set("uFontSize", glm::vec2(glm::max(fontSize, glm::ivec2(1))));
        }
        if (b.clipped && !world) {
            // Scissoring works in window pixels, so it applies to the screen list only. For a
            // 960-high viewport, a clip at y 100 with height 200 starts at 960 - 300 = 660 from
            // the bottom, plus the origin.
            glEnable(GL_SCISSOR_TEST);
            // Clip rects are top-left based; GL's scissor counts from the bottom.
            glScissor(origin.x + static_cast<GLint>(b.clip.x),
                      origin.y + static_cast<GLint>(viewport.y - (b.clip.y + b.clip.height)),
                      static_cast<GLsizei>(std::max(0.0f, b.clip.width)),
                      static_cast<GLsizei>(std::max(0.0f, b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        if (counting)
            CountFrom(world ? "world ui" : "screen ui",
                      "features " + std::to_string(b.features) + ", " + std::to_string(b.indexCount / 3) + " triangles");
        // The index offset is in bytes: a batch whose firstIndex is 6 starts 24 bytes after the
        // list's own place in the stream.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       Offset(indexOffset + static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
        CountTo();
    }
    // A scissor left on would also cut the clears and blits that follow, so it goes off whatever
    // the last batch used.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

namespace {

// A zero size means no scene size was given and the viewport is used. The min keeps the scene from
// ever exceeding the frame.
glm::ivec2 SceneSize(const FramePacket& f) {
    return f.sceneSize.x > 0 && f.sceneSize.y > 0 ? glm::min(f.sceneSize, f.viewport) : f.viewport;
}

}  // namespace

// Does slow set-up before the glyph upload and the draws. Draw checks the targets again itself, so
// it does not depend on this having run.
void GlBackend::Prepare(const FramePacket& f) {
    if (f.viewport.x <= 0 || f.viewport.y <= 0) return;
    EnsureTargets(f.viewport, SceneSize(f));
    if (SceneSize(f) != f.viewport) BuildUpscale(SceneSize(f), f.viewport);
    // Only the programs this frame draws with: the others still wait for their first use.
    if (!f.opaque.empty() || !f.transparent.empty()) meshProgram.BuildNow();
    if (debug.flatMeshes || std::any_of(f.opaque.begin(), f.opaque.end(), [](const MeshBatch& b) { return b.vertexLit; }))
        vertexLitMeshProgram.BuildNow();
    if (f.shadowCount > 0) shadowProgram.BuildNow();
    if (!f.particleBatches.empty()) particleProgram.BuildNow();
    // Uses the same mask and the same empty-batch test as DrawUi, so it builds exactly the UI
    // programs those batches will ask for.
    const auto buildUi = [&](const UiDrawList* list) {
        if (!list) return;
        for (const UiBatch& b : list->Batches()) {
            if (b.indexCount > 0) uiPrograms[b.features & UI_ALL_FEATURES].BuildNow();
        }
    };
    for (const UiDrawList* list : f.worldUi) buildUi(list);
    buildUi(f.screenUi);
}

// Draws the 3D passes at scene size, then either enlarges the result and draws the screen UI over
// it, or draws the UI at full size and resolves. The picture ends in resolveFbo, or directly in
// the window when it is both scaled and shown.
void GlBackend::Draw(const FramePacket& f) {
    if (f.viewport.x <= 0 || f.viewport.y <= 0) return;
    const glm::ivec2 scene = SceneSize(f);
    EnsureTargets(f.viewport, scene);
    const bool scaled = scene != f.viewport;

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo ? sceneFbo : resolveFbo);
    glViewport(0, 0, scene.x, scene.y);
    // glClear obeys the scissor and the write masks, so they are reset first or parts of the last
    // frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, f.clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind outward-facing triangles clockwise on screen in our left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Uploaded once for the mesh and shadow passes. BindInstances adds this offset, so the write
    // has to come before them.
    instanceOffset = instances.Write(f.instances.data(), f.instances.size_bytes());
    counting = debug.countFragments && GlIsDesktop();
    using P = GlDebugPasses;
    if (!debug.Skips(P::OPAQUE)) DrawMeshBatches(f, f.opaque, false);
    if (!debug.Skips(P::SKY)) DrawSky(f);
    if (!debug.Skips(P::SHADOWS)) DrawShadows(f);
    if (!debug.Skips(P::TRANSPARENT)) DrawMeshBatches(f, f.transparent, true);
    if (!debug.Skips(P::PARTICLES)) DrawParticles(f);
    for (const UiDrawList* list : f.worldUi) {
        if (list && !debug.Skips(P::WORLD_UI)) DrawUi(*list, f.viewProjection, scene, true);
    }
    const auto drawScreenUi = [&](glm::ivec2 at) {
        if (!f.screenUi || debug.Skips(P::SCREEN_UI)) return;
        // Top and bottom are swapped in the projection so that pixel (0, 0) is the top-left corner
        // and y grows downwards.
        const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(f.viewport.x), static_cast<float>(f.viewport.y),
                                            0.0f, -1.0f, 1.0f);
        DrawUi(*f.screenUi, pixels, f.viewport, false, at);
    };
    // The offset counts from the top; GL from the bottom.
    const glm::ivec2 output = f.outputSize.x > 0 && f.outputSize.y > 0 ? f.outputSize : f.viewport;
    // In a window 1000 high, a 960-high frame placed 10 from the top starts at 1000 - 10 - 960 =
    // 30 from the bottom.
    const glm::ivec2 origin(f.outputOffset.x, output.y - f.outputOffset.y - f.viewport.y);
    const auto clearBars = [&] {
        // When the frame is as large as the window there is nothing beside it to clear.
        if (output == f.viewport) return;
        // The bars beside a portrait frame in a wider window.
        glViewport(0, 0, output.x, output.y);
        glClearColor(f.barColor.r, f.barColor.g, f.barColor.b, f.barColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // A shown, smaller scene is filtered up straight into the window and the UI drawn there: on a
    // software GL each full-size pass costs as much as the scene's whole sky, so the copy into the
    // window is not paid on top of the upscale.
    const bool direct = scaled && presents;
    if (scaled) {
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFbo);
            // Source and target rectangles are equal because a multisample resolve may not scale;
            // the enlarging is left to UpscaleScene.
            glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            clearBars();
        }
        if (!debug.Skips(P::UPSCALE)) {
            CountFrom("upscale");
            UpscaleScene(scene, f.viewport, direct ? origin : glm::ivec2(0), direct ? 0 : resolveFbo);
            CountTo();
        }
        // The UI comes after the upscale, so its text and edges are drawn at full resolution
        // however small the scene is.
        drawScreenUi(direct ? origin : glm::ivec2(0));
    } else {
        // At full size the UI goes into the still-bound scene target, so it is resolved together
        // with the scene. Without multisampling that target is already resolveFbo and no blit
        // follows.
        drawScreenUi(glm::ivec2(0));
        if (sceneFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
            glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindVertexArray(0);
    ReportCounts(scene, f.viewport);
    hasFrame = true;
    // ReadPixels needs to know whether the picture is in the window or in resolveFbo, and where in
    // the window it begins.
    frameInWindow = direct;
    windowOrigin = origin;
    // A software GL blits into the window through a compiled program, a cost worth paying only when seen.
    if (direct || !presents) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    clearBars();
    // Copies at the same size, shifted to the frame's place in the window; the bars must be
    // cleared before this or they would wipe the picture.
    glBlitFramebuffer(0, 0, f.viewport.x, f.viewport.y, origin.x, origin.y, origin.x + f.viewport.x,
                      origin.y + f.viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns false until a frame has been drawn. It reads only the frame's own area, without the
// bars, at the size of the current targets.
bool GlBackend::ReadPixels(Image& out) {
    if (!hasFrame || !resolveFbo) return false;
    out.width = targetSize.x;
    out.height = targetSize.y;
    // Four bytes per pixel, so a 540x960 frame takes 2,073,600 bytes. The product is computed in
    // size_t to avoid int overflow.
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    // A frame composed in the window is read from its back buffer, which holds it until the swap.
    const glm::ivec2 from = frameInWindow ? windowOrigin : glm::ivec2(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameInWindow ? 0 : resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(from.x, from.y, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while Image keeps the top row first.
    out.FlipVertically();
    return glGetError() == GL_NO_ERROR;
}

}  // namespace eng
