// Runs the built binary in a folder of its own and collects its exit code and output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/storage/SqlitePrefStore.h"

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

// Lines of `text` that start with `prefix`.
inline std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(text))
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// The JSON of every "STATE {json}" line, in order.
inline std::vector<nlohmann::json> States(const std::string& out) {
    std::vector<nlohmann::json> states;
    for (const std::string& l : LinesStarting(out, "STATE ")) states.push_back(nlohmann::json::parse(l.substr(6)));
    return states;
}

class BinaryRun : public ::testing::Test {
protected:
    BinaryRun() { fs::create_directories(dir / "data"); }

    // Every run gets its own save folder, so nothing touches the user's data. `wrapper` is shell
    // words before the binary: a `timeout` that signals it, limits such as "ulimit -f 16;".
    RunResult Start(const std::string& args, const std::string& wrapper = "") {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string cmd = wrapper + " '" + std::string(QK_BINARY) + "' " + args + " --data-dir '" + (dir / "data").string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int status = std::system(cmd.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }

    // A script file in the run's folder; returns its path, quoted for the command line.
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return "'" + p.string() + "'";
    }

    // A returning player: both tutorials stored at their last step, which the next start takes as done.
    void FinishTutorials() {
        eng::SqlitePrefStore store(dir / "data");
        store.SetString("Guide_NormalGuide_CUR_GUIDE", "Normal_Finish");
        store.SetString("Guide_BuildGuide_CUR_GUIDE", "Build_Finish");
    }

    TempDir dir{"e2e"};
};

}  // namespace e2e
