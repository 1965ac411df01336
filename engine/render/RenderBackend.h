// The seam between frame preparation and a graphics API. The GL backend draws; the null backend
// only accepts, so headless runs exercise everything above it.
#pragma once

#include <cstdint>

#include "engine/render/scene/FramePacket.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/scene/MeshData.h"
#include "engine/render/RenderHandle.h"

namespace eng {

struct TextureOptions {
    bool repeat = false;  // clamp suits sprites and atlases; repeat suits tiled ground
    bool mipmaps = true;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual bool Init() = 0;
    virtual void UploadMesh(MeshId id, const MeshData& mesh) = 0;
    virtual void UploadTexture(TextureId id, const Image& image, const TextureOptions& options) = 0;
    virtual void UploadGlyphAtlas(const GlyphAtlas& atlas) = 0;
    // Called before the frame's last CPU work is awaited (the glyph atlas), with the frame Draw will
    // get: the set-up Draw would begin with (targets, first compiles) can run in the meantime.
    virtual void Prepare(const FramePacket& frame) {}
    virtual void Draw(const FramePacket& frame) = 0;
    // The last drawn frame, top row first; false when there is nothing to read.
    virtual bool ReadPixels(Image& out) = 0;
    virtual bool DrawsPixels() const = 0;
    // True on a rasterizer that runs on the CPU, where every pixel costs the frame.
    virtual bool SoftwareRasterizer() const { return false; }
    // Waits until the GPU has finished everything submitted (benchmarks, screenshots).
    virtual void Finish() {}
    // Starts the GPU on everything submitted, without waiting.
    virtual void Flush() {}
    // The whole window in one colour, drawn with no program: a picture before any is ready.
    virtual void ClearWindow(glm::ivec2 size, glm::vec4 colour) {}
};

}  // namespace eng
