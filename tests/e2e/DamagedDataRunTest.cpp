// Damaged game data and bad level numbers: the run ends with one clear line (exit 3 for data, 2
// for a flag) instead of idling, and the player's progress is never lowered or inflated.
#include "RunFixture.h"

#include <functional>
#include <map>

namespace {

using namespace e2e;

std::string Head(const fs::path& file, std::size_t bytes) {
    std::string text = ReadAll(file);
    return text.substr(0, std::min(bytes, text.size()));
}

class DamagedDataRunTest : public BinaryRun {
protected:
    // A player two levels in, and a copy of the shipped data to damage.
    void SetUp() override {
        ASSERT_EQ(Start("--headless --quiet --autoplay --levels 2 --seed 1").exitCode, 0);
        // The run ends on the win window; any later start pays the reward it holds.
        ASSERT_EQ(Start("--headless --quiet --seconds 0.1").exitCode, 0);
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
    }
    // The player's progress: every stored key but the kit's clock, which counts real minutes.
    std::string Progress() {
        std::string kept;
        for (const std::string& line : Lines(Start("--dump-prefs").out))
            if (line.rfind("QVSDK_", 0) != 0 && line.rfind("COUNT_TEN_MINUTE", 0) != 0) kept += line + "\n";
        return kept;
    }
    std::string StoredLevel() {
        for (const std::string& line : LinesStarting(Start("--dump-prefs").out, "CUR_LEVEL\t")) return line;
        return {};
    }
    fs::path res = dir / "res";
};

TEST_F(DamagedDataRunTest, DamagedDataStopsTheRunWithOneLineAndCodeThree) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* line;  // the one error naming the damage
    };
    const Case cases[] = {
        {"truncated formation table",
         [](const fs::path& r) { WriteAll(r / "refdata/formation.txt", Head(r / "refdata/formation.txt", 150)); },
         "Table formation is damaged"},
        {"formation table cut in its rows",
         [](const fs::path& r) { WriteAll(r / "refdata/formation.txt", Head(r / "refdata/formation.txt", 200)); },
         "Table formation is damaged: rows"},
        {"box table of random bytes",
         [](const fs::path& r) {
             std::string noise;
             for (int i = 0; i < 600; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
             WriteAll(r / "refdata/box.txt", noise);
         },
         "Table box is damaged"},
        {"prefab with a JSON syntax error",
         [](const fs::path& r) {
             const fs::path p = r / "Prefab/Box/Box_Small.prefab.json";
             WriteAll(p, "{" + ReadAll(p));
         },
         "Damaged game data: Prefab/Box/Box_Small.prefab.json: cannot be read as JSON"},
        {"missing layout library", [](const fs::path& r) { fs::remove(r / "Refjson/BoxPileData.txt"); },
         "Damaged game data: Refjson/BoxPileData.txt is missing"},
        {"floor table with a price no design would use",
         [](const fs::path& r) { WriteAll(r / "refdata/floor.txt", ReadAll(r / "refdata/floor.txt") + "15\t1e300\t0.5\n"); },
         "Table floor is damaged: row 15 holds a number out of range"},
        {"formation of a billion soldiers",
         [](const fs::path& r) {
             std::string t = ReadAll(r / "refdata/formation.txt");
             t.replace(t.find("\n1\t5\t"), 5, "\n1\t1000000000\t");
             WriteAll(r / "refdata/formation.txt", t);
         },
         "Table formation is damaged: row 1 holds a number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(res);
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
        c.damage(res);
        const std::string before = Progress();
        // --seconds only bounds a run that would idle; a stop by the limit exits 0.
        const RunResult r = Start("--headless --autoplay --levels 1 --seconds 600 --seed 1 --resources '" + res.string() + "'");
        EXPECT_EQ(r.exitCode, 3) << r.err;
        int naming = 0;
        for (const std::string& l : LinesStarting(r.err, "[error]")) naming += l.find(c.line) != std::string::npos;
        EXPECT_EQ(naming, 1) << r.err;
        EXPECT_EQ(LinesStarting(r.err, "quiverkeep: the game's data is damaged").size(), 1u) << r.err;
        EXPECT_TRUE(LinesStarting(r.out, "LEVEL ").empty()) << r.out;
        EXPECT_EQ(Progress(), before);
    }
}

// Every file in the folder with its bytes: what "the saves are not touched" means.
std::map<std::string, std::string> Folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().lexically_relative(dir).string()] = ReadAll(e.path());
    return files;
}

// Each number in the document replaced by what `f` makes of it.
nlohmann::json MapNumbers(const nlohmann::json& j, const std::function<nlohmann::json(double)>& f) {
    if (j.is_number()) return f(j.get<double>());
    nlohmann::json out = j;
    if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = MapNumbers(j[i], f);
    else if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = MapNumbers(it.value(), f);
    return out;
}

// The screens, the camera, the level's prefabs and the animator controllers, damaged each way a
// file can be: the boot names the file in one line and exits 3 before the saves are opened,
// instead of hanging without a screen or playing a level that can never be finished.
TEST_F(DamagedDataRunTest, EveryDamagedGameFileStopsTheBootBeforeTheSaves) {
    const char* files[] = {
        "ui/Win_MainWindow.prefab.json", "ui/Win_WinWindow.prefab.json", "ui/Prefab/UIRoot.prefab.json",
        "Prefab/Camera/CameraMgr.prefab.json", "Prefab/Box/Box_Small.prefab.json", "Prefab/Enemy/Unit/M1.prefab.json",
        "Prefab/Enemy/Unit/Soldier.prefab.json", "Prefab/Enemy/Formation/Formation_1.prefab.json",
        "Prefab/Build/Castle.prefab.json", "Prefab/Game/Game.prefab.json", "Prefab/Game/Vacancies.prefab.json",
        "Prefab/Item/Arrow.prefab.json", "Anim/Archer.controller.json", "ui/Anim/Confetti.controller.json",
    };
    using Damage = std::function<void(const fs::path&)>;
    auto numbers = [](std::function<nlohmann::json(double)> f) -> Damage {
        return [f](const fs::path& p) { WriteAll(p, MapNumbers(nlohmann::json::parse(ReadAll(p)), f).dump(1)); };
    };
    const std::pair<const char*, Damage> modes[] = {
        {"truncated", [](const fs::path& p) { WriteAll(p, Head(p, std::filesystem::file_size(p) / 2)); }},
        {"numbers as texts", numbers([](double v) { return nlohmann::json(std::to_string(v)); })},
        {"huge numbers", numbers([](double v) { return nlohmann::json(v * 1e12 + 1e12); })},
        {"huge negative numbers", numbers([](double v) { return nlohmann::json(-1e12 - v); })},
        {"missing", [](const fs::path& p) { fs::remove(p); }},
    };
    const std::map<std::string, std::string> saves = Folder(dir / "data");
    for (const char* file : files) {
        const std::string shipped = ReadAll(res / file);
        for (const auto& [mode, damage] : modes) {
            SCOPED_TRACE(std::string(file) + ", " + mode);
            damage(res / file);
            const RunResult r = Start("--headless --autoplay --levels 1 --seconds 600 --seed 1 --resources '" + res.string() + "'");
            WriteAll(res / file, shipped);
            EXPECT_EQ(r.exitCode, 3) << r.err;
            int naming = 0;
            for (const std::string& l : LinesStarting(r.err, "[error] Damaged game data: ")) naming += l.find(file) != std::string::npos;
            EXPECT_EQ(naming, 1) << r.err;
            EXPECT_EQ(LinesStarting(r.err, "quiverkeep: the game's data is damaged").size(), 1u) << r.err;
            EXPECT_TRUE(LinesStarting(r.out, "LEVEL ").empty()) << r.out;
            EXPECT_EQ(Folder(dir / "data"), saves);
        }
    }
}

// Values that parse and have the right type but that no level can be played with.
TEST_F(DamagedDataRunTest, PrefabValuesOutOfRangeAreDamagedData) {
    struct Case {
        const char* file;
        const char* what;
        std::function<void(nlohmann::json&)> damage;
    };
    // The first component of `type` in the prefab, depth first.
    std::function<nlohmann::json*(nlohmann::json&, const std::string&)> find = [&find](nlohmann::json& node, const std::string& type) {
        if (node.contains("components"))
            for (nlohmann::json& c : node["components"])
                if (c.value("type", "") == type) return &c;
        if (node.contains("children"))
            for (nlohmann::json& child : node["children"])
                if (nlohmann::json* found = find(child, type)) return found;
        return static_cast<nlohmann::json*>(nullptr);
    };
    auto component = [&find](nlohmann::json& root, const std::string& type) -> nlohmann::json& {
        nlohmann::json* c = find(root, type);
        if (!c) throw std::runtime_error("no " + type + " in the shipped prefab");
        return *c;
    };
    const Case cases[] = {
        {"Prefab/Box/Box_Small.prefab.json", "a crate's collider of negative size",
         [&](nlohmann::json& j) { component(j, "BoxCollider")["size"] = {-1.0, -0.5, -1.0}; }},
        {"Prefab/Enemy/Unit/M1.prefab.json", "a soldier walking backwards",
         [&](nlohmann::json& j) { component(j, "NavAgent")["speed"] = -1.2; }},
        {"Prefab/Game/Game.prefab.json", "a camera without a view",
         [&](nlohmann::json& j) { component(j, "Camera")["fieldOfView"] = 0; }},
        {"Prefab/Game/Game.prefab.json", "a child list that is a text", [](nlohmann::json& j) { j["children"] = "none"; }},
        {"ui/Win_WinWindow.prefab.json", "a window group out of range",
         [&](nlohmann::json& j) { component(j, "WindowInfo")["group"] = 2147483647; }},
        {"Anim/Archer.controller.json", "a shot whose arrow event names nothing",
         [](nlohmann::json& j) { j["states"][1]["clip"]["events"][0]["function"] = 5; }},
        {"Anim/Archer.controller.json", "a transition to a state that does not exist",
         [](nlohmann::json& j) { j["transitions"][0]["to"] = "Shooting"; }},
    };
    const std::map<std::string, std::string> saves = Folder(dir / "data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shipped = ReadAll(res / c.file);
        nlohmann::json j = nlohmann::json::parse(shipped);
        c.damage(j);
        WriteAll(res / c.file, j.dump(1));
        const RunResult r = Start("--headless --autoplay --levels 1 --seconds 600 --seed 1 --resources '" + res.string() + "'");
        WriteAll(res / c.file, shipped);
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_EQ(LinesStarting(r.err, std::string("[error] Damaged game data: ") + c.file).size(), 1u) << r.err;
        EXPECT_EQ(Folder(dir / "data"), saves);
    }
}

TEST_F(DamagedDataRunTest, LevelFlagNeverLowersOrInflatesTheStoredLevel) {
    struct Case {
        const char* args;
        int exitCode;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"--level 2147483647", 2, "CUR_LEVEL\tint\t3"},
        {"--level 999999", 2, "CUR_LEVEL\tint\t3"},
        {"--level 1 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t3"},  // a replay keeps the progress
        {"--level 3 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t4"},  // the stored level itself
        {"--level 9 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t10"}, // what a win of 9 earns
    };
    ASSERT_EQ(StoredLevel(), "CUR_LEVEL\tint\t3");
    for (const Case& c : cases) {
        const RunResult r = Start(std::string(c.args) + " --headless --quiet --seconds 400 --seed 1");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << r.err;
        if (c.exitCode == 2) {
            EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        }
        EXPECT_EQ(StoredLevel(), c.storedAfter) << c.args;
    }
}

}  // namespace
