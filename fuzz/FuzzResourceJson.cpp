// The engine's JSON resources from outside text: prefabs (built into a scene with every game
// component), materials, animation clips, animator controllers and sprite atlases, each also
// through the boot's data check. The first byte picks the kind.
#include "FuzzSupport.h"
#include "data/assets/LocalAssetMgr.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/ResourceCheck.h"
#include "engine/core/Scene.h"
#include "engine/render/scene/Material.h"
#include "game/GameComponents.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    static eng::Engine* engine = [] {
        RegisterGameComponents();
        static eng::Engine e;
        return &e;
    }();
    const std::size_t pick = FuzzPick(data, size, 5);
    const std::string text = FuzzText(data, size);
    const eng::Json json = eng::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;  // malformed text is the JSON reader's, fuzzed elsewhere
    static const char* const KINDS[] = {".prefab.json", ".mat.json", ".anim.json", ".controller.json", ".atlas.json"};
    (void)eng::ResourceCheck::CheckDocument(json, KINDS[pick], eng::ResourceCheck::EngineFields());
    switch (pick) {
        case 0: {
            eng::GameObject* go = eng::Prefab::InstantiateNode(engine->scene(), json, nullptr);
            if (go) engine->scene().DestroyImmediate(go);
            break;
        }
        case 1: (void)eng::Material::FromJson(json, "fuzz"); break;
        case 2: (void)eng::AnimationClip::FromJson(json, "fuzz"); break;
        case 3: (void)eng::AnimatorController::FromJson(json, "fuzz"); break;
        default: {
            const std::filesystem::path& root = FuzzScratch();
            std::filesystem::create_directories(root / "Atlas");
            std::ofstream(root / "Atlas" / "Fuzz.atlas.json", std::ios::binary) << text;
            eng::Resources::SetRoot(root);
            eng::Resources::ClearCache();
            (void)LocalAssetMgr::Instance().Load_UISprite("Fuzz", "icon");
            break;
        }
    }
    return 0;
}
