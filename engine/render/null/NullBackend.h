// A backend that draws nothing, for headless runs and tests.
#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

class NullBackend final : public RenderBackend {
public:
    bool Init() override { return true; }
    void UploadMesh(MeshId, const MeshData&) override {}
    void UploadTexture(TextureId, const Image&, const TextureOptions&) override {}
    void UploadGlyphAtlas(const GlyphAtlas&) override {}
    void Draw(const FramePacket&) override {}
    bool ReadPixels(Image&) override { return false; }
    bool DrawsPixels() const override { return false; }
};

}  // namespace eng
