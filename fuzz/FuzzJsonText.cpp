// Stored JSON objects: a decoded object writes back indented and decodes to the same value.
#include "FuzzSupport.h"
#include "data/save/LocalSave.h"

#include <cstdint>

namespace {
// Shaped like a stored level layout: nested records, lists and numbers of several kinds.
struct Box {
    int type = 0;
    int color = 0;
    std::vector<float> position;
};
struct Layout {
    int level = 0;
    std::string name;
    bool shuffled = false;
    std::vector<Box> boxes;
    Serialization<std::string, int> counts;
};
bool operator==(const Box& a, const Box& b) { return a.type == b.type && a.color == b.color && a.position == b.position; }
bool operator==(const Layout& a, const Layout& b) {
    return a.level == b.level && a.name == b.name && a.shuffled == b.shuffled && a.boxes == b.boxes &&
           a.counts.target == b.counts.target;
}

// A missing key leaves the member as it was, so {"level":3} decodes to a layout with an empty name
// and no boxes.
template <class T>
void Field(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end()) FromJsonChecked(*it, out);
}
// nlohmann::json finds these functions by argument-dependent lookup, so they must stay in the
// structs' namespace. The keys must match the ones from_json reads, or a written value would come
// back as a default.
void to_json(nlohmann::json& j, const Box& b) { j = {{"type", b.type}, {"color", b.color}, {"position", b.position}}; }
void from_json(const nlohmann::json& j, Box& b) {
    // Looking up a key in a number or an array finds nothing and raises no error, so without this
    // check the text 5 would pass as a default record.
    if (!j.is_object()) throw std::invalid_argument("expected an object");
    Field(j, "type", b.type);
    Field(j, "color", b.color);
    Field(j, "position", b.position);
}
void to_json(nlohmann::json& j, const Layout& l) {
    j = {{"level", l.level}, {"name", l.name}, {"shuffled", l.shuffled}, {"boxes", l.boxes}, {"counts", l.counts}};
}
void from_json(const nlohmann::json& j, Layout& l) {
    if (!j.is_object()) throw std::invalid_argument("expected an object");
    Field(j, "level", l.level);
    Field(j, "name", l.name);
    Field(j, "shuffled", l.shuffled);
    Field(j, "boxes", l.boxes);
    Field(j, "counts", l.counts);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::PrefStore::Current().SetString("ColorMapData1", text);
    FuzzErrorCount errors;
    const auto layout = LocalSave::LoadJson<Layout>("ColorMapData1");
    // Empty text gives no layout and no error; any other text that fails to decode must count
    // exactly one.
    FUZZ_CHECK(errors.Count() == (layout || text.empty() ? 0 : 1));
    if (layout) {
        // Goes to a second key, so the first still holds the raw input for the untyped read at the
        // end.
        LocalSave::WriteJson(*layout, "ColorMapData2");
        // Both sides are optionals, so a failed second read compares unequal and is caught as
        // well.
        FUZZ_CHECK(LocalSave::LoadJson<Layout>("ColorMapData2") == layout);
    }
    // The untyped reading must survive whatever the typed one rejected.
    (void)LocalSave::LoadJson<nlohmann::json>("ColorMapData1");
    return 0;
}
