/*
 * Turns a path without extension plus a kind into a file under one root folder, and reads text and
 * JSON files into shared assets. A load resolves the path, passes the file to the loader of the
 * asset type and caches the result only on success, so a missing file is looked for again at the
 * next request. Root and cache are process-wide statics.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

JsonAsset::JsonAsset(Json data) : data_(std::make_unique<const Json>(std::move(data))) {}
JsonAsset::~JsonAsset() = default;
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = "resources";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
    // Cache keys hold no root, so entries loaded under the old root would still answer. Assets
    // already handed out live on through their shared pointers.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::map<Resources::CacheKey, std::shared_ptr<const void>, Resources::KeyLess>& Resources::Cache() {
    static std::map<CacheKey, std::shared_ptr<const void>, KeyLess> cache;
    return cache;
}

const std::vector<std::string>& Resources::Extensions(ResourceKind kind) {
    static const std::vector<std::string> text{".txt"}, prefab{".prefab.json"}, material{".mat.json"},
        clip{".anim.json"}, controller{".controller.json"}, atlas{".atlas.json"}, audio{".wav", ".ogg"},
        scene{".scene.json"}, settings{".json"}, texture{".png"};
    switch (kind) {
        case ResourceKind::Text: return text;
        case ResourceKind::Prefab: return prefab;
        case ResourceKind::Material: return material;
        case ResourceKind::Clip: return clip;
        case ResourceKind::Controller: return controller;
        case ResourceKind::Atlas: return atlas;
        case ResourceKind::Audio: return audio;
        case ResourceKind::Scene: return scene;
        case ResourceKind::Settings: return settings;
        case ResourceKind::Texture: return texture;
    }
    return text;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, ResourceKind kind) {
    if (path.empty()) return std::nullopt;
    std::filesystem::path rel(std::string{path});
    // Resource paths are data, not file system paths: no absolute paths, no climbing out of the root.
    if (rel.is_absolute()) return std::nullopt;
    // Checked part by part: "a..b" passes, while "a/../b" is refused although it would stay inside
    // the root.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const std::string& ext : Extensions(kind)) {
        // The extension is appended, not replaced, so "hero.v2" as a prefab becomes
        // "hero.v2.prefab.json". The first existing file wins: audio tries .wav before .ogg.
        std::filesystem::path file = Root() / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and yields an empty string, not none.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = Load<TextAsset>(path, ResourceKind::Text);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::shared_ptr<JsonAsset> ResourceLoader<JsonAsset>::Load(const std::filesystem::path& file) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    // The last two arguments switch exceptions off and allow comments; bad input, an empty file
    // included, comes back as a discarded value.
    Json data = Json::parse(*text, nullptr, false, true);
    if (data.is_discarded()) {
        Log::ErrorF("Malformed JSON resource: {}", file.string());
        return nullptr;
    }
    return std::make_shared<JsonAsset>(std::move(data));
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(const std::filesystem::path& file) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::move(*text));
}

}  // namespace eng
