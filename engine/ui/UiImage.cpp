/*
 * Holds an image's settings and sprite and turns them into at most one draw-list call per
 * Populate. Deserialize fills the fields, and a missing key leaves the current value. The sprite
 * is copied out of its atlas, so the image does not depend on the atlas staying loaded. Populate
 * combines colour, fill and sprite, fits the rectangle if asked, then picks rounded, nine-slice,
 * sprite or solid drawing.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/ui_draw/RoundedRectStyle.h"
#include "engine/render/ui_draw/Sprite.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {
namespace {
// Accepts either the enum's number or one of the listed names, matched with exact case. An unknown
// name or another JSON type gives the fallback, which the callers set to the field's current
// value.
template <class E>
E ReadEnum(const Json& f, const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (it->is_number_integer()) return static_cast<E>(it->get<int>());
    if (it->is_string())
        for (auto& [n, v] : names)
            if (it->get<std::string>() == n) return v;
    return fallback;
}
}  // namespace

void UiImage::Deserialize(const Json& f, PrefabContext&) {
    ReadGraphicFields(f);
    type = ReadEnum(f, "imageType", type,
                    {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled},
                     {"Rounded", ImageType::Rounded}});
    fillMethod = ReadEnum(f, "fillMethod", fillMethod,
                          {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                           {"Radial360", FillMethod::Radial360}, {"Radial", FillMethod::Radial360}});
    fillOrigin = ReadEnum(f, "fillOrigin", fillOrigin,
                          {{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}, {"Bottom", FillOrigin::Bottom},
                           {"Top", FillOrigin::Top}});
    fillClockwise = json::Get<bool>(f, "fillClockwise", fillClockwise);
    // The setter clamps the value, so prefab data cannot put the amount outside 0 to 1.
    SetFillAmount(json::Get<float>(f, "fillAmount", fillAmount_));
    preserveAspect = json::Get<bool>(f, "preserveAspect", preserveAspect);
    radius = json::Get<float>(f, "radius", radius);
    outlineWidth = json::Get<float>(f, "outlineWidth", outlineWidth);
    if (f.contains("outlineColor")) outlineColor = json::ReadColor(f["outlineColor"], outlineColor);
    shadowBlur = json::Get<float>(f, "shadowBlur", shadowBlur);
    if (f.contains("shadowOffset")) shadowOffset = json::ReadVec2(f["shadowOffset"], shadowOffset);
    if (f.contains("shadowColor")) shadowColor = json::ReadColor(f["shadowColor"], shadowColor);
    const std::string atlas = json::Get<std::string>(f, "atlas", "");
    const std::string name = json::Get<std::string>(f, "sprite", "");
    // Both keys are needed before a lookup is tried. When it fails, the image keeps the sprite it
    // had, and only the log shows the miss.
    if (!atlas.empty() && !name.empty() && !SetSprite("Atlas/" + atlas, name))
        Log::ErrorF("Sprite is null {}/{}", atlas, name);
    // This has to follow the sprite lookup, since SetNativeSize does nothing without a sprite.
    if (json::Get<bool>(f, "nativeSize", false)) SetNativeSize();
}

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

// Null clears the sprite here, whereas the overload taking names leaves it untouched when nothing
// is found.
void UiImage::SetSprite(const AtlasSprite* sprite) {
    if (sprite) sprite_ = *sprite;
    else sprite_.reset();
}

bool UiImage::SetSprite(std::string_view atlasPath, std::string_view name) {
    auto atlas = SpriteAtlas::Load(atlasPath);
    const AtlasSprite* s = atlas ? atlas->Find(name) : nullptr;
    if (!s) return false;
    sprite_ = *s;
    return true;
}

void UiImage::SetNativeSize() {
    if (!sprite_ || sprite_->pixelSize.x <= 0.f) return;
    RectData& r = transform().EnsureRect();
    // Stretched anchors keep stretching; the size is what the anchors do not give.
    r.sizeDelta = sprite_->pixelSize;
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta is the full
    // size: a 128 by 96 sprite gets a rectangle of 128 by 96 canvas units.
    r.anchorMax = r.anchorMin;
}

ImageFill UiImage::Fill() const {
    ImageFill fill;
    if (type != ImageType::Filled && type != ImageType::Rounded) return fill;
    // A full rounded image takes the default fill, so its shape is drawn whole; a partial one goes
    // on to use the fill settings.
    if (type == ImageType::Rounded && fillAmount_ >= 1.f) return fill;
    fill.method = fillMethod;
    fill.amount = fillAmount_;
    fill.clockwise = fillClockwise;
    // An origin the method cannot use falls back to the method's first one.
    fill.origin = fillOrigin;
    if (fillMethod == FillMethod::Horizontal && fillOrigin != FillOrigin::Right) fill.origin = FillOrigin::Left;
    // For example, a vertical fill with origin Left starts from Bottom. Radial fills keep whatever
    // origin is set.
    if (fillMethod == FillMethod::Vertical && fillOrigin != FillOrigin::Top) fill.origin = FillOrigin::Bottom;
    return fill;
}

void UiImage::Populate(UiDrawList& list, const GraphicDrawArgs& a) const {
    Vec4 c = color;
    c.a *= a.alpha;
    if (c.a <= 0.f) return;
    const ImageFill fill = Fill();
    // An empty fill draws nothing at all, so a rounded image at amount 0 loses its outline and
    // shadow as well.
    if (fill.method != FillMethod::None && fill.amount <= 0.f) return;
    Rect r = a.rect;
    Sprite sprite;
    if (sprite_) {
        // The texture resolver is optional; without one the sprite gets a default texture id.
        sprite.texture = a.texture ? a.texture(sprite_->texture) : TextureId{};
        sprite.uv = sprite_->uv;
        sprite.border = sprite_->border;
        sprite.pixelSize = sprite_->pixelSize;
        // Shrinks the rectangle to the sprite's proportions and centres it. A 64 by 64 sprite in a
        // 200 by 100 rectangle has a wanted ratio of 1 against 2, so the width drops to 100 and x
        // moves right by 50. The size checks guard both divisions against zero.
        if (preserveAspect && sprite_->pixelSize.x > 0.f && sprite_->pixelSize.y > 0.f && r.height > 0.f) {
            const float want = sprite_->pixelSize.x / sprite_->pixelSize.y;
            if (r.width / r.height > want) {
                const float w = r.height * want;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / want;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    switch (type) {
        case ImageType::Rounded: {
            RoundedRectStyle style;
            style.color = c;
            style.radius = radius * a.unitScale;
            style.outlineWidth = outlineWidth * a.unitScale;
            style.outlineColor = Vec4(Vec3(outlineColor), outlineColor.a * a.alpha);
            style.shadowBlur = shadowBlur * a.unitScale;
            // The canvas has y up and the draw list y down, hence the sign change.
            style.shadowOffset = Vec2(shadowOffset.x, -shadowOffset.y) * a.unitScale;
            style.shadowColor = Vec4(Vec3(shadowColor), shadowColor.a * a.alpha);
            // A rounded image takes only texture and uv from the sprite; its corners come from
            // radius, not from the sprite's border.
            if (sprite_) {
                style.texture = sprite.texture;
                style.uv = sprite.uv;
            }
            list.RoundedRect(r, style, fill);
            return;
        }
        case ImageType::Sliced:
            if (sprite_) {
                list.NineSlice(r, sprite, c, a.unitScale);
                return;
            }
            // A sliced image without a sprite has no borders to cut, so it ends up as a solid
            // rectangle below.
            break;
        default:
            break;
    }
    // Simple images arrive here with the default fill, since Fill sets a method only for the
    // filled and rounded types.
    if (sprite_) list.SpriteRect(r, sprite, c, fill);
    else list.SolidRect(r, c, fill);
}

}  // namespace eng
