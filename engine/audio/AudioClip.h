// A sound from the resources: the file's bytes for a driver to decode, and what its header tells.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace eng {

struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    float length = 0.f;  // seconds
};

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes, AudioFormat format)
        : name_(std::move(name)), bytes_(std::move(bytes)), format_(format) {}

    // The resource path it was loaded by ("Sound/bow"), which is how records and logs name it.
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const AudioFormat& format() const { return format_; }
    float length() const { return format_.length; }

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    AudioFormat format_;
};

// The header of a PCM .wav or an Ogg Vorbis file; none when the bytes are neither.
std::optional<AudioFormat> ReadAudioFormat(const std::vector<std::uint8_t>& bytes);

template <>
struct ResourceLoader<AudioClip> {
    // Warns about a file that is not a sound it can read, and returns none for it.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
};

}  // namespace eng
