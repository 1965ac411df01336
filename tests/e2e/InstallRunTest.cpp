// An installed copy of the resources, with the build's manifest: intact it plays; a missing or
// altered file is named in one line each and the run exits 3 before the saves are opened.
#include "RunFixture.h"

namespace {

using namespace e2e;

class InstallRunTest : public BinaryRun {
protected:
    void SetUp() override {
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
        fs::copy_file(QK_MANIFEST, res / "resources.manifest");
    }
    RunResult Play() { return Start("--headless --autoplay --levels 1 --seed 1 --resources '" + res.string() + "'"); }
    fs::path res = dir / "res";
};

TEST_F(InstallRunTest, AnIntactInstallationPlays) {
    const RunResult r = Play();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LinesStarting(r.out, "AUTOPLAY "), (std::vector<std::string>{"AUTOPLAY won=1 lost=0 levels=1 revives=0"}));
    EXPECT_EQ(LinesStarting(r.err, "[info] installation checked in ").size(), 1u) << r.err;
}

TEST_F(InstallRunTest, MissingAndAlteredFilesAreNamedAndTheSavesStayUntouched) {
    ASSERT_EQ(Play().exitCode, 0);
    const std::string saves = ReadAll(dir / "data" / "prefs.db");
    fs::remove(res / "Refjson/BoxPileData.txt");
    WriteAll(res / "refdata/formation.txt", ReadAll(res / "refdata/formation.txt") + "15\t1\t0\t0\n");
    const RunResult r = Play();
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(LinesStarting(r.err, "[error]"),
              (std::vector<std::string>{"[error] Damaged installation: Refjson/BoxPileData.txt is missing",
                                        "[error] Damaged installation: refdata/formation.txt has been altered"}));
    EXPECT_EQ(LinesStarting(r.err, "quiverkeep: the game's data is damaged").size(), 1u);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(ReadAll(dir / "data" / "prefs.db"), saves);
}

// Without its manifest an installation cannot say what it should hold: that is damage too, not a
// reason to skip the check.
TEST_F(InstallRunTest, AnInstallationWithoutItsManifestIsDamaged) {
    const fs::path installed = dir / "share" / "quiverkeep" / "resources";
    fs::create_directories(installed.parent_path());
    fs::rename(res, installed);
    fs::remove(installed / "resources.manifest");
    const RunResult r = Start("--headless --autoplay --levels 1 --seed 1 --resources '" + installed.string() + "'");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(LinesStarting(r.err, "[error]"),
              (std::vector<std::string>{"[error] Damaged installation: resources.manifest is missing"}));
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db"));
}

}  // namespace
