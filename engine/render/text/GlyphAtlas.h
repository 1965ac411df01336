// A one-channel texture that glyphs are packed into on demand (shelf packing). CPU side only; the
// backend uploads it when Revision() changes.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024, int maxHeight = 2048);

    // Top-left of a free w x h area, or nullopt when even a grown atlas has no room.
    std::optional<glm::ivec2> Allocate(int w, int h);
    void Write(glm::ivec2 at, int w, int h, const std::uint8_t* pixels);
    // Drops every glyph; Generation() changes so cached placements know they are stale.
    // Growing (when a shelf does not fit) keeps placements, so it does not change the generation.
    void Reset();

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::uint64_t Revision() const { return revision; }
    std::uint32_t Generation() const { return generation; }

private:
    bool Grow();

    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };

    int width;
    int height;
    int maxHeight;
    std::vector<std::uint8_t> pixels;
    std::vector<Shelf> shelves;
    std::uint64_t revision = 1;
    std::uint32_t generation = 1;
};

}  // namespace eng
