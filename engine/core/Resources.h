// Resources by path without extension; the kind picks the file. Loads are cached per kind and path.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace eng {

enum class ResourceKind { Text, Prefab, Material, Clip, Controller, Atlas, Audio, Scene, Settings, Texture };

// Typed assets specialise this: `static std::shared_ptr<T> Load(const std::filesystem::path&)`.
template <class T>
struct ResourceLoader;

// A parsed JSON document (prefabs, materials, clips, scenes, settings records).
class JsonAsset {
public:
    explicit JsonAsset(Json data);
    ~JsonAsset();
    const Json& Data() const { return *data_; }

private:
    std::unique_ptr<const Json> data_;  // behind a pointer so this header needs only the declaration
};
using PrefabAsset = JsonAsset;

class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // File extensions tried for a kind, in order.
    static const std::vector<std::string>& Extensions(ResourceKind kind);
    // The file a path names for a kind, or none when no such file exists. Paths never leave the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, ResourceKind kind);

    // Quiet: callers log their own message for a missing resource.
    static std::optional<std::string> LoadText(std::string_view path);

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path, ResourceKind kind) {
        // The kind is part of the key: one path may name a prefab and a settings record alike.
        // Looked up by view: a hit (a sound played again) builds no string.
        const KeyView probe{std::type_index(typeid(T)), kind, path};
        auto& cache = Cache();
        if (auto it = cache.find(probe); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
        auto file = Resolve(path, kind);
        if (!file) return nullptr;
        std::shared_ptr<const T> loaded = ResourceLoader<T>::Load(*file);
        if (loaded) cache[CacheKey{std::type_index(typeid(T)), kind, std::string(path)}] = loaded;
        return loaded;
    }

    // Puts a load made elsewhere (the boot's data check) into the cache, as Load would have.
    template <class T>
    static void Keep(std::string_view path, ResourceKind kind, std::shared_ptr<const T> asset) {
        Cache()[CacheKey{std::type_index(typeid(T)), kind, std::string(path)}] = std::move(asset);
    }

    // Drops one cached load; holders keep theirs, and the next Load reads the file again.
    template <class T>
    static void Forget(std::string_view path, ResourceKind kind) {
        Cache().erase(CacheKey{std::type_index(typeid(T)), kind, std::string(path)});
    }

    static void ClearCache() { Cache().clear(); }

private:
    using CacheKey = std::tuple<std::type_index, ResourceKind, std::string>;
    using KeyView = std::tuple<std::type_index, ResourceKind, std::string_view>;
    // Orders stored keys and views alike, as the stored tuples would order.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return KeyView(std::get<0>(a), std::get<1>(a), std::get<2>(a)) < KeyView(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        }
    };
    static std::map<CacheKey, std::shared_ptr<const void>, KeyLess>& Cache();
};

template <>
struct ResourceLoader<JsonAsset> {
    static std::shared_ptr<JsonAsset> Load(const std::filesystem::path& file);
};
template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(const std::filesystem::path& file);
};

// Reads a whole file; none when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace eng
