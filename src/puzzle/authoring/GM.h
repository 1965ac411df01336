// Authoring: turns the "GMBoxPile" tree of placed crates into the layout library's JSON file.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Component.h"
#include "puzzle/level/LevelData.h"

class GM : public eng::Component {
public:
    std::string_view TypeName() const override { return "GM"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;

    // Walks a pile tree ("NormalLayer" and "SpecialPile" children) into a library; none when a crate lacks its view.
    static std::optional<LayerTypeData> BuildLibrary(eng::Transform& pile, float scale);
    // Where the library is written: the data folder's Resources/Refjson/BoxPileData.txt unless set.
    static inline std::optional<std::filesystem::path> outputFile;
    static std::filesystem::path OutputFile();

    float scale = 1.f;
    bool written = false;
};
