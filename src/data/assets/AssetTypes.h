// The asset types the loaders hand out until the render module brings typed ones.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

// Swap these aliases for the typed assets once they exist; the loaders stay as they are.
using UIPrefabAsset = eng::PrefabAsset;  // windows, scene-object templates, avatars, animations
using MaterialAsset = eng::JsonAsset;    // ".mat.json"
using AtlasAsset = eng::JsonAsset;       // ".atlas.json": {"texture": ..., "sprites": {name: {...}}}
using AudioClipAsset = eng::AudioClip;   // ".wav", ".ogg"

// One sprite of an atlas: the atlas it came from and its entry there (which the atlas keeps alive).
struct UISprite {
    std::shared_ptr<const AtlasAsset> atlas;
    std::string name;
    const eng::Json* data = nullptr;
};
