// Sprites for the game's widgets by atlas name and sprite name ("Common", "btn_green"), through
// the asset loader so a missing atlas or sprite logs the game's own messages. Fits Util::SetSprite.
#pragma once

#include <string_view>

#include "engine/ui/SpriteAtlas.h"

// Null when the atlas or the sprite is missing (logged). The sprite stays valid while the
// resource cache holds its atlas; images copy what they need at once.
const eng::AtlasSprite* LoadUISprite(std::string_view atlasName, std::string_view spriteName);
