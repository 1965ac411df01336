// Every asset loader: its folder, its kind, and its message when the asset is missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WavBytes.h"
#include "DataFixture.h"
#include "data/assets/LocalAssetMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"

namespace {

LocalAssetMgr& Assets() { return LocalAssetMgr::Instance(); }

// The loaders return different types, an optional or a pointer, so each case wraps its call into a
// bool and one test body serves them all.
struct LoaderCase {
    const char* name;
    std::string file;  // where the asset lives below the resource root
    std::string content;
    std::function<bool()> load;  // true when an asset came back
    std::string missing;         // the error logged when it is not there
};

// The file names carry the extension of their kind, while the messages give the path without it.
// Messages are compared exactly, including those that name another loader: Prefab and Avatar both
// report Load_UIPrefab. The lambdas run only inside the test, so building this table loads
// nothing.
const LoaderCase LOADER_CASES[] = {
    {"RefJson", "Refjson/BoxPileData.txt", "{}", [] { return Assets().Load_RefJson("BoxPileData").has_value(); },
     "Failed Load_RefJson from Refjson/BoxPileData"},
    {"UI", "ui/Win_MainWindow.prefab.json", "{}", [] { return Assets().Load_UI("MainWindow") != nullptr; },
     "Failed UIPrb_Local from ui/Win_MainWindow"},
    {"UIPrefab", "ui/Prefab/WindowMask.prefab.json", "{}", [] { return Assets().Load_UIPrefab("WindowMask") != nullptr; },
     "Failed Load_UIPrefab from ui/Prefab/WindowMask"},
    {"Prefab", "Prefab/Box/Box_Small.prefab.json", "{}", [] { return Assets().Load_Prefab("Box/Box_Small") != nullptr; },
     "Failed Load_UIPrefab from Prefab/Box/Box_Small"},
    {"Material", "Material/Arrow box_UP.mat.json", "{}",
     [] { return Assets().Load_Material("Arrow box_UP") != nullptr; }, "Failed Load_Material from Material/Arrow box_UP"},
    {"Music", "Sound/Shoot.wav", audiotest::Text(audiotest::Wav({})), [] { return Assets().Load_Music("Shoot") != nullptr; },
     "Failed Load_Music from Sound/Shoot"},
    {"Avatar", "Atlas/Avatar/Knight.prefab.json", "{}", [] { return Assets().Load_Avatar("Knight") != nullptr; },
     "Failed Load_UIPrefab from Atlas/Avatar/Knight"},
    {"Anim", "Atlas/Anim/Coin.prefab.json", "{}", [] { return Assets().Load_Anim("Coin") != nullptr; },
     "Failed Load_Anim from Atlas/Anim/Coin"},
    {"Asset", "SDKBundle/Settings.json", "{}",
     [] { return Assets().Load_Asset<eng::JsonAsset>("SDKBundle", "Settings", eng::ResourceKind::Settings) != nullptr; },
     "Failed Load_Asset from SDKBundle/Settings"},
};

class AssetLoaderTest : public DataFixture, public ::testing::WithParamInterface<LoaderCase> {};

// The miss comes first on purpose: the same call must succeed once the file is there, which also
// shows that a failed load does not stick after WriteResource has emptied the cache.
TEST_P(AssetLoaderTest, LoadsFromItsFolderAndNamesThePathWhenMissing) {
    const LoaderCase& c = GetParam();
    EXPECT_FALSE(c.load());
    // Equality rather than a search, so a second error for the same miss would fail the test as
    // well.
    EXPECT_EQ(Errors(), c.missing + "\n");

    log.Clear();
    WriteResource(c.file, c.content);
    EXPECT_TRUE(c.load());
    EXPECT_EQ(Errors(), "");
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Loaders, AssetLoaderTest, ::testing::ValuesIn(LOADER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class AssetKindTest : public DataFixture {};

TEST_F(AssetKindTest, AnAssetOfAnotherKindIsMissing) {
    // The path matches up to the extension, but a .txt file is a text and the window loader asks
    // for a prefab, so it reports the same error as for no file at all.
    WriteResource("ui/Win_MainWindow.txt", "not a window");
    EXPECT_FALSE(Assets().Load_UI("MainWindow"));
    EXPECT_EQ(Errors(), "Failed UIPrb_Local from ui/Win_MainWindow\n");
}

// The callback runs exactly once whether or not the table exists, and gets null when it does not.
// A caller that waits for it is therefore never left hanging.
TEST_F(AssetKindTest, TableTextReachesItsCallbackBeforeTheCallReturns) {
    int calls = 0;
    bool gotNone = false;
    Assets().Load_RefData("box", [&](const TextResource* text) {
        ++calls;
        gotNone = text == nullptr;
    });
    // Checked straight after the call, with no frame run in between. The callbacks capture locals
    // by reference, which relies on this.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNone);
    EXPECT_EQ(Errors(), "Failed Load_RefData from refdata/box\n");

    WriteResource("refdata/box.txt", "crates\nIndex\n1\n");
    std::string name, text;
    Assets().Load_RefData("box", [&](const TextResource* t) {
        // A failed ASSERT leaves only the lambda, not the test; name and text would then stay
        // empty and fail the checks below.
        ASSERT_TRUE(t);
        name = t->name;
        text = t->text();
    });
    EXPECT_EQ(name, "box");
    EXPECT_EQ(text, "crates\nIndex\n1\n");
}

// Two different misses are told apart: an atlas that cannot be found, and a sprite that a found
// atlas does not contain.
TEST_F(AssetKindTest, SpritesComeFromTheirAtlasByName) {
    EXPECT_FALSE(Assets().Load_UISprite("Icons", "coin"));
    EXPECT_EQ(Errors(), "Load_UISprite: spriteAtlas = Icons, failed!\n");

    // An atlas may list its sprites as an object keyed by name, as here, or as an array whose
    // entries carry a name field, as in the next one. Both must be found by name.
    WriteResource("Atlas/Icons.atlas.json", R"({"texture":"Icons.png","sprites":{"coin":{"x":0,"y":0,"w":32,"h":32}}})");
    WriteResource("Atlas/Faces.atlas.json", R"({"texture":"Faces.png","sprites":[{"name":"smile","x":8}]})");
    log.Clear();
    auto coin = Assets().Load_UISprite("Icons", "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->data->value("w", 0), 32);
    auto smile = Assets().Load_UISprite("Faces", "smile");
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->data->value("x", 0), 8);
    EXPECT_EQ(Errors(), "");

    // Icons now exists, so the error names the sprite and no longer the atlas.
    EXPECT_FALSE(Assets().Load_UISprite("Icons", "gem"));
    EXPECT_EQ(Errors(), "Load_UISprite: sprite = gem, failed!\n");
}

TEST_F(AssetKindTest, SceneLoadsAreAnnouncedAsWarnings) {
    eng::Engine engine;
    EXPECT_FALSE(Assets().Load_Scene("Nowhere"));
    // The announcement is a warning and appears even though the scene does not exist and the load
    // returns false.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Load_Scene : Nowhere"));
}

TEST_F(AssetKindTest, SavedJsonTextsLoadThroughTheAssetLayer) {
    // With true as the second argument the text is fetched through Load_RefJson, as the error
    // shows; a missing one gives an empty result.
    EXPECT_FALSE(LocalSave::LoadJson<eng::Json>("BoxPileData", true));
    EXPECT_EQ(Errors(), "Failed Load_RefJson from Refjson/BoxPileData\n");
}

}  // namespace
