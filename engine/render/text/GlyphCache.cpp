#include "engine/render/text/GlyphCache.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace eng {
namespace {

// The box drawn for characters no face has: em units, y down from the baseline.
constexpr GlyphBox MISSING_BOX{0.1f, -0.72f, 0.6f, 0.0f};
constexpr float MISSING_STROKE = 0.075f;
// Beyond this a first layout gains little: a screen rarely brings more new glyphs than that at once.
constexpr unsigned MAX_RASTER_THREADS = 8;

std::uint64_t GlyphKey(int face, int glyph) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | static_cast<std::uint32_t>(glyph);
}

// The missing-glyph bitmap's placement in whole atlas pixels; headless layout uses it too, so both
// place the box identically.
SdfBitmap MissingBoxBounds() {
    const float em = GlyphCache::SDF_EM;
    const int pad = GlyphCache::SDF_PADDING;
    SdfBitmap out;
    out.left = static_cast<int>(std::floor(MISSING_BOX.x0 * em)) - pad;
    out.top = static_cast<int>(std::floor(MISSING_BOX.y0 * em)) - pad;
    out.width = static_cast<int>(std::ceil(MISSING_BOX.x1 * em)) + pad - out.left;
    out.height = static_cast<int>(std::ceil(MISSING_BOX.y1 * em)) + pad - out.top;
    return out;
}

// A distance field for the missing-glyph box outline, in the same encoding stb produces.
SdfBitmap MissingBoxSdf() {
    const float em = GlyphCache::SDF_EM;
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
            const float v = static_cast<float>(GlyphCache::SDF_ON_EDGE) - d * GlyphCache::SDF_DIST_SCALE;
            out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

GlyphCache::GlyphCache(const std::vector<std::unique_ptr<Typeface>>& faces) : faces(faces), atlas(1024, 1024, 4096) {}

GlyphCache::~GlyphCache() {
    // The render threads read the faces.
    for (PendingSdf& p : pendingSdf) p.bitmaps.wait();
}

SdfBitmap GlyphCache::RenderGlyph(GlyphRef ref) const {
    return ref.face >= 0 ? faces[static_cast<std::size_t>(ref.face)]->RenderSdf(ref.glyph, SDF_EM, SDF_PADDING,
                                                                                SDF_ON_EDGE, SDF_DIST_SCALE)
                         : MissingBoxSdf();
}

bool GlyphCache::PlaceInto(Entry& entry, const SdfBitmap& bitmap) {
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

void GlyphCache::Store(Entry& entry, const SdfBitmap& bitmap) {
    if (!PlaceInto(entry, bitmap)) {
        ClearFullAtlas();
        if (!PlaceInto(entry, bitmap)) entry.box = {};
    }
    entry.rasterized = true;
    entry.generation = atlas.Generation();
}

void GlyphCache::ClearFullAtlas() {
    // Full even at its largest: start over. Text already laid out this frame may show wrong
    // glyphs for one frame, which beats refusing new text forever.
    Log::WarningF("text: glyph atlas full, clearing it");
    FinishPending();
    atlas.Reset();
}

const GlyphCache::Entry& GlyphCache::Glyph(GlyphRef ref) {
    Entry& entry = glyphs[GlyphKey(ref.face, ref.glyph)];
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
    if (!Fresh(entry)) Store(entry, RenderGlyph(ref));
    return entry;
}

SdfBitmap GlyphCache::BoundsOf(GlyphRef ref) const {
    return ref.face >= 0 ? faces[static_cast<std::size_t>(ref.face)]->SdfBounds(ref.glyph, SDF_EM, SDF_PADDING)
                         : MissingBoxBounds();
}

void GlyphCache::RasterizeAhead(const std::vector<GlyphRef>& order) {
    if (!rasterize) return;
    // The new glyphs are placed now, in the order the layout asks for them, so the atlas packs
    // them as it always has; their distance fields, the slow part of a first layout, are rendered
    // meanwhile on other threads and written in when the atlas is next read.
    struct Job {
        const Typeface* face;  // null: the missing-glyph box
        int glyph;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    std::vector<glm::ivec2> spots;
    std::unordered_set<std::uint64_t> seen;
    for (const GlyphRef ref : order) {
        const std::uint64_t key = GlyphKey(ref.face, ref.glyph);
        if (!seen.insert(key).second) continue;
        Entry& entry = glyphs[key];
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

void GlyphCache::FinishPending() {
    for (PendingSdf& p : pendingSdf) {
        const std::vector<SdfBitmap> bitmaps = p.bitmaps.get();
        for (std::size_t k = 0; k < bitmaps.size(); ++k) {
            atlas.Write(p.spots[k], bitmaps[k].width, bitmaps[k].height, bitmaps[k].pixels.data());
        }
    }
    pendingSdf.clear();
}

}  // namespace eng
