// Sprite atlases ("*.atlas.json" beside their image): named regions with optional nine-slice borders.
//   {"texture": "Atlas/Common", "size": [512, 512],
//    "sprites": {"btn_green": {"rect": [0, 0, 128, 96], "border": [24, 24, 24, 24]}, ...}}
// Rects and borders are texture pixels, origin top-left; sprites may also be an array of objects
// with a "name". "texture" is a resource path (".png"); without "size" the image is read for it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace eng {

struct AtlasSprite {
    std::string name;
    std::string texture;        // resource path of the atlas image
    Vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1 with (0, 0) the image's top-left
    Vec4 border{0.f};           // left, top, right, bottom, pixels
    Vec2 pixelSize{0.f};
    bool operator==(const AtlasSprite&) const = default;
};

class SpriteAtlas {
public:
    // Parses atlas JSON; none when it is not an atlas.
    static std::optional<SpriteAtlas> FromJson(const Json& data);
    // "Atlas/Common" and the like, cached by the resource store; null (quietly) when missing.
    static std::shared_ptr<const SpriteAtlas> Load(std::string_view path);

    const AtlasSprite* Find(std::string_view name) const;
    const std::string& texture() const { return texture_; }
    int Count() const { return static_cast<int>(sprites_.size()); }

private:
    std::string texture_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

template <>
struct ResourceLoader<SpriteAtlas> {
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& file);
};

}  // namespace eng
