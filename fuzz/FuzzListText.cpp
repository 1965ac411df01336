// Stored list texts: a decoded list writes back to a text that decodes to the same list.
#include "FuzzSupport.h"
#include "data/save/LocalSave.h"

#include <cstdint>

namespace {
// The one-byte marks let stored numbers outside -128 to 127 meet a target too small for them.
struct Entry {
    int id = 0;
    double weight = 0;
    std::string name;
    std::vector<std::int8_t> marks;
};
bool operator==(const Entry& a, const Entry& b) {
    return a.id == b.id && a.weight == b.weight && a.name == b.name && a.marks == b.marks;
}
void to_json(nlohmann::json& j, const Entry& e) {
    j = {{"id", e.id}, {"weight", e.weight}, {"name", e.name}, {"marks", e.marks}};
}
// Absent keys keep the defaults, so {} is a valid entry, while a value that is not an object is
// refused.
void from_json(const nlohmann::json& j, Entry& e) {
    if (!j.is_object()) throw std::invalid_argument("expected an object");
    if (auto it = j.find("id"); it != j.end()) FromJsonChecked(*it, e.id);
    if (auto it = j.find("weight"); it != j.end()) FromJsonChecked(*it, e.weight);
    if (auto it = j.find("name"); it != j.end()) FromJsonChecked(*it, e.name);
    if (auto it = j.find("marks"); it != j.end()) FromJsonChecked(*it, e.marks);
}

// The first read may drop or reject what it likes. Whatever list it returns must then survive a
// write and a second read unchanged.
template <class T>
void Check(const std::string& text) {
    eng::PrefStore::Current().SetString("list", text);
    const std::vector<T> list = LocalSave::GetList<T>("list");
    LocalSave::SetList("again", list);
    // Counting starts after the raw text was read, so only errors from reading back the list's own
    // output fail the check.
    FuzzErrorCount errors;
    FUZZ_CHECK(LocalSave::GetList<T>("again") == list);
    FUZZ_CHECK(errors.Count() == 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check<int>(text);
    Check<std::uint8_t>(text);
    Check<float>(text);
    // std::vector<bool> packs its elements into bits and hands out proxies, so it exercises list
    // code differently from the other types.
    Check<bool>(text);
    Check<std::string>(text);
    Check<Entry>(text);
    Check<std::vector<int>>(text);
    return 0;
}
