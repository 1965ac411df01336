/*
 * Builds resource paths from short names and loads them through eng::Resources, returning an empty
 * result when nothing is found. The methods differ mainly in how they report a failure: tables,
 * JSON texts and scene prefabs go to DataFault, while windows, avatars, animations, materials,
 * sounds and sprites log an error. Loaded assets are not stored here, so callers hold on to the
 * result for as long as they need it.
 */
#include "data/assets/LocalAssetMgr.h"

#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "frame/boot/DataFault.h"

namespace {

// Copies both views into strings before concatenating. Load_UI nests two calls, so the name "Shop"
// becomes "ui/Win_Shop".
std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

void LocalAssetMgr::Load_RefData(std::string_view name, const TextCallback& callback) {
    const std::string path = Join(basic_refdata, name);
    auto asset = eng::Resources::Load<eng::TextAsset>(path, eng::ResourceKind::Text);
    if (!asset) {
        DataFault::Report("Failed Load_RefData from " + path);
        // The callback also runs on failure, so a caller waiting for the table learns that it is
        // missing.
        if (callback) callback(nullptr);
        return;
    }
    // This is a local object, so the pointer given to the callback is valid only during the call;
    // a callback that needs the text later must copy the TextResource.
    const TextResource text{std::string(name), std::move(asset)};
    if (callback) callback(&text);
}

bool LocalAssetMgr::FoundRefData(std::string_view name) {
    // Only resolves the path and loads nothing, so asking about a missing table adds no report of
    // its own.
    return eng::Resources::Resolve(Join(basic_refdata, name), eng::ResourceKind::Text).has_value();
}

// Unlike Load_RefData, this returns the text by value, so it lives as long as the caller keeps the
// result.
std::optional<TextResource> LocalAssetMgr::Load_RefJson(std::string_view name) {
    const std::string path = Join(basic_refjson, name);
    auto asset = eng::Resources::Load<eng::TextAsset>(path, eng::ResourceKind::Text);
    if (!asset) {
        DataFault::Report("Failed Load_RefJson from " + path);
        return std::nullopt;
    }
    return TextResource{std::string(name), std::move(asset)};
}

// The failure text is put directly in front of the path, so it has to end with its own space.
std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::LoadTemplate(const std::string& path, std::string_view failure) {
    auto asset = eng::Resources::Load<UIPrefabAsset>(path, eng::ResourceKind::Prefab);
    if (!asset) eng::Log::Error(std::string(failure) + path);
    return asset;
}

std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::Load_UI(std::string_view name) {
    return LoadTemplate(Join(basic_ui, Join("Win_", name)), "Failed UIPrb_Local from ");
}

std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    return LoadTemplate(Join(basic_ui, Join("Prefab/", name)), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::Load_Prefab(std::string_view name) {
    // Scene prefabs make the level: without one the run cannot go on (a window's only loses that window).
    const std::string path = Join("Prefab/", name);
    auto asset = eng::Resources::Load<UIPrefabAsset>(path, eng::ResourceKind::Prefab);
    if (!asset) DataFault::Report("Failed Load_UIPrefab from " + path);
    return asset;
}

std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::Load_Avatar(std::string_view name) {
    return LoadTemplate(Join("Atlas/Avatar/", name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const UIPrefabAsset> LocalAssetMgr::Load_Anim(std::string_view name) {
    return LoadTemplate(Join("Atlas/Anim/", name), "Failed Load_Anim from ");
}

std::shared_ptr<const MaterialAsset> LocalAssetMgr::Load_Material(std::string_view name) {
    const std::string path = Join("Material/", name);
    auto asset = eng::Resources::Load<MaterialAsset>(path, eng::ResourceKind::Material);
    if (!asset) eng::Log::Error("Failed Load_Material from " + path);
    return asset;
}

std::shared_ptr<const AudioClipAsset> LocalAssetMgr::Load_Music(std::string_view name) {
    const std::string path = Join(basic_music, name);
    auto asset = eng::Resources::Load<AudioClipAsset>(path, eng::ResourceKind::Audio);
    if (!asset) eng::Log::Error("Failed Load_Music from " + path);
    return asset;
}

std::optional<UISprite> LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
    std::shared_ptr<const AtlasAsset> atlas;
    if (auto it = atlasDic.find(pack); it != atlasDic.end()) atlas = it->second;
    // Both an absent and a null entry in atlasDic lead to a load.
    if (!atlas) atlas = eng::Resources::Load<AtlasAsset>(Join("Atlas/", pack), eng::ResourceKind::Atlas);
    if (!atlas) {
        eng::Log::Error("Load_UISprite: spriteAtlas = " + std::string(pack) + ", failed!");
        return std::nullopt;
    }
    // An atlas lists its sprites by name, as an object or as an array of named entries.
    const eng::Json& data = atlas->Data();
    // Stays null if the atlas has no "sprites" key, if that value is neither object nor array, or
    // if the name is not in it; all three end in the same sprite error below.
    const eng::Json* entry = nullptr;
    if (auto sprites = data.find("sprites"); sprites != data.end()) {
        if (sprites->is_object()) {
            if (auto it = sprites->find(std::string(name)); it != sprites->end()) entry = &*it;
        } else if (sprites->is_array()) {
            for (const eng::Json& s : *sprites)
                if (s.is_object() && s.value("name", std::string()) == name) {
                    // If an array repeats a name, the first entry wins.
                    entry = &s;
                    break;
                }
        }
    }
    if (!entry) {
        eng::Log::Error("Load_UISprite: sprite = " + std::string(name) + ", failed!");
        return std::nullopt;
    }
    // entry points into the atlas's own data, so the atlas travels with it. Code that keeps only
    // the data pointer is left with a dangling one once the last owner of the atlas lets go.
    return UISprite{atlas, std::string(name), entry};
}

bool LocalAssetMgr::Load_Scene(std::string_view name) {
    // Logged before the attempt, so the warning appears for scenes that load well too.
    eng::Log::Warning("Load_Scene : " + std::string(name));
    eng::Scene* scene = eng::Scene::Current();
    // Without a current scene there is nothing to load into, and the result is false.
    return scene && scene->LoadScene(name);
}
