// Font stack: shaping (advances, kerning, fallback), line breaking, alignment and the SDF glyph cache.
#include "engine/render/text/FontLibrary.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/Utf8.h"

namespace eng {
namespace {

// The box drawn for characters no face has: em units, y down from the baseline.
constexpr GlyphBox MISSING_BOX{0.1f, -0.72f, 0.6f, 0.0f};
constexpr float MISSING_STROKE = 0.075f;
constexpr float MISSING_ADVANCE = 0.7f;
constexpr float TAB_SPACES = 4.0f;
// Beyond this a first layout gains little: a screen rarely brings more new glyphs than that at once.
constexpr unsigned MAX_RASTER_THREADS = 8;

bool BreaksAnywhere(char32_t cp) {
    // CJK ideographs, kana and Hangul may wrap between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

std::uint64_t GlyphKey(int face, int glyph) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | static_cast<std::uint32_t>(glyph);
}

// The missing-glyph bitmap's placement in whole atlas pixels; headless layout uses it too, so both
// place the box identically.
SdfBitmap MissingBoxBounds() {
    const float em = FontLibrary::SDF_EM;
    const int pad = FontLibrary::SDF_PADDING;
    SdfBitmap out;
    out.left = static_cast<int>(std::floor(MISSING_BOX.x0 * em)) - pad;
    out.top = static_cast<int>(std::floor(MISSING_BOX.y0 * em)) - pad;
    out.width = static_cast<int>(std::ceil(MISSING_BOX.x1 * em)) + pad - out.left;
    out.height = static_cast<int>(std::ceil(MISSING_BOX.y1 * em)) + pad - out.top;
    return out;
}

// A distance field for the missing-glyph box outline, in the same encoding stb produces.
SdfBitmap MissingBoxSdf() {
    const float em = FontLibrary::SDF_EM;
    SdfBitmap out = MissingBoxBounds();
    out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
    const glm::vec2 center((MISSING_BOX.x0 + MISSING_BOX.x1) * 0.5f * em, (MISSING_BOX.y0 + MISSING_BOX.y1) * 0.5f * em);
    const glm::vec2 half((MISSING_BOX.x1 - MISSING_BOX.x0) * 0.5f * em, (MISSING_BOX.y1 - MISSING_BOX.y0) * 0.5f * em);
    const float stroke = MISSING_STROKE * em * 0.5f;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const glm::vec2 p(static_cast<float>(out.left + x) + 0.5f, static_cast<float>(out.top + y) + 0.5f);
            const glm::vec2 q = glm::abs(p - center) - half;
            const float box = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
            const float d = std::abs(box) - stroke;  // negative inside the stroke
            const float v = static_cast<float>(FontLibrary::SDF_ON_EDGE) - d * FontLibrary::SDF_DIST_SCALE;
            out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

FontLibrary::FontLibrary() : atlas(1024, 1024, 4096) {}
FontLibrary::~FontLibrary() {
    // The render threads read the faces.
    for (PendingSdf& p : pendingSdf) p.bitmaps.wait();
}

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

int FontLibrary::LoadDefaultFaces() {
    int loaded = 0;
    for (const std::string& path : DefaultFacePaths()) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && AddFaceFile(path)) ++loaded;
    }
    if (loaded == 0) Log::WarningF("text: no font found; every character will draw as a box");
    return loaded;
}

FontLibrary::GlyphRef FontLibrary::Resolve(char32_t cp) const {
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

float FontLibrary::LineHeight(float size, float lineSpacing) const {
    if (faces.empty()) return size * 1.2f * lineSpacing;
    const Typeface& f = *faces.front();
    return (f.Ascent() - f.Descent() + f.LineGap()) * size * lineSpacing;
}

float FontLibrary::OutlineToSdf(float outlineWidth, float size) const {
    if (outlineWidth <= 0.0f || size <= 0.0f) return 0.0f;
    const float atlasPixels = outlineWidth * SDF_EM / size;
    // Stop short of the field's padding, where the distance runs out.
    return std::min(atlasPixels * SDF_DIST_SCALE, static_cast<float>(SDF_ON_EDGE) - 8.0f) / 255.0f;
}

float FontLibrary::Kerning(const Shaped& a, const Shaped& b) const {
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

std::vector<FontLibrary::Shaped> FontLibrary::Shape(std::string_view text, const TextStyle& style) const {
    std::vector<TextRun> runs;
    if (style.richText) {
        runs = ParseRichText(text);
    } else {
        runs.push_back({std::string(text), std::nullopt});
    }
    std::vector<Shaped> out;
    out.reserve(text.size());
    for (const TextRun& run : runs) {
        glm::vec4 color = style.color;
        if (run.color) color = {run.color->r, run.color->g, run.color->b, run.color->a * style.color.a};
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = NextCodePoint(run.text, pos);
            if (cp == '\r') continue;
            Shaped s;
            s.color = color;
            s.codePoint = cp;
            if (cp == '\n') {
                out.push_back(s);
                continue;
            }
            const bool tab = cp == '\t';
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

float FontLibrary::Width(const std::vector<Shaped>& chars, std::size_t begin, std::size_t end, float size) const {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += chars[i].advance;
        if (i > begin) w += Kerning(chars[i - 1], chars[i]);
    }
    return w * size;
}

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
        if (wrapping && i > begin && c.codePoint != ' ' && width + step > maxWidth) {
            if (hasBreak) {
                lines.push_back({begin, breakEnd, Width(chars, begin, breakEnd, size)});
                begin = breakNext;
            } else {
                lines.push_back({begin, i, width});  // one word wider than the box: cut it
                begin = i;
            }
            hasBreak = false;
            width = Width(chars, begin, i, size);
            step = c.advance * size + (i > begin ? Kerning(chars[i - 1], c) * size : 0.0f);
        }
        if (c.codePoint == ' ') {
            hasBreak = true;
            breakEnd = i;
            breakNext = i + 1;
        }
        width += step;
        if (BreaksAnywhere(c.codePoint)) {
            hasBreak = true;
            breakEnd = i + 1;
            breakNext = i + 1;
        }
    }
    lines.push_back({begin, chars.size(), width});
    return lines;
}

TextMetrics FontLibrary::Measure(std::string_view text, const TextStyle& style, float maxWidth) const {
    TextMetrics m;
    if (text.empty()) return m;
    const std::vector<Shaped> chars = Shape(text, style);
    const std::vector<Line> lines = BreakLines(chars, style.size, style.wrap, maxWidth);
    for (const Line& l : lines) m.width = std::max(m.width, l.width);
    m.lines = static_cast<int>(lines.size());
    m.height = static_cast<float>(m.lines) * LineHeight(style.size, style.lineSpacing);
    return m;
}

SdfBitmap FontLibrary::RenderGlyph(GlyphRef ref) const {
    return ref.face >= 0 ? faces[static_cast<std::size_t>(ref.face)]->RenderSdf(ref.glyph, SDF_EM, SDF_PADDING,
                                                                                SDF_ON_EDGE, SDF_DIST_SCALE)
                         : MissingBoxSdf();
}

bool FontLibrary::PlaceInto(CachedGlyph& entry, const SdfBitmap& bitmap) {
    if (bitmap.width == 0) {
        entry.box = {};
        return true;  // blank glyph such as a space
    }
    auto at = atlas.Allocate(bitmap.width, bitmap.height);
    if (!at) return false;
    atlas.Write(*at, bitmap.width, bitmap.height, bitmap.pixels.data());
    entry.atlasRect = {at->x, at->y, at->x + bitmap.width, at->y + bitmap.height};
    entry.box = {static_cast<float>(bitmap.left) / SDF_EM, static_cast<float>(bitmap.top) / SDF_EM,
                 static_cast<float>(bitmap.left + bitmap.width) / SDF_EM,
                 static_cast<float>(bitmap.top + bitmap.height) / SDF_EM};
    return true;
}

void FontLibrary::Store(CachedGlyph& entry, GlyphRef ref, const SdfBitmap& bitmap) {
    if (!PlaceInto(entry, bitmap)) {
        ClearFullAtlas();
        if (!PlaceInto(entry, bitmap)) entry.box = {};
    }
    entry.rasterized = true;
    entry.generation = atlas.Generation();
}

void FontLibrary::ClearFullAtlas() {
    // Full even at its largest: start over. Text already laid out this frame may show wrong
    // glyphs for one frame, which beats refusing new text forever.
    Log::WarningF("text: glyph atlas full, clearing it");
    FinishPending();
    atlas.Reset();
}

const FontLibrary::CachedGlyph& FontLibrary::Glyph(GlyphRef ref) {
    CachedGlyph& entry = glyphs[GlyphKey(ref.face, ref.glyph)];
    if (!rasterize) {
        if (entry.generation == 0) {
            if (ref.face >= 0) {
                entry.box = faces[static_cast<std::size_t>(ref.face)]->SdfBox(ref.glyph, SDF_EM, SDF_PADDING);
            } else {
                const SdfBitmap b = MissingBoxBounds();
                entry.box = {static_cast<float>(b.left) / SDF_EM, static_cast<float>(b.top) / SDF_EM,
                             static_cast<float>(b.left + b.width) / SDF_EM, static_cast<float>(b.top + b.height) / SDF_EM};
            }
            entry.generation = 1;
        }
        return entry;
    }
    if (!Fresh(entry)) Store(entry, ref, RenderGlyph(ref));
    return entry;
}

SdfBitmap FontLibrary::BoundsOf(GlyphRef ref) const {
    return ref.face >= 0 ? faces[static_cast<std::size_t>(ref.face)]->SdfBounds(ref.glyph, SDF_EM, SDF_PADDING)
                         : MissingBoxBounds();
}

void FontLibrary::RasterizeAhead(const std::vector<Shaped>& chars, const std::vector<Line>& lines) {
    if (!rasterize) return;
    // The new glyphs are placed now, in the order the layout below asks for them, so the atlas packs
    // them as it always has; their distance fields, the slow part of a first layout, are rendered
    // meanwhile on other threads and written in when the atlas is next read.
    struct Job {
        const Typeface* face;  // null: the missing-glyph box
        int glyph;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    std::vector<glm::ivec2> spots;
    std::unordered_set<std::uint64_t> seen;
    for (const Line& line : lines) {
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphRef ref = chars[i].ref;
            const std::uint64_t key = GlyphKey(ref.face, ref.glyph);
            if (!seen.insert(key).second) continue;
            CachedGlyph& entry = glyphs[key];
            if (Fresh(entry)) continue;
            const SdfBitmap bounds = BoundsOf(ref);
            entry.box = {};
            entry.rasterized = true;
            if (bounds.width > 0) {
                std::optional<glm::ivec2> at = atlas.Allocate(bounds.width, bounds.height);
                if (!at) {
                    // What this batch placed so far went with the old atlas; the layout renders
                    // those again one by one when it finds them stale.
                    ClearFullAtlas();
                    jobs->clear();
                    spots.clear();
                    at = atlas.Allocate(bounds.width, bounds.height);
                }
                if (at) {
                    entry.atlasRect = {at->x, at->y, at->x + bounds.width, at->y + bounds.height};
                    entry.box = {static_cast<float>(bounds.left) / SDF_EM, static_cast<float>(bounds.top) / SDF_EM,
                                 static_cast<float>(bounds.left + bounds.width) / SDF_EM,
                                 static_cast<float>(bounds.top + bounds.height) / SDF_EM};
                    jobs->push_back({ref.face >= 0 ? faces[static_cast<std::size_t>(ref.face)].get() : nullptr, ref.glyph});
                    spots.push_back(*at);
                }
            }
            entry.generation = atlas.Generation();
        }
    }
    if (jobs->empty()) return;
    const unsigned threads = std::min(
        {static_cast<unsigned>(jobs->size()), UsableThreads(), MAX_RASTER_THREADS});
    auto render = [jobs, threads] {
        std::vector<SdfBitmap> bitmaps(jobs->size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t k = next++; k < jobs->size(); k = next++) {
                const Job& job = (*jobs)[k];
                bitmaps[k] = job.face ? job.face->RenderSdf(job.glyph, SDF_EM, SDF_PADDING, SDF_ON_EDGE, SDF_DIST_SCALE)
                                      : MissingBoxSdf();
            }
        };
        {
            std::vector<std::jthread> helpers;
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
            work();
        }
        return bitmaps;
    };
    pendingSdf.push_back({std::move(spots), std::async(THREADS_AVAILABLE ? std::launch::async : std::launch::deferred, std::move(render))});
}

void FontLibrary::FinishPending() {
    for (PendingSdf& p : pendingSdf) {
        const std::vector<SdfBitmap> bitmaps = p.bitmaps.get();
        for (std::size_t k = 0; k < bitmaps.size(); ++k) {
            atlas.Write(p.spots[k], bitmaps[k].width, bitmaps[k].height, bitmaps[k].pixels.data());
        }
    }
    pendingSdf.clear();
}

TextMetrics FontLibrary::Layout(std::string_view text, const Rect& rect, const TextStyle& style,
                                std::vector<PlacedGlyph>& out) {
    TextMetrics m;
    if (text.empty() || style.size <= 0.0f) return m;
    const std::vector<Shaped> chars = Shape(text, style);
    const std::vector<Line> lines = BreakLines(chars, style.size, style.wrap, rect.width);
    RasterizeAhead(chars, lines);
    const float lineHeight = LineHeight(style.size, style.lineSpacing);
    const float ascent = (faces.empty() ? 0.9f : faces.front()->Ascent()) * style.size;
    for (const Line& l : lines) m.width = std::max(m.width, l.width);
    m.lines = static_cast<int>(lines.size());
    m.height = static_cast<float>(m.lines) * lineHeight;

    float y = rect.y;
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
            const CachedGlyph& g = Glyph(c.ref);
            if (!g.box.Empty() && c.codePoint != ' ') {
                PlacedGlyph p;
                p.min = {x + g.box.x0 * style.size, baseline + g.box.y0 * style.size};
                p.max = {x + g.box.x1 * style.size, baseline + g.box.y1 * style.size};
                p.uv = g.atlasRect;
                p.color = c.color;
                out.push_back(p);
            }
            x += c.advance * style.size;
        }
        y += lineHeight;
    }
    return m;
}

}  // namespace eng
