// Measuring aids, switched on only by QK_RENDER_DEBUG: passes left out of the frame, and the
// fragments each draw writes (occlusion queries, desktop GL only), logged by pass and by draw
// with their share of the pixels, so overdraw and the costly draws show.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/scene/MeshLibrary.h"

namespace eng {

// Cuts the text at each comma, trims spaces and matches the word exactly, case included. For
// "no-sky, flat,foo" skipped becomes 2, flatMeshes is set and foo goes to unknown.
GlDebugPasses GlDebugPasses::Parse(std::string_view text, std::string* unknown) {
    // A name's place here is its bit in skipped, so reordering the list changes which pass a word
    // leaves out: no-opaque is 1, no-shadows is 4.
    static constexpr std::string_view NAMES[PASS_COUNT] = {"no-opaque",    "no-sky",      "no-shadows",
                                                           "no-transparent", "no-particles", "no-world-ui",
                                                           "no-screen-ui", "no-upscale"};
    GlDebugPasses d;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view word = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word.empty()) continue;
        const auto* named = std::find(std::begin(NAMES), std::end(NAMES), word);
        if (named != std::end(NAMES)) {
            d.skipped |= 1u << (named - std::begin(NAMES));
        } else if (word == "flat") {
            d.flatMeshes = true;
        } else if (word == "count") {
            d.countFragments = true;
        } else if (unknown) {
            // Unknown words are appended to what the caller's string already holds, parted by a
            // space; a null pointer drops them.
            if (!unknown->empty()) *unknown += ' ';
            *unknown += word;
        }
    }
    return d;
}

std::string GlBackend::BatchName(const MeshBatch& b) const {
    // Without a name list, or with a handle outside it, the name falls back to the number, as in
    // "mesh 7 x40".
    std::string name = meshNames && b.mesh.Valid() && b.mesh.value <= meshNames->Count()
                           ? meshNames->Name(b.mesh)
                           : "mesh " + std::to_string(b.mesh.value);
    name += " x" + std::to_string(b.instanceCount);
    if (b.material && !b.material->lit) name += " unlit";
    if (b.texture.Valid()) name += " textured";
    if (b.vertexLit) name += " vertex-lit";
    return name;
}

// GL allows one open query per target, so each call needs its CountTo before the next, with
// counting unchanged in between.
void GlBackend::CountFrom(const char* pass, const std::string& what) {
#ifdef GL_SAMPLES_PASSED
    if (!counting) return;
    // Query objects are pooled: the nth counted draw uses the nth id, and a new one is made only
    // when the pool has run out.
    if (counted.size() == queries.size()) {
        queries.push_back(0);
        glGenQueries(1, &queries.back());
    }
    counted.push_back({queries[counted.size()], pass, what});
    glBeginQuery(GL_SAMPLES_PASSED, counted.back().query);
#else
    (void)pass;
    (void)what;
#endif
}

void GlBackend::CountTo() {
#ifdef GL_SAMPLES_PASSED
    if (counting) glEndQuery(GL_SAMPLES_PASSED);
#endif
}

void GlBackend::ReportCounts(glm::ivec2 scene, glm::ivec2 window) {
    if (!counting || counted.empty()) return;
#ifdef GL_SAMPLES_PASSED
    const double scenePixels = static_cast<double>(scene.x) * scene.y;
    const double windowPixels = static_cast<double>(window.x) * window.y;
    std::map<std::string, double> passes;
    std::vector<std::pair<double, const Counted*>> draws;
    for (const Counted& c : counted) {
        GLuint samplesPassed = 0;
        // Asking for the result waits until the GPU has finished that draw.
        glGetQueryObjectuiv(c.query, GL_QUERY_RESULT, &samplesPassed);
        passes[c.pass] += samplesPassed;
        draws.emplace_back(samplesPassed, &c);
    }
    // The screen UI and the upscale are measured against the window, the rest against the scene:
    // 3000 fragments on a 100x60 target give 0.50.
    const auto share = [&](const std::string& pass, double n) {
        const bool full = pass == "screen ui" || pass == "upscale";
        return n / (full ? windowPixels : scenePixels);
    };
    double sceneTotal = 0.0;
    for (const auto& [pass, n] : passes) {
        if (pass != "screen ui" && pass != "upscale") sceneTotal += n;
        Log::InfoF("render: fragments {:<12} {:>9.0f} ({:.2f} of its target's pixels)", pass, n, share(pass, n));
    }
    Log::InfoF("render: fragments of the {}x{} scene {:.0f}: {:.2f} a pixel", scene.x, scene.y, sceneTotal,
               sceneTotal / scenePixels);
    // Costliest first, at most 24 lines. The pointers in draws stay good because counted is not
    // changed before the clear at the end.
    std::sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < draws.size() && i < 24; ++i) {
        const Counted& c = *draws[i].second;
        Log::InfoF("render: fragments   {:>9.0f} {:.3f} {} {}", draws[i].first, share(c.pass, draws[i].first), c.pass,
                   c.what);
    }
#else
    (void)scene;
    (void)window;
#endif
    // Only the list is emptied; the ids in queries stay for the next round.
    counted.clear();
}

}  // namespace eng
