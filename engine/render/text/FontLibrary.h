// The game's font stack: a primary face whose line metrics rule, fallback faces for glyphs it lacks
// (CJK), and a drawn box for anything no face has. Glyphs are signed distance fields rasterised on
// first use into one atlas, so any size, outline and shadow come from the same texture.
// Measuring needs no GL and no atlas.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/PlacedGlyph.h"
#include "engine/render/ui_draw/Rect.h"
#include "engine/render/text/TextMetrics.h"
#include "engine/render/text/TextStyle.h"
#include "engine/render/text/Typeface.h"

namespace eng {

class FontLibrary {
public:
    static constexpr float SDF_EM = 48.0f;  // em size glyphs are rasterised at
    static constexpr int SDF_PADDING = 10;
    static constexpr std::uint8_t SDF_ON_EDGE = 128;
    static constexpr float SDF_DIST_SCALE = 12.0f;  // distance-field value lost per pixel outside

    FontLibrary();
    ~FontLibrary();

    // The first face added is the primary one.
    bool AddFace(std::unique_ptr<Typeface> face);
    bool AddFaceFile(const std::string& path, int index = 0);
    // The bold rounded UI face plus a CJK fallback, where installed; returns how many loaded.
    int LoadDefaultFaces();
    static std::vector<std::string> DefaultFacePaths();
    int FaceCount() const { return static_cast<int>(faces.size()); }

    // Off for headless runs: layout still places glyphs, the atlas stays empty.
    void SetRasterize(bool on) { rasterize = on; }
    bool Rasterizes() const { return rasterize; }

    // True when some face has the code point (false means it would draw as a box).
    bool HasGlyph(char32_t codePoint) const;
    float LineHeight(float size, float lineSpacing = 1.0f) const;
    // maxWidth only matters when style.wrap is set.
    TextMetrics Measure(std::string_view text, const TextStyle& style, float maxWidth = 0.0f) const;
    // Appends glyph quads placed in rect by the style's alignment; returns the text's size.
    TextMetrics Layout(std::string_view text, const Rect& rect, const TextStyle& style,
                       std::vector<PlacedGlyph>& out);
    // An outline width at a text size, in the atlas's distance units (what the shader thresholds).
    float OutlineToSdf(float outlineWidth, float size) const;

    // Waits for glyphs still being rendered, so the pixels are complete.
    const GlyphAtlas& Atlas() {
        FinishPending();
        return atlas;
    }

private:
    struct GlyphRef {
        int face = -1;  // -1: the drawn box
        int glyph = 0;
    };
    struct Shaped {
        char32_t codePoint = 0;
        GlyphRef ref;
        float advance = 0.0f;  // em
        glm::vec4 color{1.0f};
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };
    struct CachedGlyph {
        GlyphBox box;                // em, relative to pen and baseline
        glm::vec4 atlasRect{0.0f};   // pixels
        std::uint32_t generation = 0;
        bool rasterized = false;
    };

    GlyphRef Resolve(char32_t codePoint) const;
    float Kerning(const Shaped& left, const Shaped& right) const;
    std::vector<Shaped> Shape(std::string_view text, const TextStyle& style) const;
    float Width(const std::vector<Shaped>& chars, std::size_t begin, std::size_t end, float size) const;
    std::vector<Line> BreakLines(const std::vector<Shaped>& chars, float size, bool wrap, float maxWidth) const;
    const CachedGlyph& Glyph(GlyphRef ref);
    bool Fresh(const CachedGlyph& entry) const { return entry.rasterized && entry.generation == atlas.Generation(); }
    SdfBitmap RenderGlyph(GlyphRef ref) const;
    bool PlaceInto(CachedGlyph& entry, const SdfBitmap& bitmap);
    void Store(CachedGlyph& entry, GlyphRef ref, const SdfBitmap& bitmap);
    void ClearFullAtlas();
    SdfBitmap BoundsOf(GlyphRef ref) const;
    void RasterizeAhead(const std::vector<Shaped>& chars, const std::vector<Line>& lines);
    void FinishPending();

    // Distance fields being rendered for glyphs already placed, and where they go.
    struct PendingSdf {
        std::vector<glm::ivec2> spots;
        std::future<std::vector<SdfBitmap>> bitmaps;
    };

    std::vector<std::unique_ptr<Typeface>> faces;
    mutable std::unordered_map<char32_t, GlyphRef> resolved;
    mutable std::unordered_map<std::uint64_t, float> kerning;
    std::unordered_map<std::uint64_t, CachedGlyph> glyphs;
    GlyphAtlas atlas;
    bool rasterize = true;
    std::vector<PendingSdf> pendingSdf;
};

}  // namespace eng
