// An image widget ("Image" in prefabs): a sprite or plain colour, stretched, nine-sliced, filled, or a rounded panel.
#pragma once

#include <optional>

#include "engine/render/ui_draw/ImageFill.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAtlas.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2, Rounded = 3 };

class UiImage : public Graphic {
public:
    std::string_view TypeName() const override { return "Image"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
    void Populate(UiDrawList& list, const GraphicDrawArgs& args) const override;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Rounded panels: corner radius, outline and soft shadow in canvas units.
    float radius = 24.f;
    float outlineWidth = 0.f;
    Vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float shadowBlur = 0.f;
    Vec2 shadowOffset{0.f, -6.f};  // +y up, like the canvas
    Vec4 shadowColor{0.f, 0.f, 0.f, 0.3f};

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; only filled (and rounded) images show it.
    void SetFillAmount(float amount);
    const std::optional<AtlasSprite>& sprite() const { return sprite_; }
    void SetSprite(const AtlasSprite* sprite);
    // The sprite "name" of the atlas at `atlasPath`; false (sprite kept) when either is missing.
    bool SetSprite(std::string_view atlasPath, std::string_view name);
    // The rect takes the sprite's pixel size.
    void SetNativeSize();
    // The fill the drawing pass hands the renderer for this image.
    ImageFill Fill() const;

private:
    std::optional<AtlasSprite> sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace eng
