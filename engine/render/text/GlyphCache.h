// The glyphs text has used, as signed distance fields in one atlas, so any size, outline and shadow
// come from the same texture. A layout places its new glyphs at once and their fields are rendered
// on worker threads (on the calling one where the build has no threads) until the atlas is read.
// Off for headless runs: glyph boxes still come, the atlas stays empty.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/Typeface.h"

namespace eng {

// A glyph of one of the font stack's faces.
struct GlyphRef {
    int face = -1;  // -1: the drawn box for characters no face has
    int glyph = 0;
};

class GlyphCache {
public:
    static constexpr float SDF_EM = 48.0f;  // em size glyphs are rasterised at
    static constexpr int SDF_PADDING = 10;
    static constexpr std::uint8_t SDF_ON_EDGE = 128;
    static constexpr float SDF_DIST_SCALE = 12.0f;  // distance-field value lost per pixel outside

    struct Entry {
        GlyphBox box;                // em, relative to pen and baseline
        glm::vec4 atlasRect{0.0f};   // pixels
        std::uint32_t generation = 0;
        bool rasterized = false;
    };

    // `faces` is the font stack's list, indexed by GlyphRef::face; it outlives the cache.
    explicit GlyphCache(const std::vector<std::unique_ptr<Typeface>>& faces);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    void SetRasterize(bool on) { rasterize = on; }
    bool Rasterizes() const { return rasterize; }

    // The glyph's box and place in the atlas, rendered now if it is not there yet.
    const Entry& Glyph(GlyphRef ref);
    // Places the glyphs of `order` not in the atlas yet, in that order, and starts rendering their
    // fields; Glyph() then finds them placed.
    void RasterizeAhead(const std::vector<GlyphRef>& order);

    // Waits for glyphs still being rendered, so the pixels are complete.
    const GlyphAtlas& Atlas() {
        FinishPending();
        return atlas;
    }

private:
    bool Fresh(const Entry& entry) const { return entry.rasterized && entry.generation == atlas.Generation(); }
    SdfBitmap RenderGlyph(GlyphRef ref) const;
    bool PlaceInto(Entry& entry, const SdfBitmap& bitmap);
    void Store(Entry& entry, const SdfBitmap& bitmap);
    void ClearFullAtlas();
    SdfBitmap BoundsOf(GlyphRef ref) const;
    void FinishPending();

    // Distance fields being rendered for glyphs already placed, and where they go.
    struct PendingSdf {
        std::vector<glm::ivec2> spots;
        std::future<std::vector<SdfBitmap>> bitmaps;
    };

    const std::vector<std::unique_ptr<Typeface>>& faces;
    std::unordered_map<std::uint64_t, Entry> glyphs;
    GlyphAtlas atlas;
    bool rasterize = true;
    std::vector<PendingSdf> pendingSdf;
};

}  // namespace eng
