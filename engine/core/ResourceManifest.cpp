#include "engine/core/ResourceManifest.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Sha256.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

bool IsHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Only plain relative paths below the root: a listed path must not point anywhere else.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const fs::path& part : fs::path(path))
        if (part == ".." || part == "." || part.empty()) return false;
    return true;
}

}  // namespace

std::vector<ResourceManifest::Entry> ResourceManifest::Parse(const std::string& text, std::vector<std::string>& problems) {
    std::vector<Entry> entries;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (line.empty()) continue;
        Entry e;
        const auto a = line.find(' ');
        const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
        bool ok = b != std::string::npos;
        if (ok) {
            e.sha256 = line.substr(0, a);
            const char* first = line.data() + a + 1;
            const char* last = line.data() + b;
            auto [p, ec] = std::from_chars(first, last, e.size);
            e.path = line.substr(b + 1);
            ok = IsHex64(e.sha256) && ec == std::errc() && p == last && first != last && IsSafeRelative(e.path);
        }
        if (!ok) {
            problems.push_back(std::string(FILE_NAME) + " line " + std::to_string(lineNo) + " cannot be read");
            continue;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> ResourceManifest::Check(const fs::path& root) {
    std::vector<std::string> problems;
    std::ifstream in(root / FILE_NAME, std::ios::binary);
    if (!in) return problems;  // a developer's tree: nothing to check against
    std::stringstream text;
    text << in.rdbuf();
    for (const Entry& e : Parse(text.str(), problems)) {
        const fs::path file = root / fs::path(e.path);
        std::error_code ec;
        const bool regular = fs::is_regular_file(file, ec);
        if (!regular) {
            problems.push_back(e.path + " is missing");
            continue;
        }
        // The size first: most damage changes it, and it costs no read.
        if (fs::file_size(file, ec) != e.size || ec || Sha256::OfFile(file) != e.sha256)
            problems.push_back(e.path + " has been altered");
    }
    return problems;
}

}  // namespace eng
