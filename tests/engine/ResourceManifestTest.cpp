// The installation check: SHA-256 against known digests, and a manifest that finds missing,
// altered and unlisted files, refuses paths that leave the root, and is absent in a source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TempDir.h"
#include "engine/core/ResourceManifest.h"
#include "engine/core/Sha256.h"

namespace {

using eng::ResourceManifest;
using eng::Sha256;

// Padding adds a 1-bit and an 8-byte length, so up to 55 bytes fit in a single 64-byte block. The
// empty and 3-byte inputs stay inside one block, while the million bytes fill 15625 blocks
// exactly, so their padding makes up a block of its own.
TEST(Sha256Test, MatchesKnownDigestsAcrossBlockEdges) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: padding needs a new block
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The byte count is printed on failure instead of the input, which could be a million
    // characters long.
    for (const auto& [bytes, digest] : cases) EXPECT_EQ(Sha256::Of(bytes), digest) << bytes.size();
    // Fed in uneven pieces, the same digest.
    Sha256 h;
    const std::string text(1000, 'q');
    // The comma steps run left to right, so `at` moves by the piece just fed before the next size
    // is worked out. Sizes go 1, 4, 13, 40, 24, 73 and so on: the remainder plus one stays within
    // 1 to 97, so the loop cannot stall, and pieces both shorter and longer than a block occur.
    // The min cuts the last piece to what is left.
    for (std::size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 97 + 1)
        h.Update(text.data() + at, std::min(step, text.size() - at));
    EXPECT_EQ(h.HexDigest(), Sha256::Of(text));
}

class ResourceManifestTest : public ::testing::Test {
protected:
    // Builds a manifest line: digest, byte count and path, separated by single spaces. The digest
    // and size come from the bytes passed in, not from a file on disk.
    std::string Line(const std::string& path, const std::string& bytes) {
        return Sha256::Of(bytes) + " " + std::to_string(bytes.size()) + " " + path + "\n";
    }
    // Describes the two files that the damage test writes into its root, with the same contents.
    std::string Intact() { return Line("refdata/box.txt", "box table") + Line("Prefab/Box/Box_Small.prefab.json", "{}"); }
    TempDir dir{"manifest"};
};

TEST_F(ResourceManifestTest, ASourceTreeWithoutAManifestIsNotChecked) {
    EXPECT_TRUE(ResourceManifest::Check(dir.Path()).empty());
}

TEST_F(ResourceManifestTest, NamesEachMissingOrAlteredFile) {
    struct Case {
        const char* what;
        std::string manifest;
        std::function<void(TempDir&)> damage;
        std::vector<std::string> problems;
    };
    // Expected problems follow the order of the manifest lines. "box tablE" keeps the 9 bytes of
    // "box table", so the digest has to tell them apart, and a folder in a file's place counts as
    // missing. The five damaged lines have, in turn, a digest that is not hex, a path through the
    // parent, an absolute path, a negative size and no path. The intact lines after them are still
    // read and add no problem.
    const Case cases[] = {
        {"intact, with a file it does not list", Intact(), [](TempDir& d) { d.Write("extra.txt", "x"); }, {}},
        {"missing", Intact(), [](TempDir& d) { std::filesystem::remove(d / "refdata/box.txt"); },
         {"refdata/box.txt is missing"}},
        {"same size, other bytes", Intact(), [](TempDir& d) { d.Write("refdata/box.txt", "box tablE"); },
         {"refdata/box.txt has been altered"}},
        {"truncated and replaced by a folder", Intact(),
         [](TempDir& d) {
             d.Write("refdata/box.txt", "box");
             std::filesystem::remove(d / "Prefab/Box/Box_Small.prefab.json");
             std::filesystem::create_directories(d / "Prefab/Box/Box_Small.prefab.json");
         },
         {"refdata/box.txt has been altered", "Prefab/Box/Box_Small.prefab.json is missing"}},
        {"damaged manifest lines",
         "zz 9 refdata/box.txt\n" + Sha256::Of("") + " 0 ../outside.txt\n" + Sha256::Of("") + " 0 /etc/passwd\n" +
             Sha256::Of("") + " -1 a.txt\n" + Sha256::Of("") + " 0\n" + Intact(),
         [](TempDir&) {},
         {"resources.manifest line 1 cannot be read", "resources.manifest line 2 cannot be read",
          "resources.manifest line 3 cannot be read", "resources.manifest line 4 cannot be read",
          "resources.manifest line 5 cannot be read"}},
    };
    for (const Case& c : cases) {
        // A new root for each case keeps one case's damage out of the next. The damage comes after
        // the manifest is written, so the files then differ from what it describes.
        TempDir root{"manifest-case"};
        root.Write("refdata/box.txt", "box table");
        root.Write("Prefab/Box/Box_Small.prefab.json", "{}");
        root.Write(ResourceManifest::FILE_NAME, c.manifest);
        c.damage(root);
        EXPECT_EQ(ResourceManifest::Check(root.Path()), c.problems) << c.what;
    }
}

}  // namespace
