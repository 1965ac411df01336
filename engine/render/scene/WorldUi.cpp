// Trails, bars, labels and flat texts of the scene as world-space interface geometry.
#include "engine/render/scene/WorldUi.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/CameraMath.h"

namespace eng {
namespace {

// Local canvas space (x right, y down, in canvas units) laid flat facing the camera.
glm::mat4 Billboard(const CameraParams& camera, glm::vec3 position, float unitSize) {
    // The first two columns carry the unit scale: with a unitSize of 0.01, a bar 100 canvas units
    // wide comes out 1 world unit wide. The forward column stays unscaled, because the interface
    // geometry is flat and lies at z = 0.
    const glm::vec3 right = CameraRight(camera) * unitSize;
    const glm::vec3 down = -CameraUp(camera) * unitSize;
    return glm::mat4(glm::vec4(right, 0.0f), glm::vec4(down, 0.0f), glm::vec4(CameraForward(camera), 0.0f),
                     glm::vec4(position, 1.0f));
}

}  // namespace

// Trails go in first, in scene order and without depth sorting. Bars, labels and flat texts are
// then gathered into one list so that the three kinds can be sorted against each other.
void BuildWorldUi(const CameraParams& camera, const DrawList& scene, UiDrawList& worldGenerated) {
    const glm::vec3 eye = camera.position;
    const glm::vec3 forward = CameraForward(camera);

    for (const TrailStrip& trail : scene.Trails()) {
        const std::vector<glm::vec3>& p = trail.points;
        if (p.size() < 2) continue;
        // Distance from the head up to each point, so taper and fade follow length and not point
        // count. Points 1 and then 3 units apart give 0, 1, 4, hence t = 0, 0.25, 1.
        std::vector<float> along(p.size(), 0.0f);
        for (std::size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + glm::distance(p[i - 1], p[i]);
        // The floor keeps the division below defined when all the points coincide; t is then 0
        // everywhere.
        const float total = std::max(along.back(), 1e-5f);
        std::vector<glm::vec3> left(p.size()), right(p.size());
        std::vector<glm::vec4> colors(p.size());
        std::vector<float> us(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Direction from the previous point to the next one; at both ends the index is
            // clamped, which leaves the single adjoining segment.
            const glm::vec3 tangent = p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0];
            // Under perspective each point is seen along its own ray from the eye, while
            // orthographic rays all run parallel to forward.
            const glm::vec3 view = camera.orthographic ? forward : p[i] - eye;
            glm::vec3 side = glm::cross(tangent, view);
            const float len = glm::length(side);
            // The cross product vanishes when the trail runs straight along the view or its
            // neighbours coincide, so the camera's right stands in for the side.
            side = len > 1e-6f ? side / len : CameraRight(camera);
            const float t = along[i] / total;
            const float half = 0.5f * (trail.headWidth + (trail.tailWidth - trail.headWidth) * t);
            left[i] = p[i] + side * half;
            right[i] = p[i] - side * half;
            colors[i] = trail.headColor + (trail.tailColor - trail.headColor) * t;
            us[i] = t;
        }
        // Neighbouring quads share the edge computed at their common point, so the ribbon has no
        // gaps at bends. Corners, uvs and colours must keep the same order.
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            const glm::vec3 corners[4] = {left[i], left[i + 1], right[i + 1], right[i]};
            const glm::vec2 uvs[4] = {{us[i], 0.0f}, {us[i + 1], 0.0f}, {us[i + 1], 1.0f}, {us[i], 1.0f}};
            const glm::vec4 cs[4] = {colors[i], colors[i + 1], colors[i + 1], colors[i]};
            worldGenerated.WorldQuad(corners, uvs, cs, trail.texture);
        }
    }

    // Bars, labels and flat text blend over each other, so they go far to near.
    struct Item {
        float depth;
        // 0 is a bar, 1 a label, 2 a flat text; it selects the scene list that `index` refers to.
        int kind;
        std::size_t index;
    };
    std::vector<Item> items;
    const auto depthOf = [&](glm::vec3 p) { return glm::dot(p - eye, forward); };
    for (std::size_t i = 0; i < scene.Bars().size(); ++i) items.push_back({depthOf(scene.Bars()[i].position), 0, i});
    for (std::size_t i = 0; i < scene.Labels().size(); ++i) {
        items.push_back({depthOf(scene.Labels()[i].position), 1, i});
    }
    for (std::size_t i = 0; i < scene.Texts().size(); ++i) {
        items.push_back({depthOf(glm::vec3(scene.Texts()[i].world[3])), 2, i});
    }
    // Being stable, the sort leaves items of equal depth in the order added: bars, then labels,
    // then texts.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    for (const Item& item : items) {
        // Under perspective, anything level with the eye or behind it is dropped; an orthographic
        // view keeps it.
        if (item.depth <= 0.0f && !camera.orthographic) continue;
        if (item.kind == 0) {
            const WorldBar& bar = scene.Bars()[item.index];
            worldGenerated.PushTransform(Billboard(camera, bar.position, bar.unitSize));
            const Rect outer{-bar.size.x * 0.5f, -bar.size.y * 0.5f, bar.size.x, bar.size.y};
            RoundedRectStyle back;
            back.color = bar.backColor;
            back.radius = bar.size.y * 0.5f;
            back.outlineWidth = bar.outlineWidth;
            back.outlineColor = bar.outlineColor;
            worldGenerated.RoundedRect(outer, back);
            // The fill sits one unit inside the outline: the default 100 x 14 bar with outline 2
            // has an inset of 3, so the fill is 94 x 8 with radius 4.
            const float inset = bar.outlineWidth + 1.0f;
            const Rect inner{outer.x + inset, outer.y + inset, outer.width - 2.0f * inset, outer.height - 2.0f * inset};
            RoundedRectStyle front;
            front.color = bar.fillColor;
            front.radius = inner.height * 0.5f;
            worldGenerated.RoundedRect(inner, front, {FillMethod::Horizontal, bar.fill, FillOrigin::Left, true});
            worldGenerated.PopTransform();
        } else if (item.kind == 1) {
            const WorldLabel& label = scene.Labels()[item.index];
            worldGenerated.PushTransform(Billboard(camera, label.position, label.unitSize));
            // The empty rectangle makes the origin the anchor: centred text extends equally to
            // both sides of it. Its zero width also turns wrapping off.
            worldGenerated.Text({0.0f, 0.0f, 0.0f, 0.0f}, label.text, label.style);
            worldGenerated.PopTransform();
        } else {
            const Text3D& text = scene.Texts()[item.index];
            // Orientation comes from the text's own matrix, not the camera. The negated y turns
            // the canvas's downward axis into the matrix's upward one.
            const float u = text.unitSize;
            const glm::mat4 local(glm::vec4(u, 0, 0, 0), glm::vec4(0, -u, 0, 0), glm::vec4(0, 0, u, 0),
                                  glm::vec4(0, 0, 0, 1));
            worldGenerated.PushTransform(text.world * local);
            worldGenerated.Text({0.0f, 0.0f, 0.0f, 0.0f}, text.text, text.style);
            worldGenerated.PopTransform();
        }
    }
}

}  // namespace eng
