// The list of shipped resource files (path, size, SHA-256) made at build time, and the boot check
// that finds a missing or altered file before play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class ResourceManifest {
public:
    // Lives in the resources root of an installation; a source tree has none.
    static constexpr const char* FILE_NAME = "resources.manifest";

    struct Entry {
        std::string path;  // relative to the resources root, '/'-separated
        std::uintmax_t size = 0;
        std::string sha256;
    };

    // One line per problem, naming the file ("refdata/box.txt is missing"); empty when every listed
    // file is as shipped. A manifest line that cannot be read is a problem too.
    static std::vector<std::string> Check(const std::filesystem::path& root);
    // For a tree without a manifest of its own (a developer's): one line per file that `manifest`
    // (the build's) lists and the tree lacks. Sizes and hashes are not compared, as such a tree is
    // edited on purpose. Nothing when the manifest cannot be read.
    static std::vector<std::string> Missing(const std::filesystem::path& root, const std::filesystem::path& manifest);
    // Lines "<sha256> <size> <path>", one a file; damaged lines are reported in `problems`.
    static std::vector<Entry> Parse(const std::string& text, std::vector<std::string>& problems);
};

}  // namespace eng
