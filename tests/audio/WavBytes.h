// Wave files built in memory, for tests that need clips of a known format and length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

using Bytes = std::vector<std::uint8_t>;

inline void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct WavSpec {
    std::uint16_t kind = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t frames = 2205;
    std::uint32_t oddChunkBefore = 0;  // bytes of a chunk ahead of "fmt ", odd sizes are padded
    std::uint32_t claimedExtra = 0;    // data size claimed beyond what the file holds
};

inline Bytes Wav(const WavSpec& s) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers must not depend on the RIFF size
    PutTag(b, "WAVE");
    if (s.oddChunkBefore) {
        PutTag(b, "LIST");
        Put32(b, s.oddChunkBefore);
        b.insert(b.end(), s.oddChunkBefore + (s.oddChunkBefore & 1u), 0);
    }
    const std::uint16_t block = static_cast<std::uint16_t>(2 * s.channels);
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, s.kind);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * block);
    Put16(b, block);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, s.frames * block + s.claimedExtra);
    b.insert(b.end(), static_cast<std::size_t>(s.frames) * block, 0);
    return b;
}

// As file content for a resources root.
inline std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace audiotest
