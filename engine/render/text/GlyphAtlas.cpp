// Shelf packing: glyphs of similar height share a row; the atlas doubles in height before giving up.
#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {
constexpr int GAP = 1;  // keeps bilinear filtering from bleeding between neighbours
}

GlyphAtlas::GlyphAtlas(int w, int h, int maxH)
    : width(std::max(16, w)), height(std::max(16, h)), maxHeight(std::max(maxH, height)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

std::optional<glm::ivec2> GlyphAtlas::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w + GAP > width) return std::nullopt;
    for (;;) {
        // Best shelf: tall enough, not wastefully tall, with room left.
        Shelf* best = nullptr;
        for (Shelf& s : shelves) {
            if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w + GAP <= width) {
                if (!best || s.height < best->height) best = &s;
            }
        }
        if (best) {
            const glm::ivec2 at(best->x, best->y);
            best->x += w + GAP;
            return at;
        }
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height + GAP;
        if (top + h <= height) {
            shelves.push_back({top, h, w + GAP});
            return glm::ivec2(0, top);
        }
        if (!Grow()) return std::nullopt;
    }
}

bool GlyphAtlas::Grow() {
    if (height * 2 > maxHeight) return false;
    // Rows are stored top first, so new rows go below and every placement keeps its pixel position;
    // glyph uvs are kept in atlas pixels for exactly this reason.
    height *= 2;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    ++revision;
    return true;
}

void GlyphAtlas::Write(glm::ivec2 at, int w, int h, const std::uint8_t* src) {
    if (!src || at.x < 0 || at.y < 0 || at.x + w > width || at.y + h > height) return;
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels[static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(at.x)],
                    src + static_cast<std::size_t>(row) * static_cast<std::size_t>(w), static_cast<std::size_t>(w));
    }
    ++revision;
}

void GlyphAtlas::Reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    shelves.clear();
    ++generation;
    ++revision;
}

}  // namespace eng
