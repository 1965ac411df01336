/*
 * Holds the process-wide preference store and the in-memory implementation it starts with. Setters
 * write a tagged PrefValue into a hash map, and the typed getters go through Find, which treats a
 * type mismatch as a missing key. Get and HasKey ignore the type.
 */
#include "engine/core/PrefStore.h"

#include <algorithm>

namespace eng {
namespace {
// The function-local static builds the default store on first use, so code running during static
// initialisation can already call Current.
std::unique_ptr<PrefStore>& CurrentSlot() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}
}  // namespace

PrefStore& PrefStore::Current() { return *CurrentSlot(); }

// Null installs a fresh, empty memory store, so Current can always dereference the slot. The
// previous store is destroyed here, so no reference from Current, including the one a Group holds,
// may be used across this call.
void PrefStore::SetCurrent(std::unique_ptr<PrefStore> store) {
    CurrentSlot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

void MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) {
    PrefValue v;
    v.type = PrefType::Int;
    v.i = value;
    // Replaces the whole value, so a key that held text becomes an int and GetString then finds
    // nothing.
    values_[std::string(key)] = std::move(v);
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    PrefValue v;
    v.type = PrefType::Float;
    v.f = value;
    values_[std::string(key)] = std::move(v);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    PrefValue v;
    v.type = PrefType::Text;
    v.s = std::string(value);
    values_[std::string(key)] = std::move(v);
}

// The pointer aims into the map and is valid only until that entry is erased, so the getters copy
// the value out at once.
const PrefValue* MemoryPrefStore::Find(std::string_view key, PrefType type) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

std::optional<std::int32_t> MemoryPrefStore::GetInt(std::string_view key) const {
    if (auto* v = Find(key, PrefType::Int)) return v->i;
    return std::nullopt;
}

std::optional<float> MemoryPrefStore::GetFloat(std::string_view key) const {
    if (auto* v = Find(key, PrefType::Float)) return v->f;
    return std::nullopt;
}

std::optional<std::string> MemoryPrefStore::GetString(std::string_view key) const {
    if (auto* v = Find(key, PrefType::Text)) return v->s;
    return std::nullopt;
}

std::optional<PrefValue> MemoryPrefStore::Get(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }

void MemoryPrefStore::DeleteKey(std::string_view key) { values_.erase(std::string(key)); }

void MemoryPrefStore::DeleteAll() { values_.clear(); }

std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::All() const {
    std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
    // The hash map has no useful order; keys are unique, so sorting by key alone gives a
    // repeatable listing.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace eng
