/*
 * The asset loader is asked first and a refusal ends the lookup; the sprite itself then comes from
 * the atlas.
 */
#include "ui/UISpriteLoader.h"

#include <string>

#include "data/assets/LocalAssetMgr.h"

const eng::AtlasSprite* LoadUISprite(std::string_view atlasName, std::string_view spriteName) {
    if (!LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName)) return nullptr;
    auto atlas = eng::SpriteAtlas::Load("Atlas/" + std::string(atlasName));
    return atlas ? atlas->Find(spriteName) : nullptr;
}
