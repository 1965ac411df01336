/*
 * Loads sound files whole and reads just enough of their headers to learn channels, sample rate
 * and length; the samples stay undecoded in the clip. ReadAudioFormat picks the WAV or Ogg reader
 * by the leading tags, and the loader turns an unreadable header into a warning and a null clip.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Little-endian, with no bounds check: the caller makes sure four bytes exist at the offset. Bytes
// 68, 172, 0, 0 give 68 + 172 * 256 = 44100.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<AudioFormat> ReadWav(const std::vector<std::uint8_t>& b) {
    AudioFormat f;
    int blockAlign = 0;
    bool haveFmt = false;
    // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag; each pass needs a full
    // 8-byte chunk header.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (Tag(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            const std::uint16_t kind = Le16(b, body);
            // PCM, float, or the extensible header that wraps either.
            if (kind != 1 && kind != 3 && kind != 0xFFFE) return std::nullopt;
            f.channels = Le16(b, body + 2);
            f.sampleRate = static_cast<int>(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
            haveFmt = f.channels > 0 && f.sampleRate > 0 && blockAlign > 0;
        } else if (Tag(b, at, "data")) {
            // The length depends on the block size and rate, so a data chunk ahead of a usable
            // format chunk is rejected.
            if (!haveFmt) return std::nullopt;
            // A writer that never patched the size leaves it larger than the file.
            const std::size_t bytes = std::min<std::size_t>(size, b.size() - body);
            // Whole blocks divided by the rate: 176400 bytes in blocks of 4 at 44100 Hz make 1
            // second.
            f.length = static_cast<float>(static_cast<double>(bytes / static_cast<std::size_t>(blockAlign)) / f.sampleRate);
            return f;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<AudioFormat> ReadOgg(const std::vector<std::uint8_t>& b) {
    // First page: the Vorbis identification packet gives channels and rate.
    if (b.size() < 28) return std::nullopt;
    // The page header is 27 bytes, then a segment table whose length is in byte 26; with one
    // segment the packet starts at 28.
    const std::size_t packet = 27 + b[26];
    if (packet + 16 > b.size() || b[packet] != 1 || !Tag(b, packet + 1, "vorbis")) return std::nullopt;
    AudioFormat f;
    f.channels = b[packet + 11];
    f.sampleRate = static_cast<int>(Le32(b, packet + 12));
    if (f.channels <= 0 || f.sampleRate <= 0) return std::nullopt;
    // The last page's granule position is the stream's length in samples.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (!Tag(b, at, "OggS")) continue;
        const std::uint64_t granule = static_cast<std::uint64_t>(Le32(b, at + 6)) |
                                      static_cast<std::uint64_t>(Le32(b, at + 10)) << 32;
        f.length = static_cast<float>(static_cast<double>(granule) / f.sampleRate);
        break;
    }
    return f;
}

}  // namespace

std::optional<AudioFormat> ReadAudioFormat(const std::vector<std::uint8_t>& bytes) {
    if (Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) return ReadWav(bytes);
    if (Tag(bytes, 0, "OggS")) return ReadOgg(bytes);
    return std::nullopt;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto format = ReadAudioFormat(bytes);
    if (!format) {
        Log::Warning("audio: " + file.string() + " is not a sound this engine reads (PCM .wav or Ogg Vorbis)");
        return nullptr;
    }
    // Sound/bow.wav under the resource root becomes "Sound/bow".
    std::filesystem::path name = file.lexically_relative(Resources::Root());
    name.replace_extension();
    return std::make_shared<AudioClip>(name.generic_string(), std::move(bytes), *format);
}

}  // namespace eng
