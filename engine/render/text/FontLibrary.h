// The game's font stack: a primary face whose line metrics rule, fallback faces for glyphs it lacks
// (CJK), and a drawn box for anything no face has; it shapes, breaks and aligns text into glyph
// quads over its GlyphCache's atlas. Measuring needs no GL and no atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/GlyphCache.h"
#include "engine/render/text/PlacedGlyph.h"
#include "engine/render/ui_draw/Rect.h"
#include "engine/render/text/TextMetrics.h"
#include "engine/render/text/TextStyle.h"
#include "engine/render/text/Typeface.h"

namespace eng {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The first face added is the primary one.
    bool AddFace(std::unique_ptr<Typeface> face);
    bool AddFaceFile(const std::string& path, int index = 0);
    // The bold rounded UI face plus a CJK fallback, where installed; returns how many loaded.
    int LoadDefaultFaces();
    static std::vector<std::string> DefaultFacePaths();
    int FaceCount() const { return static_cast<int>(faces.size()); }

    // Off for headless runs: layout still places glyphs, the atlas stays empty.
    void SetRasterize(bool on) { cache.SetRasterize(on); }
    bool Rasterizes() const { return cache.Rasterizes(); }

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
    const GlyphAtlas& Atlas() { return cache.Atlas(); }

private:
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

    GlyphRef Resolve(char32_t codePoint) const;
    float Kerning(const Shaped& left, const Shaped& right) const;
    std::vector<Shaped> Shape(std::string_view text, const TextStyle& style) const;
    float Width(const std::vector<Shaped>& chars, std::size_t begin, std::size_t end, float size) const;
    std::vector<Line> BreakLines(const std::vector<Shaped>& chars, float size, bool wrap, float maxWidth) const;

    std::vector<std::unique_ptr<Typeface>> faces;
    mutable std::unordered_map<char32_t, GlyphRef> resolved;
    mutable std::unordered_map<std::uint64_t, float> kerning;
    // After the faces: its render threads read them until it is gone.
    GlyphCache cache;
    std::vector<GlyphRef> layoutOrder;  // reused by each layout
};

}  // namespace eng
