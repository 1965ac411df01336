// OpenGL 3.3 core / ES 3.0 backend: instanced meshes into a (multisampled, perhaps smaller) scene
// target; resolved or filtered up into a full-size texture we can read back, where the screen UI
// goes on top, then shown in the window; or, a smaller scene in a shown window, filtered up
// straight into the window with the UI drawn there.
#pragma once

#include "engine/platform/GlApi.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/gl/GlProgram.h"

namespace eng {

class MeshLibrary;

// What a frame leaves out or counts, to measure where a software rasterizer's time goes; set from
// `QK_RENDER_DEBUG` (comma-separated: `no-opaque`, `no-sky`, `no-shadows`, `no-transparent`,
// `no-particles`, `no-world-ui`, `no-screen-ui`, `no-upscale`, `flat`, `count`). Never set otherwise.
struct GlDebugPasses {
    enum Pass { OPAQUE, SKY, SHADOWS, TRANSPARENT, PARTICLES, WORLD_UI, SCREEN_UI, UPSCALE, PASS_COUNT };
    std::uint32_t skipped = 0;  // bits by Pass
    bool flatMeshes = false;  // every mesh with its colour lit per vertex: the floor of mesh shading
    bool countFragments = false;  // the fragments each draw writes, logged every frame

    bool Skips(Pass p) const { return (skipped >> p) & 1u; }
    bool Any() const { return skipped != 0 || flatMeshes || countFragments; }
    // Unknown words are returned in `unknown`, space-separated.
    static GlDebugPasses Parse(std::string_view text, std::string* unknown = nullptr);
};

// Per-frame vertex data in one long-lived buffer: each write goes after the last at an aligned
// offset, so nothing the frame's earlier draws read is overwritten and the driver allocates nothing.
// When the rest does not fit, the buffer is orphaned at the same size (the driver recycles storage
// of an unchanged size) and writing starts over; when one write is larger than it, it grows to twice
// what is needed. It never shrinks. GlStreamBuffer.cpp.
class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;
    ~GlStreamBuffer();

    void Create(GLenum target, GLsizeiptr initialCapacity);
    // Leaves the buffer bound to its target; returns the offset of the bytes in it.
    GLintptr Write(const void* data, std::size_t bytes);
    GLuint Id() const { return id; }
    GLsizeiptr Capacity() const { return capacity; }

private:
    GLenum target = GL_ARRAY_BUFFER;
    GLuint id = 0;
    GLsizeiptr capacity = 0;
    GLintptr head = 0;
};

class GlBackend final : public RenderBackend {
public:
    GlBackend(ShaderDialect dialect, int msaaSamples);
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;
    ~GlBackend() override;

    bool Init() override;
    void UploadMesh(MeshId id, const MeshData& mesh) override;
    void UploadTexture(TextureId id, const Image& image, const TextureOptions& options) override;
    void UploadGlyphAtlas(const GlyphAtlas& atlas) override;
    void Prepare(const FramePacket& frame) override;
    void Draw(const FramePacket& frame) override;
    bool ReadPixels(Image& out) override;
    bool DrawsPixels() const override { return true; }
    bool SoftwareRasterizer() const override { return software; }
    void Finish() override { glFinish(); }
    void Flush() override { glFlush(); }
    void ClearWindow(glm::ivec2 size, glm::vec4 colour) override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    int Samples() const { return samples; }
    // Names for the fragment counts of a debug run (QK_RENDER_DEBUG=count); must outlive the backend.
    void SetMeshNames(const MeshLibrary* names) { meshNames = names; }
    // Off when nothing shows the window: frames stay in the readable target.
    void SetPresents(bool on) { presents = on; }
    // The multisampling for a requested count (RendererConfig::AUTO_MSAA: by driver, or the override).
    static int SamplesFor(int requested, std::string_view rendererName, const char* overrideText);

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GpuMesh CreateMesh(const MeshData& mesh);
    void DestroyMesh(GpuMesh& mesh);
    // The frame's full-size target, and the scene's when it is multisampled or smaller.
    void EnsureTargets(glm::ivec2 size, glm::ivec2 sceneSize);
    void DestroyTargets();
    // Into `target`, `to` pixels with their bottom-left at `origin`. GlUpscale.cpp
    void UpscaleScene(glm::ivec2 from, glm::ivec2 to, glm::ivec2 origin, GLuint target);
    void BuildUpscale(glm::ivec2 from, glm::ivec2 to);
    GLuint Texture(TextureId id) const;
    void BindInstances(std::uint32_t first);
    void DrawMeshBatches(const FramePacket& frame, std::span<const MeshBatch> batches, bool transparent);
    void DrawShadows(const FramePacket& frame);
    void DrawSky(const FramePacket& frame);  // GlSky.cpp
    void DrawParticles(const FramePacket& frame);
    // `origin`: where the viewport's bottom-left sits in the target (clip rects move with it).
    void DrawUi(const UiDrawList& list, const glm::mat4& transform, glm::ivec2 viewport, bool world,
                glm::ivec2 origin = glm::ivec2(0));
    void SetLighting(GlProgram& program, const FramePacket& frame);
    // Makes a mesh program current with the frame's light; false when it cannot be built.
    bool UseMeshProgram(GlProgram& program, const FramePacket& frame);

    ShaderDialect dialect;
    int requestedSamples;
    int samples = 0;

    GlProgram meshProgram;  // plain colours
    GlProgram texturedMeshProgram;
    GlProgram vertexLitMeshProgram;  // small plain figures, lit at their corners
    GlProgram shadowProgram;
    GlProgram particleProgram;
    std::array<GlProgram, UI_ALL_FEATURES + 1> uiPrograms;  // by the batch's UiFeature bits
    GlProgram skyProgram;

    std::vector<GpuMesh> meshes;  // by id - 1
    std::vector<GLuint> textures;  // by id - 1
    GLuint whiteTexture = 0;
    GLuint fontTexture = 0;
    glm::ivec2 fontSize{0};
    std::uint64_t fontRevision = 0;

    GlStreamBuffer instances;
    GLintptr instanceOffset = 0;  // of this frame's instances in it
    GpuMesh shadowQuad;
    GLuint particleVao = 0;
    GLuint particleCorners = 0;
    GLuint particleIndices = 0;
    GlStreamBuffer particleStream;
    GLuint uiVao = 0;
    GlStreamBuffer uiVertices;
    GlStreamBuffer uiIndices;
    GLuint skyVao = 0;

    // Multisampled or scaled: the scene draws into sceneFbo. Otherwise it draws straight into the
    // frame target, which then has a depth buffer of its own.
    GLuint sceneFbo = 0;
    GLuint sceneColor = 0;  // a renderbuffer when multisampled, else a texture the upscale reads
    GLuint sceneDepth = 0;
    GLuint scaledFbo = 0;  // a multisampled smaller scene is resolved here before the upscale
    GLuint scaledColor = 0;
    GLuint resolveFbo = 0;
    GLuint resolveColor = 0;
    GLuint resolveDepth = 0;
    glm::ivec2 targetSize{0};
    glm::ivec2 sceneTargetSize{0};
    GlProgram upscaleProgram;
    GlProgram repeatProgram;  // the upscale at a whole ratio
    GLuint upscaleVao = 0;
    bool software = false;
    bool hasFrame = false;
    bool frameInWindow = false;  // the last frame was composed in the window's back buffer
    glm::ivec2 windowOrigin{0};
    bool presents = true;

    // The debug passes: what is left out, and the fragments each draw writes. GlPassDebug.cpp
    void CountFrom(const char* pass, const std::string& what = {});
    void CountTo();
    void ReportCounts(glm::ivec2 scene, glm::ivec2 window);
    std::string BatchName(const MeshBatch& batch) const;
    GlDebugPasses debug;
    const MeshLibrary* meshNames = nullptr;
    struct Counted {
        GLuint query;
        const char* pass;
        std::string what;
    };
    std::vector<GLuint> queries;
    std::vector<Counted> counted;
    bool counting = false;
};

}  // namespace eng
