/*
 * Turns level layouts and the layout library into JSON text and back. Writing builds each object
 * member by member through the Ordered overloads, while reading goes through from_json and the
 * Read helper. Errors are thrown where they are found and end in FromText, which gives back no
 * value and the reason, so a text is taken whole or not at all.
 */
#include "puzzle/level/LevelData.h"

#include <charconv>

#include "data/save/JsonText.h"

// Members are written in field order; enumerations as their numbers.
using ordered = nlohmann::ordered_json;

namespace {
// A float as the double with the same shortest decimal text, so 0.21f is written "0.21".
double Plain(float f) {
    // Widening 0.21f directly would give about 0.2099999934, and those digits would land in the
    // file. Going through the shortest text gives the double 0.21.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

ordered Ordered(const SerializableVector3& v) {
    return ordered{{"x", Plain(v.x)}, {"y", Plain(v.y)}, {"z", Plain(v.z)}};
}

ordered Ordered(const BoxData& b) {
    ordered j;
    j["BoxType"] = static_cast<int>(b.BoxType);
    if (b.refBox) {
        j["refBox"] = ordered{{"Index", b.refBox->Index},
                              {"BoxType", b.refBox->BoxType},
                              {"Count", b.refBox->Count},
                              {"Length", b.refBox->Length}};
    } else {
        // Written as null to keep the member present; on reading, null leaves the record unset.
        j["refBox"] = nullptr;
    }
    j["ProductType"] = static_cast<int>(b.ProductType);
    j["Pos"] = Ordered(b.Pos);
    j["RotationY"] = Plain(b.RotationY);
    return j;
}

// An empty layer is still written, as an empty array, so the layers after it keep their index.
ordered Ordered(const std::vector<BoxLayer>& layers) {
    ordered out = ordered::array();
    for (const auto& layer : layers) {
        ordered l = ordered::array();
        for (const auto& b : layer) l.push_back(Ordered(b));
        out.push_back(std::move(l));
    }
    return out;
}

// A member that must fit its field; absent or null reads as the fallback, anything else that does not fit throws.
template <class T>
T Read(const nlohmann::json& j, const char* key, T fallback) {
    // Looking up a key in an array or a number finds nothing, so without this test such a value
    // would pass as an object full of fallbacks.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    T value{};
    FromJsonChecked(*it, value);
    return value;
}
}  // namespace

void from_json(const nlohmann::json& j, SerializableVector3& v) {
    v.x = Read(j, "x", 0.f);
    v.y = Read(j, "y", 0.f);
    v.z = Read(j, "z", 0.f);
}
void from_json(const nlohmann::json& j, RefBoxRecord& r) {
    r.Index = Read(j, "Index", 0);
    r.BoxType = Read(j, "BoxType", 0);
    r.Count = Read(j, "Count", 0);
    r.Length = Read(j, "Length", 0);
}

void from_json(const nlohmann::json& j, BoxData& b) {
    int type = Read(j, "BoxType", 0);
    // Checked before the cast, so a 3 is an error and not an enumeration value without a name.
    if (type < 0 || type > 2) throw nlohmann::json::other_error::create(501, "BoxType out of range", &j);
    b.BoxType = static_cast<BoxType>(type);
    // A refBox or Pos that is not an object is passed over without an error, unlike the members
    // that go through Read.
    if (auto it = j.find("refBox"); it != j.end() && it->is_object()) b.refBox = it->get<RefBoxRecord>();
    int colour = Read(j, "ProductType", 0);
    // Both 0 and PRODUCT_COLOR_COUNT itself are accepted, and an absent colour reads as 0.
    if (colour < 0 || colour > PRODUCT_COLOR_COUNT)
        throw nlohmann::json::other_error::create(501, "ProductType out of range", &j);
    b.ProductType = static_cast<ProductType>(colour);
    if (auto it = j.find("Pos"); it != j.end() && it->is_object()) b.Pos = it->get<SerializableVector3>();
    b.RotationY = Read(j, "RotationY", 0.f);
}

std::string ToJsonText(const LevelData& d) {
    ordered o;
    o["LevelID"] = d.LevelID;
    o["IsSpecialStage"] = d.IsSpecialStage;
    ordered angles = ordered::array();
    for (float a : d.LayerAngleList) angles.push_back(Plain(a));
    o["LayerAngleList"] = std::move(angles);
    o["boxStack"] = Ordered(d.boxStack);
    o["LockCount"] = d.LockCount;
    return o.dump(2);
}
// Absent members are no error: the text {} reads as level 0 without layers, so a caller has to
// judge whether the level can be played.
void from_json(const nlohmann::json& j, LevelData& d) {
    d.LevelID = Read(j, "LevelID", 0);
    d.IsSpecialStage = Read(j, "IsSpecialStage", false);
    d.LayerAngleList = Read(j, "LayerAngleList", std::vector<float>{});
    d.boxStack = Read(j, "boxStack", std::vector<BoxLayer>{});
    d.LockCount = Read(j, "LockCount", 0);
    // The list is not part of the text, so entries from an earlier level must not stay behind in a
    // reused object.
    d.productTypeList.clear();
}

std::string ToJsonText(const LayerTypeData& d) {
    ordered o;
    ordered normal = ordered::array();
    for (const auto& slot : d.NormalBasketLayerTypeList) normal.push_back(Ordered(slot));
    ordered special = ordered::array();
    for (const auto& pile : d.SpecialBasketLayerTypeList) special.push_back(Ordered(pile));
    o["NormalBasketLayerTypeList"] = std::move(normal);
    o["SpecialBasketLayerTypeList"] = std::move(special);
    return o.dump(2);
}

namespace {
// Malformed text, wrong types and values out of range arrive here alike as exceptions. `error` is
// written only on failure and may be null.
template <class T>
std::optional<T> FromText(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<LevelData> LevelDataFromText(std::string_view text, std::string* error) {
    return FromText<LevelData>(text, error);
}

std::optional<LayerTypeData> LayerTypeDataFromText(std::string_view text, std::string* error) {
    return FromText<LayerTypeData>(text, error);
}
// A missing list reads as empty, so a library without slots still loads and its user has to check
// for that.
void from_json(const nlohmann::json& j, LayerTypeData& d) {
    d.NormalBasketLayerTypeList = Read(j, "NormalBasketLayerTypeList", std::vector<std::vector<BoxLayer>>{});
    d.SpecialBasketLayerTypeList = Read(j, "SpecialBasketLayerTypeList", std::vector<std::vector<BoxLayer>>{});
}
