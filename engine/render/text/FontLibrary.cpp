// Font stack: shaping (advances, kerning, fallback), line breaking and alignment; the glyphs' fields
// come from GlyphCache.
#include "engine/render/text/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/Utf8.h"

namespace eng {
namespace {

// The pen's step over the box drawn for characters no face has, in em.
constexpr float MISSING_ADVANCE = 0.7f;
// A tab is a fixed step of this many space advances, not a jump to a column.
constexpr float TAB_SPACES = 4.0f;

// The ranges also take in CJK punctuation such as U+3002 and the full-width forms, so a line may
// break next to those as well.
bool BreaksAnywhere(char32_t cp) {
    // CJK ideographs, kana and Hangul may wrap between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

FontLibrary::FontLibrary() : cache(faces) {}
FontLibrary::~FontLibrary() = default;

// Takes ownership of the face and puts it last in the fallback order. Appending leaves the indices
// of earlier faces unchanged, and GlyphRef stores such indices.
bool FontLibrary::AddFace(std::unique_ptr<Typeface> face) {
    if (!face) return false;
    faces.push_back(std::move(face));
    resolved.clear();  // a new fallback may now cover characters that drew as boxes
    kerning.clear();
    return true;
}

bool FontLibrary::AddFaceFile(const std::string& path, int index) {
    auto face = Typeface::FromFile(path, index);
    if (!face) {
        Log::WarningF("text: cannot load font '{}'", path);
        return false;
    }
    return AddFace(std::move(face));
}

std::vector<std::string> FontLibrary::DefaultFacePaths() {
    // The rounded face first (its metrics rule); DejaVu and WenQuanYi cover the glyphs it lacks.
    return {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
}

// Paths that don't exist are skipped silently; a file that exists but can't be loaded is reported
// by AddFaceFile. The error_code overload keeps a failing file check from throwing.
int FontLibrary::LoadDefaultFaces() {
    int loaded = 0;
    for (const std::string& path : DefaultFacePaths()) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && AddFaceFile(path)) ++loaded;
    }
    if (loaded == 0) Log::WarningF("text: no font found; every character will draw as a box");
    return loaded;
}

// The first face in the list that has the character wins. Misses are cached too, so an uncovered
// character doesn't search every face again until AddFace clears the map. Glyph 0 is the font's
// own "missing" glyph and counts as not found.
GlyphRef FontLibrary::Resolve(char32_t cp) const {
    if (auto it = resolved.find(cp); it != resolved.end()) return it->second;
    GlyphRef ref;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (const int g = faces[f]->GlyphIndex(cp); g > 0) {
            ref = {static_cast<int>(f), g};
            break;
        }
    }
    resolved.emplace(cp, ref);
    return ref;
}

bool FontLibrary::HasGlyph(char32_t cp) const { return Resolve(cp).face >= 0; }

// Only the first face sets the height, so lines stay evenly spaced when fallback glyphs appear in
// them. Descent is negative below the baseline, hence the subtraction. With no face at all a line
// is 1.2 em: size 20 gives 24.
float FontLibrary::LineHeight(float size, float lineSpacing) const {
    if (faces.empty()) return size * 1.2f * lineSpacing;
    const Typeface& f = *faces.front();
    return (f.Ascent() - f.Descent() + f.LineGap()) * size * lineSpacing;
}

float FontLibrary::OutlineToSdf(float outlineWidth, float size) const {
    if (outlineWidth <= 0.0f || size <= 0.0f) return 0.0f;
    // outlineWidth / size is the outline in em; SDF_EM turns that into pixels of the glyph field,
    // and SDF_DIST_SCALE into steps of its 0..255 value range.
    const float atlasPixels = outlineWidth * GlyphCache::SDF_EM / size;
    // Stop short of the field's padding, where the distance runs out.
    return std::min(atlasPixels * GlyphCache::SDF_DIST_SCALE, static_cast<float>(GlyphCache::SDF_ON_EDGE) - 8.0f) /
           255.0f;
}

float FontLibrary::Kerning(const Shaped& a, const Shaped& b) const {
    // Glyph numbers mean nothing across faces, so pairs from different faces, and boxes for
    // missing characters, get no kerning.
    if (a.ref.face < 0 || a.ref.face != b.ref.face) return 0.0f;
    // stb walks the font's kerning tables on every call; UI text is laid out every frame.
    const std::uint64_t key = (static_cast<std::uint64_t>(a.ref.face & 0xFF) << 48) |
                              (static_cast<std::uint64_t>(a.ref.glyph & 0xFFFFFF) << 24) |
                              static_cast<std::uint64_t>(b.ref.glyph & 0xFFFFFF);
    if (auto it = kerning.find(key); it != kerning.end()) return it->second;
    const float k = faces[static_cast<std::size_t>(a.ref.face)]->Kerning(a.ref.glyph, b.ref.glyph);
    kerning.emplace(key, k);
    return k;
}

// Turns text into one record per character, with advances in em so that size is applied later.
// Newlines stay in the result as markers for BreakLines; they get no glyph lookup.
std::vector<FontLibrary::Shaped> FontLibrary::Shape(std::string_view text, const TextStyle& style) const {
    std::vector<TextRun> runs;
    if (style.richText) {
        runs = ParseRichText(text);
    } else {
        runs.push_back({std::string(text), std::nullopt});
    }
    std::vector<Shaped> out;
    // Bytes, not characters: an upper estimate for plain UTF-8, which saves regrowing.
    out.reserve(text.size());
    for (const TextRun& run : runs) {
        glm::vec4 color = style.color;
        // A run's colour replaces the style's, but the alphas multiply, so fading the style fades
        // coloured runs too: 0.5 and 0.5 give 0.25.
        if (run.color) color = {run.color->r, run.color->g, run.color->b, run.color->a * style.color.a};
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = NextCodePoint(run.text, pos);
            // Dropping it makes "\r\n" a single line break.
            if (cp == '\r') continue;
            Shaped s;
            s.color = color;
            s.codePoint = cp;
            if (cp == '\n') {
                out.push_back(s);
                continue;
            }
            const bool tab = cp == '\t';
            // From here on the tab is a space, so it offers a line break and draws nothing; only
            // its advance differs.
            if (tab) cp = ' ';
            if (cp < 0x20) continue;
            s.ref = Resolve(cp);
            s.advance = s.ref.face >= 0 ? faces[static_cast<std::size_t>(s.ref.face)]->Advance(s.ref.glyph)
                                        : MISSING_ADVANCE;
            if (tab) s.advance *= TAB_SPACES;
            s.codePoint = cp;
            out.push_back(s);
        }
    }
    return out;
}

// The first character is not kerned against the one before `begin`, which belongs to another line.
// BreakLines and Layout follow the same rule, so measured and placed widths agree.
float FontLibrary::Width(const std::vector<Shaped>& chars, std::size_t begin, std::size_t end, float size) const {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += chars[i].advance;
        if (i > begin) w += Kerning(chars[i - 1], chars[i]);
    }
    return w * size;
}

// Greedy breaking in one pass. With every advance 5 units, no kerning and a maxWidth of 20, "ab
// cd" overflows at 'd' (25): the line {0, 2} of width 10 is closed at the space, and the next
// begins at 'c', also ending at width 10.
std::vector<FontLibrary::Line> FontLibrary::BreakLines(const std::vector<Shaped>& chars, float size, bool wrap,
                                                       float maxWidth) const {
    std::vector<Line> lines;
    const bool wrapping = wrap && maxWidth > 0.0f;
    std::size_t begin = 0;
    // Best break seen on the current line: where it would end, and where the next would begin.
    std::size_t breakEnd = 0, breakNext = 0;
    bool hasBreak = false;
    float width = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Shaped& c = chars[i];
        if (c.codePoint == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            hasBreak = false;
            continue;
        }
        float step = c.advance * size;
        if (i > begin) step += Kerning(chars[i - 1], c) * size;
        // A space never triggers a wrap; it may hang over the edge instead of opening the next
        // line. Requiring i > begin leaves at least one character on each line, even in a box
        // narrower than that.
        if (wrapping && i > begin && c.codePoint != ' ' && width + step > maxWidth) {
            if (hasBreak) {
                lines.push_back({begin, breakEnd, Width(chars, begin, breakEnd, size)});
                begin = breakNext;
            } else {
                lines.push_back({begin, i, width});  // one word wider than the box: cut it
                begin = i;
            }
            hasBreak = false;
            // The characters between the break and this one have moved to the new line, so their
            // width is measured afresh. The step is redone because this character may now be first
            // and lose its kerning.
            width = Width(chars, begin, i, size);
            step = c.advance * size + (i > begin ? Kerning(chars[i - 1], c) * size : 0.0f);
        }
        // Recorded as a break that belongs to neither line: the one above ends before the space,
        // the one below starts after it.
        if (c.codePoint == ' ') {
            hasBreak = true;
            breakEnd = i;
            breakNext = i + 1;
        }
        width += step;
        // Here the character itself stays on the upper line, so the break lies behind it. It is
        // noted only after the overflow test, which must not use a break past the current
        // character.
        if (BreaksAnywhere(c.codePoint)) {
            hasBreak = true;
            breakEnd = i + 1;
            breakNext = i + 1;
        }
    }
    // Added even when empty, so text ending in a newline counts one more line: "a\n" has two.
    lines.push_back({begin, chars.size(), width});
    return lines;
}

TextMetrics FontLibrary::Measure(std::string_view text, const TextStyle& style, float maxWidth) const {
    TextMetrics m;
    // Without this, BreakLines would report one line for empty text.
    if (text.empty()) return m;
    const std::vector<Shaped> chars = Shape(text, style);
    const std::vector<Line> lines = BreakLines(chars, style.size, style.wrap, maxWidth);
    for (const Line& l : lines) m.width = std::max(m.width, l.width);
    m.lines = static_cast<int>(lines.size());
    m.height = static_cast<float>(m.lines) * LineHeight(style.size, style.lineSpacing);
    return m;
}

// Appends to `out` without clearing it. Shaping and breaking are the same as in Measure, so both
// give equal metrics when maxWidth equals the rectangle's width.
TextMetrics FontLibrary::Layout(std::string_view text, const Rect& rect, const TextStyle& style,
                                std::vector<PlacedGlyph>& out) {
    TextMetrics m;
    if (text.empty() || style.size <= 0.0f) return m;
    const std::vector<Shaped> chars = Shape(text, style);
    const std::vector<Line> lines = BreakLines(chars, style.size, style.wrap, rect.width);
    if (cache.Rasterizes()) {
        // The glyphs in the order the lines below ask for them, so the atlas packs them alike.
        layoutOrder.clear();
        for (const Line& l : lines)
            for (std::size_t i = l.begin; i < l.end; ++i) layoutOrder.push_back(chars[i].ref);
        cache.RasterizeAhead(layoutOrder);
    }
    const float lineHeight = LineHeight(style.size, style.lineSpacing);
    const float ascent = (faces.empty() ? 0.9f : faces.front()->Ascent()) * style.size;
    for (const Line& l : lines) m.width = std::max(m.width, l.width);
    m.lines = static_cast<int>(lines.size());
    m.height = static_cast<float>(m.lines) * lineHeight;

    float y = rect.y;
    // Text taller than the rectangle gives a negative offset and spills out equally above and
    // below: a height of 50 in 20 starts 15 higher. Nothing is clipped here.
    if (style.vAlign == VAlign::Middle) y += (rect.height - m.height) * 0.5f;
    if (style.vAlign == VAlign::Bottom) y += rect.height - m.height;
    // Extra line spacing goes below each line, so the first line sits where a single line would.
    for (const Line& line : lines) {
        float x = rect.x;
        if (style.hAlign == HAlign::Center) x += (rect.width - line.width) * 0.5f;
        if (style.hAlign == HAlign::Right) x += rect.width - line.width;
        const float baseline = y + ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Shaped& c = chars[i];
            if (i > line.begin) x += Kerning(chars[i - 1], c) * style.size;
            const GlyphCache::Entry& g = cache.Glyph(c.ref);
            // Spaces are skipped by code point as well, so one that no face covers doesn't show as
            // a box.
            if (!g.box.Empty() && c.codePoint != ' ') {
                PlacedGlyph p;
                p.min = {x + g.box.x0 * style.size, baseline + g.box.y0 * style.size};
                p.max = {x + g.box.x1 * style.size, baseline + g.box.y1 * style.size};
                p.uv = g.atlasRect;
                p.color = c.color;
                out.push_back(p);
            }
            // The pen moves on even when nothing was drawn, which is what makes spaces and tabs
            // take up room.
            x += c.advance * style.size;
        }
        y += lineHeight;
    }
    return m;
}

}  // namespace eng
