// Small typed ids for renderer resources; zero means "none".
#pragma once

#include <compare>
#include <cstdint>

namespace eng {

template <class Tag>
struct RenderHandle {
    std::uint32_t value = 0;

    bool Valid() const { return value != 0; }
    auto operator<=>(const RenderHandle&) const = default;
};

struct MeshTag;
struct MaterialTag;
struct TextureTag;

using MeshId = RenderHandle<MeshTag>;
using MaterialId = RenderHandle<MaterialTag>;
// TextureId{} draws as plain white, so untextured things need no special case.
using TextureId = RenderHandle<TextureTag>;

}  // namespace eng
