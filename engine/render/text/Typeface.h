// One TrueType face (stb_truetype): metrics, kerning and SDF glyph rasterisation.
// Metrics are in em units (1.0 = font size), y down from the baseline for glyph boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

struct GlyphBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct SdfBitmap {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    int left = 0;  // offsets of the bitmap's top-left from the pen position, pixels
    int top = 0;
};

class Typeface {
    struct Private {};

public:
    // Use FromBytes/FromFile; public only so make_unique can reach it.
    explicit Typeface(Private);

    // Index picks a face inside a .ttc collection.
    static std::unique_ptr<Typeface> FromBytes(std::vector<std::uint8_t> bytes, int index = 0);
    static std::unique_ptr<Typeface> FromFile(const std::string& path, int index = 0);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Zero when the face has no glyph for the code point.
    int GlyphIndex(char32_t codePoint) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }  // negative, below the baseline
    float LineGap() const { return lineGap; }
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;
    // Distance field at emPixels per em: inside > onEdge, falling by distScale per pixel.
    SdfBitmap RenderSdf(int glyph, float emPixels, int padding, std::uint8_t onEdge, float distScale) const;
    // The same box RenderSdf would fill, without rasterising: usable with no GL and no atlas.
    GlyphBox SdfBox(int glyph, float emPixels, int padding) const;
    // RenderSdf's size and offsets in whole pixels, without its pixels (zero size for a blank glyph).
    SdfBitmap SdfBounds(int glyph, float emPixels, int padding) const;

private:
    // The font file, mapped read-only: stb_truetype reads only the tables and glyphs in use, so
    // most of a large face is never paged in.
    struct Mapping {
        void* address = nullptr;
        std::size_t size = 0;
        ~Mapping();
    };

    bool Start(const std::uint8_t* bytes, int index);

    std::vector<std::uint8_t> data;
    std::unique_ptr<Mapping> mapping;
    std::unique_ptr<stbtt_fontinfo> info;
    float unitScale = 0.0f;  // font units to em
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

}  // namespace eng
