// Fails when a library includes a header of a library it does not link, such as a layer above it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The libraries and what each links directly, as the build declares them (one line each:
// folder, target, comma-separated links); links are transitive.
struct Library {
    std::string folder;
    std::string target;
    std::vector<std::string> links;
};

std::vector<Library> LoadLibraries() {
    std::vector<Library> libs;
    // If the table cannot be opened, the loop ends at once and the list stays empty; the table
    // test further down turns that into a failure.
    std::ifstream in(QK_LAYERS_FILE);
    std::string folder, target, links;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        // Blank lines and lines with a single word are skipped.
        if (!(fields >> folder >> target)) continue;
        Library lib{folder, target, {}};
        // A library without links has no third field, and a read at the end of the line leaves the
        // string as it was. Without the clear it would inherit the links of the row before.
        links.clear();
        fields >> links;
        std::istringstream each(links);
        for (std::string t; std::getline(each, t, ',');)
            if (!t.empty()) lib.links.push_back(t);
        libs.push_back(std::move(lib));
    }
    return libs;
}

// Filled during static initialisation, so the rows exist before the parameterized tests are
// generated from them. It never changes afterwards, which keeps the pointers returned by ByTarget
// valid.
const std::vector<Library> LIBRARIES = LoadLibraries();

// GoogleTest finds this by argument type and prints the target name instead of the raw bytes of
// the structure.
void PrintTo(const Library& lib, std::ostream* os) { *os << lib.target; }

const fs::path ROOT = QK_SOURCE_DIR;

const Library* ByTarget(const std::string& target) {
    // A linear search over the table; an unknown target gives null, which callers must check.
    auto it = std::find_if(LIBRARIES.begin(), LIBRARIES.end(), [&](const Library& l) { return l.target == target; });
    return it == LIBRARIES.end() ? nullptr : &*it;
}

// The folders a library may include from: its own and everything it links, directly or not.
std::set<std::string> AllowedFolders(const Library& lib) {
    // Walks the links with a list of libraries still to visit. If A links B and B links C, the
    // result for A is the folders of A, B and C.
    std::set<std::string> seen{lib.folder};
    std::vector<const Library*> todo{&lib};
    while (!todo.empty()) {
        const Library* l = todo.back();
        todo.pop_back();
        for (const std::string& t : l->links) {
            const Library* dep = ByTarget(t);
            // The insert succeeds only the first time a folder is seen, so shared links are
            // followed once and a cycle cannot keep the loop going. Unknown targets are passed
            // over here and reported by the table test.
            if (dep && seen.insert(dep->folder).second) todo.push_back(dep);
        }
    }
    return seen;
}

struct Include {
    std::string path;
    bool quoted;
    bool operator==(const Include&) const = default;
};

// `#include "x"` or `#include <x>` at the start of a line; commented-out lines do not count.
std::optional<Include> ParseInclude(const std::string& line) {
    // The pattern is anchored to the start of the line, so nothing but blanks may precede the hash
    // sign. The first group holds the opening quote or angle bracket and the second the path.
    // Static, so that it is compiled once and not for every line read.
    static const std::regex RE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, RE)) return std::nullopt;
    return Include{m[2].str(), m[1].str() == "\""};
}

// The library folder a source file lies in ("engine/core", "src/frame", "app"), or its top folder.
std::string FolderOf(const fs::path& file) {
    // Works on the text of the path alone, so the file need not exist.
    const fs::path rel = file.lexically_relative(ROOT);
    auto it = rel.begin();
    if (it == rel.end()) return "";
    const std::string top = it->string();
    // Only engine and src are split into libraries by their second level, so
    // src/frame/bus/TypedBus.h gives src/frame. The step to the second part is taken only when the
    // first matches.
    if ((top == "engine" || top == "src") && ++it != rel.end()) return top + "/" + it->string();
    return top;
}

// Where the compiler finds the header: beside the includer (quoted only), then the two include roots.
std::optional<fs::path> Resolve(const fs::path& includer, const Include& inc) {
    // Searched in order and the first existing file wins, so a header beside the includer hides
    // one of the same name under the roots.
    std::vector<fs::path> bases;
    if (inc.quoted) bases.push_back(includer.parent_path());
    bases.push_back(ROOT);
    bases.push_back(ROOT / "src");
    for (const fs::path& base : bases) {
        // Folding the dots matters for the answer: src/battle/../frame/EMath.h becomes
        // src/frame/EMath.h, which FolderOf then counts as frame and not as battle.
        const fs::path p = (base / inc.path).lexically_normal();
        if (fs::is_regular_file(p)) return p;
    }
    return std::nullopt;  // a system or third-party header
}

// Reads each source file below the library's folder line by line, finds the folder its includes
// lead to and describes those outside the allowed set. An empty result means that the library
// keeps to its links.
std::vector<std::string> BackEdges(const Library& lib) {
    const std::set<std::string> allowed = AllowedFolders(lib);
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(ROOT / lib.folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl")) continue;
        std::ifstream in(entry.path());
        std::string line;
        // Lines are counted from 1, also those without an include, so the number matches what an
        // editor shows.
        for (int n = 1; std::getline(in, line); ++n) {
            const std::optional<Include> inc = ParseInclude(line);
            if (!inc) continue;
            const std::optional<fs::path> header = Resolve(entry.path(), *inc);
            // A header found neither beside the file nor under the roots belongs to no library
            // here and is not judged.
            if (!header) continue;
            const std::string folder = FolderOf(*header);
            if (!allowed.contains(folder))
                found.push_back(entry.path().lexically_relative(ROOT).string() + ":" + std::to_string(n) + " includes " +
                                inc->path + " from " + folder);
        }
    }
    return found;
}

class Layering : public ::testing::TestWithParam<Library> {};

TEST_P(Layering, IncludesOnlyItselfAndWhatItLinks) {
    // The matcher prints the whole list when it fails, so one run names every offending include of
    // the library.
    EXPECT_THAT(BackEdges(GetParam()), ::testing::IsEmpty());
}

// One test for each row, named after its target, so targets must be unique and usable as test
// names. An empty table would produce no such tests at all.
INSTANTIATE_TEST_SUITE_P(Libraries, Layering, ::testing::ValuesIn(LIBRARIES),
                         [](const ::testing::TestParamInfo<Library>& info) { return info.param.target; });

TEST(LayeringTable, EveryLibraryFolderHasARowAndEveryLinkIsKnown) {
    // Stops here when nothing was read, because the checks below would otherwise pass or fail for
    // the wrong reason.
    ASSERT_FALSE(LIBRARIES.empty()) << "no libraries read from " << QK_LAYERS_FILE;
    for (const char* parent : {"engine", "src"}) {
        for (const auto& entry : fs::directory_iterator(ROOT / parent)) {
            // A folder counts as a library only if it has a build file of its own.
            if (!fs::exists(entry.path() / "CMakeLists.txt")) continue;
            const std::string folder = FolderOf(entry.path() / "CMakeLists.txt");
            EXPECT_TRUE(std::any_of(LIBRARIES.begin(), LIBRARIES.end(), [&](const Library& l) { return l.folder == folder; }))
                << folder << " builds no library the build recorded";
        }
    }
    // AllowedFolders skips a link it cannot find, which would quietly narrow what a library may
    // include. This check makes a misspelt target visible.
    for (const Library& lib : LIBRARIES)
        for (const std::string& t : lib.links) EXPECT_NE(ByTarget(t), nullptr) << lib.target << " links unknown " << t;
}

TEST(LayeringTable, EngineNeverReachesTheGame) {
    // Checks the table rather than the sources. If an engine library were declared to link a game
    // library, the include test would accept such includes, since it goes by the declared links.
    for (const Library& lib : LIBRARIES) {
        if (!lib.folder.starts_with("engine/")) continue;
        for (const std::string& folder : AllowedFolders(lib)) EXPECT_TRUE(folder.starts_with("engine/")) << lib.target;
    }
}

TEST(IncludeLines, OnlyRealDirectivesCount) {
    // Covers both delimiters, blanks around the hash sign and no blank before the quote. The
    // commented line and the one inside a string literal are refused because other text comes
    // before the hash sign.
    const std::pair<const char*, std::optional<Include>> cases[] = {
        {R"(#include "frame/Send.h")", Include{"frame/Send.h", true}},
        {R"(  #  include <glm/glm.hpp>  // maths)", Include{"glm/glm.hpp", false}},
        {R"(#include"Local.h")", Include{"Local.h", true}},
        {R"(// #include "puzzle/Level.h")", std::nullopt},
        {R"(const char* s = "#include \"x.h\"";)", std::nullopt},
        {R"(#define INCLUDE_ME 1)", std::nullopt},
    };
    // Compares the optionals as a whole, so path, kind of quotes and absence are all checked at
    // once.
    for (const auto& [line, want] : cases) EXPECT_EQ(ParseInclude(line), want) << line;
}

TEST(IncludeLines, HeadersResolveToTheFolderTheCompilerWouldUse) {
    // Any.cpp need not exist: only its folder is used. The headers below must be real files, since
    // Resolve looks them up on disk.
    const fs::path battle = ROOT / "src" / "battle" / "Any.cpp", frame = ROOT / "src" / "frame" / "Any.cpp";
    const std::tuple<fs::path, Include, std::string> cases[] = {
        {battle, {"frame/EMath.h", true}, "src/frame"},         // through the src include root
        {battle, {"engine/core/Log.h", true}, "engine/core"},  // through the project root
        {battle, {"frame/EMath.h", false}, "src/frame"},        // angle brackets search the roots too
        {frame, {"EMath.h", true}, "src/frame"},                // beside the includer
        {battle, {"../frame/EMath.h", true}, "src/frame"},      // a relative climb lands in the other library
    };
    for (const auto& [includer, inc, folder] : cases) {
        const std::optional<fs::path> p = Resolve(includer, inc);
        // Ends the test before an empty result is dereferenced.
        ASSERT_TRUE(p.has_value()) << inc.path;
        EXPECT_EQ(FolderOf(*p), folder) << inc.path;
    }
    // Standard headers lie under neither root, so they resolve to nothing and BackEdges passes
    // over them.
    EXPECT_FALSE(Resolve(battle, {"vector", false}).has_value());
    EXPECT_FALSE(Resolve(frame, {"EMath.h", false}).has_value()) << "angle brackets never look beside the file";
}

}  // namespace
