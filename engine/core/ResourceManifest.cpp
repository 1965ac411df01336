/*
 * Compares a resource tree with a text manifest of hashes, sizes and paths. Parse turns the text
 * into entries and reports lines it cannot use; Check and Missing both build on it. Check reads
 * the manifest inside the tree and compares existence, size and hash on up to four threads, while
 * Missing takes a manifest from elsewhere and tests existence only.
 */
#include "engine/core/ResourceManifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/Sha256.h"
#include "engine/core/Threads.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// Upper-case digits are refused, as Check later compares the hash as plain text.
bool IsHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Only plain relative paths below the root: a listed path must not point anywhere else.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // A trailing "/" produces an empty last part, so "dir/" is refused along with "." and "..".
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
        // Only the first two spaces separate fields; the rest of the line is the path, which may
        // contain spaces itself.
        const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
        bool ok = b != std::string::npos;
        if (ok) {
            e.sha256 = line.substr(0, a);
            const char* first = line.data() + a + 1;
            const char* last = line.data() + b;
            auto [p, ec] = std::from_chars(first, last, e.size);
            e.path = line.substr(b + 1);
            // Requiring p to reach last refuses a size with trailing characters, such as "12x",
            // where from_chars stops early without an error.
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
    const std::vector<Entry> entries = Parse(text.str(), problems);
    std::vector<std::string> found(entries.size());  // per entry, so the order stays the manifest's
    auto checkFrom = [&](std::size_t first, std::size_t step) {
        // Each worker takes every step-th entry, so no two write the same slot: with four workers,
        // worker 1 handles 1, 5, 9 and so on.
        for (std::size_t i = first; i < entries.size(); i += step) {
            const Entry& e = entries[i];
            const fs::path file = root / fs::path(e.path);
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) {
                found[i] = e.path + " is missing";
                continue;
            }
            // The size first: most damage changes it, and it costs no read.
            if (fs::file_size(file, ec) != e.size || ec || Sha256::OfFile(file) != e.sha256)
                found[i] = e.path + " has been altered";
        }
    };
    // Hashing on a few threads keeps the boot's cost to a few milliseconds.
    const std::size_t workers = std::clamp<std::size_t>(UsableThreads(), 1, 4);
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(checkFrom, w, workers);
    checkFrom(0, workers);
    // All workers must end before found is read, since they write to it by reference.
    for (std::thread& t : threads) t.join();
    for (std::string& line : found)
        if (!line.empty()) problems.push_back(std::move(line));
    return problems;
}

std::vector<std::string> ResourceManifest::Missing(const fs::path& root, const fs::path& manifest) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    // Unreadable lines are collected only because Parse needs a place for them; they are not
    // returned.
    std::vector<std::string> unreadable, missing;
    for (const Entry& e : Parse(text.str(), unreadable)) {
        std::error_code ec;
        if (!fs::is_regular_file(root / fs::path(e.path), ec)) missing.push_back(e.path + " is missing");
    }
    return missing;
}

}  // namespace eng
