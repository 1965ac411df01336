/*
 * Prepares what a puzzle test reads from outside: resource files, stored preferences and the
 * random seed. SetUp loads the tables but starts no manager, which leaves a test room to replace
 * the layout library before it calls InitManagers. That call also sets managersUp, and TearDown
 * clears the managers only when it is set.
 */
#include "PuzzleFixture.h"

#include "data/tables/RefDataMgr.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"

void PuzzleFixture::SetUp() {
    root.CopyShipped(QK_RESOURCES_DIR, "refdata");
    root.CopyShipped(QK_RESOURCES_DIR, "Refjson/BoxPileData.txt");
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    // A fixed seed makes random picks repeat from run to run.
    eng::Random::Seed(7);
    RefDataMgr::Instance().LoadAllNow();
}

void PuzzleFixture::TearDown() {
    if (managersUp) {
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
}

void PuzzleFixture::WriteLibraryText(const std::string& text) {
    root.Write("Refjson/BoxPileData.txt", text);
    // The cache is emptied so that a library text loaded earlier is not served in place of the new
    // one.
    eng::Resources::ClearCache();
}

void PuzzleFixture::WriteLibrary(const LayerTypeData& library) { WriteLibraryText(ToJsonText(library)); }

void PuzzleFixture::InitManagers() {
    // Levels come up before play, and TearDown clears them in the reverse order.
    LevelMgr::Instance().Init();
    GameMgr::Instance().Init();
    managersUp = true;
}

LayerTypeData PuzzleFixture::MakeLibrary(int slots, int alternatives, int specialPiles) {
    LayerTypeData lib;
    for (int s = 0; s < slots; ++s) {
        std::vector<BoxLayer> alts;
        for (int a = 0; a < alternatives; ++a) {
            BoxLayer layer;
            // Slot s has s + 1 crates, so a layer's slot can be read off its size.
            for (int b = 0; b <= s; ++b) {
                BoxData box;
                box.BoxType = static_cast<BoxType>(b % 3);
                box.Pos = SerializableVector3(0.42f * b, 0.f, 0.42f * a);
                layer.push_back(box);
            }
            alts.push_back(layer);
        }
        lib.NormalBasketLayerTypeList.push_back(alts);
    }
    for (int p = 0; p < specialPiles; ++p) {
        std::vector<BoxLayer> pile;
        // Piles cycle through 2, 3 and 4 layers. Pile 2, for example, has layers of 2, 3, 4 and 5
        // crates, each 0.24 above the one before.
        for (int k = 0; k <= p % 3 + 1; ++k) {
            BoxLayer layer;
            for (int b = 0; b < 2 + k; ++b) {
                BoxData box;
                box.BoxType = BoxType::Small;
                box.Pos = SerializableVector3(0.42f * b, 0.24f * k, 0.f);
                layer.push_back(box);
            }
            pile.push_back(layer);
        }
        lib.SpecialBasketLayerTypeList.push_back(pile);
    }
    return lib;
}
