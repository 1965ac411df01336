// A level's layout and the layout library, with their stored JSON forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/types/SharedTypes.h"
#include "engine/core/Math.h"

// The columns of a crate-size row that a stored layout carries along (never trusted on read).
struct RefBoxRecord {
    int Index = 0;
    int BoxType = 0;
    int Count = 0;
    int Length = 0;
};

struct SerializableVector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    SerializableVector3() = default;
    SerializableVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    SerializableVector3(const eng::Vec3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: converts both ways
    operator eng::Vec3() const { return eng::Vec3(x, y, z); }            // NOLINT
};

struct BoxData {
    ::BoxType BoxType = ::BoxType::Small;
    std::optional<RefBoxRecord> refBox;
    ::ProductType ProductType = ::ProductType::None;
    SerializableVector3 Pos;
    float RotationY = 0.f;
};

using BoxLayer = std::vector<BoxData>;

struct LevelData {
    int LevelID = 0;
    bool IsSpecialStage = false;
    std::vector<float> LayerAngleList;
    std::vector<BoxLayer> boxStack;
    int LockCount = 0;
    // In memory only: the colour of every arrow in the order enemies will ask for them.
    std::vector<::ProductType> productTypeList;
};

struct LayerTypeData {
    std::vector<std::vector<BoxLayer>> NormalBasketLayerTypeList;   // slots → alternatives → crates
    std::vector<std::vector<BoxLayer>> SpecialBasketLayerTypeList;  // piles → layers (top first) → crates
};

// Indented JSON with members in field order and enumerations as numbers (the stored form).
std::string ToJsonText(const LevelData& d);
std::string ToJsonText(const LayerTypeData& d);
// None, with the reason in `error`, when the text is not a layout.
std::optional<LevelData> LevelDataFromText(std::string_view text, std::string* error = nullptr);
std::optional<LayerTypeData> LayerTypeDataFromText(std::string_view text, std::string* error = nullptr);

void from_json(const nlohmann::json& j, SerializableVector3& v);
void from_json(const nlohmann::json& j, RefBoxRecord& r);
void from_json(const nlohmann::json& j, BoxData& b);
void from_json(const nlohmann::json& j, LevelData& d);
void from_json(const nlohmann::json& j, LayerTypeData& d);
