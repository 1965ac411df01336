// The asset types the loaders hand out until the render and audio modules bring typed ones.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Resources.h"

// Swap these aliases for the typed assets once they exist; the loaders stay as they are.
using UIPrefabAsset = eng::PrefabAsset;  // windows, scene-object templates, avatars, animations
using MaterialAsset = eng::JsonAsset;    // ".mat.json"
using AtlasAsset = eng::JsonAsset;       // ".atlas.json": {"texture": ..., "sprites": {name: {...}}}

// An audio clip as the file that holds it; the audio module decodes it.
struct AudioFileAsset {
    std::filesystem::path file;
};

template <>
struct eng::ResourceLoader<AudioFileAsset> {
    static std::shared_ptr<AudioFileAsset> Load(const std::filesystem::path& file) {
        return std::make_shared<AudioFileAsset>(AudioFileAsset{file});
    }
};
using AudioClipAsset = AudioFileAsset;

// One sprite of an atlas: the atlas it came from and its entry there.
struct UISprite {
    std::shared_ptr<const AtlasAsset> atlas;
    std::string name;
    eng::Json data;
};
