// Loads every named asset (tables, windows, templates, sounds, materials, sprites, JSON texts)
// from the resource store, each kind from its own folder with its own failure message.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/assets/AssetTypes.h"
#include "data/assets/TextResource.h"
#include "engine/core/Log.h"
#include "frame/Singleton.h"

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";
    static constexpr std::string_view basic_refjson = "Refjson/";

    using TextCallback = std::function<void(const TextResource*)>;

    // Hands the table text (or nullptr when missing) to `callback` before returning.
    void Load_RefData(std::string_view name, const TextCallback& callback);
    // Whether the table text `name` exists (a missing one Load_RefData has reported already).
    static bool FoundRefData(std::string_view name);
    std::optional<TextResource> Load_RefJson(std::string_view name);
    std::shared_ptr<const UIPrefabAsset> Load_UI(std::string_view name);
    std::shared_ptr<const UIPrefabAsset> Load_UIPrefab(std::string_view name);
    std::shared_ptr<const UIPrefabAsset> Load_Prefab(std::string_view name);
    std::shared_ptr<const MaterialAsset> Load_Material(std::string_view name);
    std::shared_ptr<const AudioClipAsset> Load_Music(std::string_view name);
    std::shared_ptr<const UIPrefabAsset> Load_Avatar(std::string_view name);
    std::shared_ptr<const UIPrefabAsset> Load_Anim(std::string_view name);
    std::optional<UISprite> Load_UISprite(std::string_view pack, std::string_view name);
    // Logs the warning "Load_Scene : <name>" and replaces the current scene; false when it
    // could not be loaded.
    bool Load_Scene(std::string_view name);

    // Any asset under `path` + "/" + `name`, of the kind `kind`.
    template <class T>
    std::shared_ptr<const T> Load_Asset(std::string_view path, std::string_view name, eng::ResourceKind kind) {
        const std::string full = std::string(path) + "/" + std::string(name);
        auto asset = eng::Resources::Load<T>(full, kind);
        if (!asset) eng::Log::Error("Failed Load_Asset from " + full);
        return asset;
    }

    // Looked at before an atlas is loaded; nothing fills it, so atlases load on every call.
    std::map<std::string, std::shared_ptr<const AtlasAsset>, std::less<>> atlasDic;

private:
    std::shared_ptr<const UIPrefabAsset> LoadTemplate(const std::string& path, std::string_view failure);
};
