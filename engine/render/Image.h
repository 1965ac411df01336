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
    static constexpr int PNG_COMPRESSION_LEVEL = 5;  // the encoder's fastest (it raises anything lower); its default is 8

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
    std::vector<std::uint8_t> EncodePng() const;
    bool SavePng(const std::string& path) const;
};

}  // namespace eng
