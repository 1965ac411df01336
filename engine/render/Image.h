// RGBA8 pixels, top row first (as files store them), with PNG encode/decode.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct Image {
    // zlib's fastest: screenshots are written while the player waits, and flat UI colours pack well anyway.
    static constexpr int PNG_COMPRESSION_LEVEL = 1;
    // Rows are deflated in up to this many bands at once, none shorter than PNG_BAND_MIN_ROWS.
    static constexpr int PNG_MAX_BANDS = 8;
    static constexpr int PNG_BAND_MIN_ROWS = 64;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    static Image Filled(int width, int height, glm::u8vec4 color);
    // PNG or JPEG bytes; any channel count comes out as RGBA.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<Image> LoadFile(const std::string& path);

    bool Empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the top-left pixel.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
    // GL reads framebuffers bottom row first; this turns them the right way up.
    void FlipVertically();
    // The next mipmap level: half each side (at least 1), each pixel the mean of the block it covers.
    Image HalfSize() const;
    std::vector<std::uint8_t> EncodePng() const;
    bool SavePng(const std::string& path) const;
};

}  // namespace eng
