// Immediate 2D drawing, in submission order. On screen the space is pixels with the origin at the
// top-left; a world-space list uses PushTransform to place its local (x right, y down) space in 3D.
// Everything becomes quads of one shader, so draws only split on a new image texture or clip rect.
#pragma once

#include <glm/mat4x4.hpp>

#include <string_view>
#include <vector>

#include "engine/render/ui_draw/ImageFill.h"
#include "engine/render/ui_draw/Rect.h"
#include "engine/render/ui_draw/RoundedRectStyle.h"
#include "engine/render/ui_draw/Sprite.h"
#include "engine/render/text/TextMetrics.h"
#include "engine/render/text/TextStyle.h"
#include "engine/render/ui_draw/UiBatch.h"
#include "engine/render/ui_draw/UiVertex.h"

namespace eng {

class FontLibrary;

class UiDrawList {
public:
    explicit UiDrawList(FontLibrary* fonts = nullptr) : fonts(fonts) {}

    void SetFonts(FontLibrary* library) { fonts = library; }
    void Clear();

    void SolidRect(const Rect& rect, glm::vec4 color, const ImageFill& fill = {});
    void TexturedRect(const Rect& rect, TextureId texture, glm::vec4 uv, glm::vec4 color, const ImageFill& fill = {});
    void SpriteRect(const Rect& rect, const Sprite& sprite, glm::vec4 color, const ImageFill& fill = {});
    // Corners keep their pixel size while the middle stretches; borderScale resizes the corners.
    void NineSlice(const Rect& rect, const Sprite& sprite, glm::vec4 color, float borderScale = 1.0f);
    void RoundedRect(const Rect& rect, const RoundedRectStyle& style, const ImageFill& fill = {});
    TextMetrics Text(const Rect& rect, std::string_view text, const TextStyle& style);
    // Already-transformed corners (trails); uv and colour per corner.
    void WorldQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4 (&colors)[4],
                   TextureId texture);

    // Nested clips intersect. Screen lists only.
    void PushClip(const Rect& rect);
    void PopClip();
    void PushTransform(const glm::mat4& localToWorld);
    void PopTransform();

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<UiBatch>& Batches() const { return batches; }
    bool Empty() const { return indices.empty(); }

private:
    struct QuadDesc {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 center{0.0f};  // of the shape, which may be smaller than the quad
        glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
        glm::vec4 color{1.0f};
        glm::vec4 color2{0.0f};
        glm::vec4 shape{0.0f};
        glm::vec4 params{0.0f};
        glm::vec4 fill{0.0f};
        TextureId texture;
    };

    void Emit(const QuadDesc& quad);
    // A rounded shape's quad; when it is large, the middle that lies `inset` or more inside the shape
    // (where the shape's distance only ever says "inside") is drawn as a plain quad and only the
    // four edge strips as the shape.
    void EmitShape(const QuadDesc& quad, const Rect& shape, float inset);
    // Makes the last batch one the quad can join: same texture and clip, and, for a quad of
    // `features` covering `pixels`, no dearer to draw with the others than on its own.
    void PrepareBatch(TextureId texture, std::uint8_t features = 0, float pixels = 0.0f);
    glm::vec3 Place(glm::vec2 local) const;
    static glm::vec4 EncodeFill(const ImageFill& fill);

    FontLibrary* fonts = nullptr;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    std::vector<Rect> clips;
    std::vector<glm::mat4> transforms;
};

}  // namespace eng
