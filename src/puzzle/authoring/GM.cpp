/*
 * Exports a hand-built pile of crates as a layout library in JSON text. On Awake the GMBoxPile
 * prefab is taken from the pool, its two groups are walked into nested lists of box data, and the
 * text is written to the output file. A missing group or a crate without BoxView abandons the
 * export before the file is touched.
 */
#include "puzzle/authoring/GM.h"

#include <cmath>
#include <fstream>

#include "data/save/LocalSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "frame/pool/ObjectPool.h"
#include "puzzle/box/BoxView.h"

void GM::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    scale = eng::json::Get<float>(fields, "scale", scale);
}

std::filesystem::path GM::OutputFile() {
    if (outputFile) return *outputFile;
    return LocalSave::DataFolder() / "Resources" / "Refjson" / "BoxPileData.txt";
}

namespace {

// 0 ≤ angle < 360, the way designers read turns; exact quarter turns stay exact.
float Degrees360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line.
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    float quarter = std::round(d / 90.f) * 90.f;
    if (std::fabs(d - quarter) < 1e-3f) d = quarter;
    // Snapping can round up to a full turn: 359.9995 lies within 0.001 of 360, becomes 360 and
    // must come back as 0.
    return d >= 360.f ? 0.f : d;
}

// Written beside the target and renamed over it: a failed write never leaves half a library behind.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows up in the check below. The block also
        // ends the stream's life before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// Children of `group` → lists → crates, in child order.
bool Walk(eng::Transform* group, const char* name, float scale, std::vector<std::vector<BoxLayer>>& out) {
    if (!group) {
        // A renamed group would otherwise write an empty library over the real one.
        eng::Log::ErrorF("GMBoxPile has no {} child", name);
        return false;
    }
    // Child order becomes the index in the library, and empty lists are kept, so reordering or
    // removing children shifts the entries after them.
    for (eng::Transform* outer : group->children()) {
        std::vector<BoxLayer> lists;
        for (eng::Transform* list : outer->children()) {
            BoxLayer layer;
            for (eng::Transform* crate : list->children()) {
                BoxView* view = crate->gameObject()->GetComponent<BoxView>();
                if (!view) {
                    eng::Log::ErrorF("GMBoxPile: {} has no BoxView", crate->gameObject()->name());
                    return false;
                }
                BoxData box;
                box.BoxType = view->Type;
                // Only the position is scaled: with scale 0.5, a crate at (2, 0, 4) is stored at
                // (1, 0, 2).
                box.Pos = crate->position() * scale;
                box.RotationY = Degrees360(crate->eulerAngles().y);
                layer.push_back(box);
            }
            lists.push_back(std::move(layer));
        }
        out.push_back(std::move(lists));
    }
    return true;
}

}  // namespace

std::optional<LayerTypeData> GM::BuildLibrary(eng::Transform& pile, float scale) {
    LayerTypeData lib;
    // Both groups must be complete; a half-filled library is discarded instead of returned.
    if (!Walk(pile.Find("NormalLayer"), "NormalLayer", scale, lib.NormalBasketLayerTypeList)) return std::nullopt;
    if (!Walk(pile.Find("SpecialPile"), "SpecialPile", scale, lib.SpecialBasketLayerTypeList)) return std::nullopt;
    return lib;
}

void GM::Awake() {
    eng::GameObject* pile = ObjectPool::Instance().Get("Prop", "GMBoxPile", false);
    if (!pile) return;
    auto lib = BuildLibrary(pile->transform(), scale);
    if (!lib) return;
    std::filesystem::path file = OutputFile();
    if (!WriteWhole(file, ToJsonText(*lib) + "\n")) {
        eng::Log::ErrorF("Could not write the layout library to {}", file.string());
        return;
    }
    written = true;
    eng::Log::Info("Player data saved to: " + file.string());
}
