/*
 * Turns atlas JSON into a map from names to regions, converting pixel rectangles to texture
 * fractions once, at load. Load goes through the resource store and the ResourceLoader
 * specialisation, which reads and parses the file and hands the data to FromJson. Failures end as
 * null: broken JSON or a wrongly typed number is logged, while an unreadable file or data without
 * sprites is not.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/Image.h"

namespace eng {

std::optional<SpriteAtlas> SpriteAtlas::FromJson(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    SpriteAtlas atlas;
    atlas.texture_ = json::Get<std::string>(data, "texture", "");
    Vec2 size = json::ReadVec2(data.value("size", Json()), Vec2(0.f));
    // The image is opened only when the JSON gives no usable size.
    if ((size.x <= 0.f || size.y <= 0.f) && !atlas.texture_.empty()) {
        if (auto file = Resources::Resolve(atlas.texture_, ResourceKind::Texture)) {
            if (auto img = Image::LoadFile(file->string())) size = Vec2(float(img->width), float(img->height));
        }
    }
    auto add = [&](const std::string& name, const Json& e) {
        if (!e.is_object() || name.empty()) return;
        AtlasSprite s;
        s.name = name;
        s.texture = atlas.texture_;
        const Json rect = e.value("rect", Json());
        if (rect.is_array() && rect.size() >= 4 && size.x > 0.f && size.y > 0.f) {
            const float x = rect[0].get<float>(), y = rect[1].get<float>(), w = rect[2].get<float>(), h = rect[3].get<float>();
            // In a 512 by 512 image, the rect [128, 0, 64, 32] becomes u 0.25 to 0.375 and v 0 to
            // 0.0625.
            s.uv = Vec4(x / size.x, y / size.y, (x + w) / size.x, (y + h) / size.y);
            s.pixelSize = Vec2(w, h);
        } else {
            // Without a usable rect or size the sprite keeps the default uv, the whole image.
            s.pixelSize = size;
        }
        if (auto b = e.find("border"); b != e.end()) s.border = json::ReadVec4(*b, Vec4(0.f));
        // A name repeated in an array replaces the earlier entry.
        atlas.sprites_[name] = std::move(s);
    };
    const Json sprites = data.value("sprites", Json());
    if (sprites.is_object()) {
        for (auto it = sprites.begin(); it != sprites.end(); ++it) add(it.key(), it.value());
    } else if (sprites.is_array()) {
        for (const Json& e : sprites) add(json::Get<std::string>(e, "name", ""), e);
    } else {
        return std::nullopt;
    }
    return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    return Resources::Load<SpriteAtlas>(path, ResourceKind::Atlas);
}

const AtlasSprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<SpriteAtlas> ResourceLoader<SpriteAtlas>::Load(const std::filesystem::path& file) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    // The false argument makes a syntax error return a discarded value instead of throwing.
    Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error("Bad sprite atlas " + file.string());
        return nullptr;
    }
    std::optional<SpriteAtlas> atlas;
    try {
        atlas = SpriteAtlas::FromJson(data);
    } catch (const std::exception& e) {
        Log::Error("Bad sprite atlas " + file.string() + ": " + e.what());
        return nullptr;
    }
    return atlas ? std::make_shared<SpriteAtlas>(std::move(*atlas)) : nullptr;
}

}  // namespace eng
