// UI quad generation and batching.
#include "engine/render/ui_draw/UiDrawList.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/text/FontLibrary.h"

namespace eng {
namespace {

// Shapes get this much extra quad around them so their anti-aliased edge is not cut off.
constexpr float AA_MARGIN = 1.5f;

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Extends a uv rectangle the way a quad grows past its shape, so images keep their placement.
glm::vec4 GrowUv(glm::vec4 uv, const Rect& r, float margin) {
    if (r.width <= 0.0f || r.height <= 0.0f) return uv;
    const float du = (uv.z - uv.x) * margin / r.width;
    const float dv = (uv.w - uv.y) * margin / r.height;
    return {uv.x - du, uv.y - dv, uv.z + du, uv.w + dv};
}

}  // namespace

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clips.clear();
    transforms.clear();
}

glm::vec4 UiDrawList::EncodeFill(const ImageFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillMethod::None:
            return {0.0f, 1.0f, 0.0f, 0.0f};
        case FillMethod::Horizontal:
            return {1.0f, amount, fill.origin == FillOrigin::Right ? 1.0f : 0.0f, 0.0f};
        case FillMethod::Vertical:
            return {2.0f, amount, fill.origin == FillOrigin::Top ? 1.0f : 0.0f, 0.0f};
        case FillMethod::Radial360: {
            // Start angle measured clockwise from straight up, as the shader measures it.
            float start = 0.0f;
            if (fill.origin == FillOrigin::Right) start = glm::half_pi<float>();
            if (fill.origin == FillOrigin::Bottom) start = glm::pi<float>();
            if (fill.origin == FillOrigin::Left) start = glm::three_over_two_pi<float>();
            return {3.0f, amount, start, fill.clockwise ? 1.0f : 0.0f};
        }
    }
    return {0.0f, 1.0f, 0.0f, 0.0f};
}

glm::vec3 UiDrawList::Place(glm::vec2 p) const {
    if (transforms.empty()) return {p, 0.0f};
    return glm::vec3(transforms.back() * glm::vec4(p, 0.0f, 1.0f));
}

namespace {

// A pixel's cost under a build of the UI shader with these features, in plain pixels; and one more
// draw's, in the same. Rough figures from llvmpipe, which runs every branch of a build for every
// pixel: the distance-field text about doubles a pixel's cost, a rounded shape adds about one plain
// pixel. A draw is priced high (a 256-pixel square) so that only large quads split a batch (a
// screen-wide dimming, a card; a button only in a phone-sized window, where its pixels are four
// times as many) and a screen keeps to a few dozen draws.
float PixelCost(std::uint8_t f) {
    return 1.0f + ((f & UI_GLYPH) ? 2.0f : 0.0f) + ((f & UI_SHAPE) ? 1.0f : 0.0f) + ((f & UI_FILL) ? 0.5f : 0.0f) +
           ((f & UI_TEXTURED) ? 0.5f : 0.0f);
}
constexpr float DRAW_COST = 65536.0f;

// Whether a quad is cheaper drawn with the batch's build widened to its features than on its own
// (a screen-wide dimming behind a line of text must not pay for the text's distance field).
bool Joins(const UiBatch& b, std::uint8_t features, float pixels) {
    const float together = (b.pixels + pixels) * PixelCost(b.features | features);
    const float apart = b.pixels * PixelCost(b.features) + pixels * PixelCost(features) + DRAW_COST;
    return together <= apart;
}

}  // namespace

void UiDrawList::PrepareBatch(TextureId texture, std::uint8_t features, float pixels) {
    const bool clipped = !clips.empty();
    const Rect clip = clipped ? clips.back() : Rect{};
    if (!batches.empty()) {
        UiBatch& b = batches.back();
        const bool sameClip = b.clipped == clipped && (!clipped || b.clip == clip);
        const bool textureFits = !texture.Valid() || !b.texture.Valid() || b.texture == texture;
        if (sameClip && textureFits && Joins(b, features, pixels)) {
            if (texture.Valid()) b.texture = texture;
            return;
        }
    }
    UiBatch b;
    b.texture = texture;
    b.clipped = clipped;
    b.clip = clip;
    b.firstIndex = static_cast<std::uint32_t>(indices.size());
    batches.push_back(b);
}

namespace {

std::uint8_t FeaturesOf(const glm::vec4& params, const glm::vec4& fill) {
    std::uint8_t f = 0;
    if (params.y > 0.5f) f |= UI_TEXTURED;
    if (params.x > 1.5f) {
        f |= UI_GLYPH;
    } else if (params.x > 0.5f) {
        f |= UI_SHAPE;
    }
    if (fill.x > 0.5f && fill.y < 0.9999f) f |= UI_FILL;
    return f;
}

}  // namespace

void UiDrawList::Emit(const QuadDesc& q) {
    if (q.max.x <= q.min.x || q.max.y <= q.min.y) return;
    if (!clips.empty() && (clips.back().width <= 0.0f || clips.back().height <= 0.0f)) return;
    const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    // The placed quad's area (a parallelogram under any affine transform), for the batching.
    const glm::vec3 a = Place(corners[0]), b = Place(corners[1]), d = Place(corners[3]);
    const float pixels = std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
    const std::uint8_t features = FeaturesOf(q.params, q.fill);
    PrepareBatch(q.texture, features, pixels);
    batches.back().pixels += pixels;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
    const std::uint32_t c1 = PackColor(q.color), c2 = PackColor(q.color2);
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({Place(corners[i]), uvs[i], c1, c2, corners[i] - q.center, q.shape, q.params, q.fill});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
    batches.back().features |= features;
}

void UiDrawList::SolidRect(const Rect& rect, glm::vec4 color, const ImageFill& fill) {
    QuadDesc q;
    q.min = rect.Min();
    q.max = rect.Max();
    q.center = rect.Center();
    q.color = color;
    q.shape = {rect.width * 0.5f, rect.height * 0.5f, 0.0f, 0.0f};
    q.params = {static_cast<float>(UiShapeMode::Image), 0.0f, 0.0f, 0.0f};
    q.fill = EncodeFill(fill);
    Emit(q);
}

void UiDrawList::TexturedRect(const Rect& rect, TextureId texture, glm::vec4 uv, glm::vec4 color,
                              const ImageFill& fill) {
    QuadDesc q;
    q.min = rect.Min();
    q.max = rect.Max();
    q.center = rect.Center();
    q.uv = uv;
    q.color = color;
    q.shape = {rect.width * 0.5f, rect.height * 0.5f, 0.0f, 0.0f};
    q.params = {static_cast<float>(UiShapeMode::Image), texture.Valid() ? 1.0f : 0.0f, 0.0f, 0.0f};
    q.fill = EncodeFill(fill);
    q.texture = texture;
    Emit(q);
}

void UiDrawList::SpriteRect(const Rect& rect, const Sprite& sprite, glm::vec4 color, const ImageFill& fill) {
    TexturedRect(rect, sprite.texture, sprite.uv, color, fill);
}

void UiDrawList::NineSlice(const Rect& rect, const Sprite& sprite, glm::vec4 color, float borderScale) {
    if (sprite.pixelSize.x <= 0.0f || sprite.pixelSize.y <= 0.0f || sprite.border == glm::vec4(0.0f)) {
        SpriteRect(rect, sprite, color);
        return;
    }
    const glm::vec4 b = sprite.border;
    // Corners shrink together when the rectangle is smaller than the two borders.
    float scale = std::max(0.0f, borderScale);
    if (b.x + b.z > 0.0f) scale = std::min(scale, rect.width / (b.x + b.z));
    if (b.y + b.w > 0.0f) scale = std::min(scale, rect.height / (b.y + b.w));
    const float xs[4] = {rect.x, rect.x + b.x * scale, rect.x + rect.width - b.z * scale, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b.y * scale, rect.y + rect.height - b.w * scale, rect.y + rect.height};
    const glm::vec2 uvPerPixel((sprite.uv.z - sprite.uv.x) / sprite.pixelSize.x,
                               (sprite.uv.w - sprite.uv.y) / sprite.pixelSize.y);
    const float us[4] = {sprite.uv.x, sprite.uv.x + b.x * uvPerPixel.x, sprite.uv.z - b.z * uvPerPixel.x, sprite.uv.z};
    const float vs[4] = {sprite.uv.y, sprite.uv.y + b.y * uvPerPixel.y, sprite.uv.w - b.w * uvPerPixel.y, sprite.uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            TexturedRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, sprite.texture,
                         {us[i], vs[j], us[i + 1], vs[j + 1]}, color);
        }
    }
}

void UiDrawList::EmitShape(const QuadDesc& q, const Rect& shape, float inset) {
    // A smaller middle saves too little of the shape's per-pixel work for the two draws it adds.
    const glm::vec2 lo = shape.Min() + glm::vec2(inset), hi = shape.Max() - glm::vec2(inset);
    if (hi.x <= lo.x || hi.y <= lo.y || (hi.x - lo.x) * (hi.y - lo.y) < 4.0f * DRAW_COST) {
        Emit(q);
        return;
    }
    // Pieces of the quad, each with the uvs it spans and the shape's own centre, so local
    // positions (and the fill's) are the same as in the whole quad.
    const auto piece = [&](glm::vec2 min, glm::vec2 max, bool plain) {
        QuadDesc p = q;
        const glm::vec2 size = q.max - q.min;
        const glm::vec2 a = (min - q.min) / size, b = (max - q.min) / size;
        p.min = min;
        p.max = max;
        p.uv = {q.uv.x + (q.uv.z - q.uv.x) * a.x, q.uv.y + (q.uv.w - q.uv.y) * a.y,
                q.uv.x + (q.uv.z - q.uv.x) * b.x, q.uv.y + (q.uv.w - q.uv.y) * b.y};
        if (plain) {
            p.params.x = static_cast<float>(UiShapeMode::Image);
            p.color2 = p.color;
        }
        Emit(p);
    };
    piece({q.min.x, q.min.y}, {q.max.x, lo.y}, false);
    piece({q.min.x, lo.y}, {lo.x, hi.y}, false);
    piece({hi.x, lo.y}, {q.max.x, hi.y}, false);
    piece({q.min.x, hi.y}, {q.max.x, q.max.y}, false);
    piece(lo, hi, true);
}

void UiDrawList::RoundedRect(const Rect& rect, const RoundedRectStyle& style, const ImageFill& fill) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float radius = std::clamp(style.radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const glm::vec4 shape(rect.width * 0.5f, rect.height * 0.5f, radius, 0.0f);
    const glm::vec4 encodedFill = EncodeFill(fill);
    if (style.shadowBlur > 0.0f && style.shadowColor.a > 0.0f) {
        QuadDesc s;
        const float grow = style.shadowBlur + AA_MARGIN;
        s.center = rect.Center() + style.shadowOffset;
        s.min = rect.Min() + style.shadowOffset - glm::vec2(grow);
        s.max = rect.Max() + style.shadowOffset + glm::vec2(grow);
        s.color = s.color2 = style.shadowColor;
        s.shape = shape;
        s.params = {static_cast<float>(UiShapeMode::RoundedRect), 0.0f, 0.0f, style.shadowBlur};
        s.fill = encodedFill;
        // Fully dark from the blur's width inside on.
        EmitShape(s, {rect.x + style.shadowOffset.x, rect.y + style.shadowOffset.y, rect.width, rect.height},
                  std::max(radius, style.shadowBlur) + 1.0f);
    }
    QuadDesc q;
    q.center = rect.Center();
    q.min = rect.Min() - glm::vec2(AA_MARGIN);
    q.max = rect.Max() + glm::vec2(AA_MARGIN);
    q.uv = GrowUv(style.uv, rect, AA_MARGIN);
    q.color = style.color;
    q.color2 = style.outlineWidth > 0.0f ? style.outlineColor : style.color;
    q.shape = shape;
    q.params = {static_cast<float>(UiShapeMode::RoundedRect), style.texture.Valid() ? 1.0f : 0.0f,
                std::max(0.0f, style.outlineWidth), 0.0f};
    q.fill = encodedFill;
    q.texture = style.texture;
    // Past the corners and the outline by the edge's anti-aliasing, a few pixels even when scaled down.
    EmitShape(q, rect, std::max(radius, std::max(0.0f, style.outlineWidth)) + 4.0f);
}

TextMetrics UiDrawList::Text(const Rect& rect, std::string_view text, const TextStyle& style) {
    if (!fonts || text.empty()) return {};
    std::vector<PlacedGlyph> glyphs;
    const TextMetrics metrics = fonts->Layout(text, rect, style, glyphs);
    const float outline = fonts->OutlineToSdf(style.outlineWidth, style.size);
    const auto emitGlyphs = [&](glm::vec2 offset, const glm::vec4* overrideColor) {
        for (const PlacedGlyph& g : glyphs) {
            QuadDesc q;
            q.min = g.min + offset;
            q.max = g.max + offset;
            q.center = (q.min + q.max) * 0.5f;
            q.uv = g.uv;
            if (overrideColor) {
                q.color = q.color2 = glm::vec4(glm::vec3(*overrideColor), overrideColor->a * g.color.a);
            } else {
                q.color = g.color;
                q.color2 = outline > 0.0f ? glm::vec4(glm::vec3(style.outlineColor), style.outlineColor.a * g.color.a)
                                          : g.color;
            }
            q.params = {static_cast<float>(UiShapeMode::Glyph), 0.0f, outline, 0.0f};
            q.fill = EncodeFill({});
            Emit(q);
        }
    };
    if (style.shadowOffset != glm::vec2(0.0f) && style.shadowColor.a > 0.0f) {
        emitGlyphs(style.shadowOffset, &style.shadowColor);
    }
    emitGlyphs({0.0f, 0.0f}, nullptr);
    return metrics;
}

void UiDrawList::WorldQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4 (&colors)[4],
                           TextureId texture) {
    PrepareBatch(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::vec4 params(static_cast<float>(UiShapeMode::Image), texture.Valid() ? 1.0f : 0.0f, 0.0f, 0.0f);
    const glm::vec4 fill = EncodeFill({});
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c = PackColor(colors[i]);
        vertices.push_back({corners[i], uvs[i], c, c, glm::vec2(0.0f), glm::vec4(0.0f), params, fill});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
    batches.back().features |= FeaturesOf(params, fill);
}

void UiDrawList::PushClip(const Rect& rect) { clips.push_back(clips.empty() ? rect : Intersect(clips.back(), rect)); }

void UiDrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

void UiDrawList::PushTransform(const glm::mat4& m) {
    transforms.push_back(transforms.empty() ? m : transforms.back() * m);
}

void UiDrawList::PopTransform() {
    if (!transforms.empty()) transforms.pop_back();
}

}  // namespace eng
