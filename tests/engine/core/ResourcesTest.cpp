// Resource look-up by path and kind: loaders, caching, missing files and paths that try to leave the root.
#include <gtest/gtest.h>

#include "TempResources.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using eng::ResourceKind;
using eng::Resources;

// A game-side asset type with its own loader, the way other folders add theirs.
struct LinesAsset {
    std::vector<std::string> lines;
};
// This specialisation must be declared before the first Load<LinesAsset>, or the compiler would
// already have used the general template there.
template <>
struct eng::ResourceLoader<LinesAsset> {
    static std::shared_ptr<LinesAsset> Load(const std::filesystem::path& file) {
        auto text = eng::ReadFileText(file);
        // A file that cannot be read gives null, which callers can tell apart from an asset with
        // no lines.
        if (!text) return nullptr;
        auto a = std::make_shared<LinesAsset>();
        std::string line;
        // A newline completes a line instead of separating two, so "a\nb\n" gives exactly a and b
        // with no empty third entry.
        for (char ch : *text) {
            if (ch == '\n') {
                a->lines.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        return a;
    }
};

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    TempResources res;
};

struct KindCase {
    ResourceKind kind;
    const char* file;
};

TEST_F(ResourcesTest, TheKindPicksTheFileAndOnePathMayServeSeveralKinds) {
    const KindCase cases[] = {{ResourceKind::Prefab, "Box/Box.prefab.json"},     {ResourceKind::Material, "Box/Box.mat.json"},
                              {ResourceKind::Clip, "Box/Box.anim.json"},         {ResourceKind::Controller, "Box/Box.controller.json"},
                              {ResourceKind::Atlas, "Box/Box.atlas.json"},       {ResourceKind::Scene, "Box/Box.scene.json"},
                              {ResourceKind::Settings, "Box/Box.json"}};
    // Each file holds its own name, so a load that picked the wrong suffix shows in the comparison
    // below.
    for (const KindCase& c : cases) res.Write(c.file, std::string(R"({"file": ")") + c.file + "\"}");
    res.Write("Box/Box.txt", "plain");
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The path and the asset type are the same in every round and only the kind differs. A
        // cache that left the kind out of its key would hand back the first asset each time.
        auto asset = Resources::Load<eng::JsonAsset>("Box/Box", c.kind);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->Data()["file"], c.file);
    }
    EXPECT_EQ(Resources::LoadText("Box/Box"), "plain");
    // Resolve only finds the file and does not decode it, so the content need not be real audio.
    res.Write("Sound/hit.ogg", "x");
    EXPECT_EQ(Resources::Resolve("Sound/hit", ResourceKind::Audio), res.Path() / "Sound/hit.ogg");
}

TEST_F(ResourcesTest, LoadsAreCachedPerTypeUntilTheCacheIsCleared) {
    res.Write("refdata/list.txt", "a\nb\n");
    auto first = Resources::Load<LinesAsset>("refdata/list", ResourceKind::Text);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lines, (std::vector<std::string>{"a", "b"}));
    res.Write("refdata/list.txt", "c\n");
    // This compares pointers: the very same asset comes back although the file on disk has
    // changed.
    EXPECT_EQ(Resources::Load<LinesAsset>("refdata/list", ResourceKind::Text), first);
    EXPECT_EQ(Resources::LoadText("refdata/list"), "c\n");  // another type: its own entry
    // Clearing drops the cache's own references; the asset held in first stays alive through its
    // shared_ptr.
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<LinesAsset>("refdata/list", ResourceKind::Text)->lines, (std::vector<std::string>{"c"}));
}

TEST_F(ResourcesTest, MissingFilesAreQuietAndBadJsonIsReported) {
    eng::LogCapture log;
    EXPECT_EQ(Resources::Load<eng::JsonAsset>("Prefab/None", ResourceKind::Prefab), nullptr);
    EXPECT_EQ(Resources::LoadText("refdata/none"), std::nullopt);
    // An empty path counts as a missing file, not as the root itself.
    EXPECT_EQ(Resources::LoadText(""), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
    // This file exists but does not parse. The caller gets null as for a missing file, and the
    // single log entry is what tells the two apart.
    res.Write("Refjson/Bad.json", "{ not json");
    EXPECT_EQ(Resources::Load<eng::JsonAsset>("Refjson/Bad", ResourceKind::Settings), nullptr);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Malformed JSON resource"));
}

TEST_F(ResourcesTest, PathsNeverLeaveTheRoot) {
    // Real files outside and inside the root, so only the rule can refuse them.
    res.Write("inner/secret.txt", "inside");
    std::filesystem::path outside = res.Path().parent_path() / (res.Path().filename().string() + "-outside.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lookups start.
    std::ofstream(outside) << "outside";
    const std::string name = res.Path().filename().string() + "-outside";
    // The first two both reach the file beside the root, one directly and one after first entering
    // inner. The absolute path under the root names a file that exists and is still refused: being
    // absolute is enough.
    for (const std::string& path : {"../" + name, "inner/../../" + name, std::string("inner/../secret"), (res.Path() / "inner/secret").string(),
                                    std::string("/etc/hostname")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Resolve(path, ResourceKind::Text), std::nullopt);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    }
    // The same file loads by its plain relative path, which shows that it was there to be found.
    EXPECT_EQ(Resources::LoadText("inner/secret"), "inside");
    // This file lies beside the root, not in it, so the test removes it itself.
    std::filesystem::remove(outside);
}

}  // namespace
