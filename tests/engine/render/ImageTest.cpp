// Images without GL: the PNG encoder round-trips through the decoder, and mipmap reduction averages.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {
namespace {

// Every channel differs between neighbours, so a wrong filter or row offset changes some byte.
Image Noise(int w, int h) {
    Image img = Image::Filled(w, h, {0, 0, 0, 0});
    std::uint32_t state = 12345;
    for (std::uint8_t& b : img.pixels) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return img;
}

// The IDAT stream inflated by zlib itself, which (unlike the image decoder) checks the trailing
// checksum; empty when the stream is damaged.
std::vector<std::uint8_t> InflateIdat(const std::vector<std::uint8_t>& png, std::size_t expected) {
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT")) {
            stream.insert(stream.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw(expected + 1);
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {};
    raw.resize(size);
    return raw;
}

TEST(PngEncoding, DecodesBackToTheSamePixels) {
    struct Case {
        const char* name;
        Image image;
    };
    const Case cases[] = {
        {"one pixel", Image::Filled(1, 1, {10, 20, 30, 40})},
        {"odd sizes of noise", Noise(7, 5)},
        {"one row", Noise(33, 1)},
        {"one column", Noise(1, 17)},
        {"flat, screen sized", Image::Filled(540, 960, {90, 180, 240, 255})},
        // Tall enough to be compressed in several bands; noise makes each band's blocks stored.
        {"noise, screen sized", Noise(540, 960)},
        {"rows not a multiple of the bands", Noise(3, 517)},
    };
    for (const Case& c : cases) {
        const auto png = c.image.EncodePng();
        const auto decoded = Image::Decode(png);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->width, c.image.width) << c.name;
        EXPECT_EQ(decoded->height, c.image.height) << c.name;
        EXPECT_EQ(decoded->pixels, c.image.pixels) << c.name;
        const std::size_t filtered = (static_cast<std::size_t>(c.image.width) * 4 + 1) * c.image.height;
        EXPECT_EQ(InflateIdat(png, filtered).size(), filtered) << c.name << ": a sound zlib stream, checksum and all";
    }
    EXPECT_TRUE(Image{}.EncodePng().empty());
}

TEST(MipmapReduction, HalvesEachSideAndAveragesTheBlockCovered) {
    struct Case {
        const char* name;
        int width, height;
        int halfWidth, halfHeight;
    };
    const Case cases[] = {
        {"even", 4, 2, 2, 1}, {"odd", 5, 3, 2, 1}, {"one row", 8, 1, 4, 1}, {"one pixel", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const Image half = Noise(c.width, c.height).HalfSize();
        EXPECT_EQ(half.width, c.halfWidth) << c.name;
        EXPECT_EQ(half.height, c.halfHeight) << c.name;
        EXPECT_EQ(half.pixels.size(), static_cast<std::size_t>(c.halfWidth * c.halfHeight * 4)) << c.name;
    }

    // A 3x2 image: the odd last column folds into the one pixel's block, rounded to nearest.
    Image img = Image::Filled(3, 2, {0, 0, 0, 0});
    img.Set(0, 0, {10, 0, 255, 1});
    img.Set(1, 0, {20, 0, 255, 0});
    img.Set(2, 0, {30, 0, 255, 0});
    img.Set(0, 1, {40, 0, 255, 0});
    img.Set(1, 1, {50, 0, 255, 0});
    img.Set(2, 1, {60, 6, 255, 2});
    const Image half = img.HalfSize();
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0), glm::u8vec4(35, 1, 255, 1));
    EXPECT_TRUE(Image{}.HalfSize().Empty());
}

}  // namespace
}  // namespace eng
