// Wrappers that let a list or a dictionary be stored as one JSON object.
#pragma once

#include "data/save/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

template <class... T>
struct Serialization;

// A list stored as {"target":[...]}.
template <class T>
struct Serialization<T> {
    std::vector<T> target;
};

// A dictionary stored as {"keys":[...],"values":[...]}; `target` itself is not stored.
template <class K, class V>
struct Serialization<K, V> {
    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> target;

    // Fills the stored lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Pairs keys[i] with values[i] up to the shorter list; a repeated key takes its later
    // value instead of failing the whole read.
    void OnAfterDeserialize() {
        target.clear();
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) target.insert_or_assign(keys[i], values[i]);
    }
};

// Like the engine's record reader, a missing field keeps its default; a field of the wrong
// shape, or a text that is not an object at all, fails the read.
namespace serialization_detail {
inline void RequireObject(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("expected a JSON object, found " + std::string(json.type_name()));
}
}  // namespace serialization_detail

// Written for either JSON flavour so that records that keep their field order keep it here.
template <class Json, class T>
    requires std::is_constructible_v<Json, const std::vector<T>&>
void to_json(Json& json, const Serialization<T>& s) {
    json = Json::object();
    json["target"] = s.target;
}

template <class T>
void from_json(const nlohmann::json& json, Serialization<T>& s) {
    serialization_detail::RequireObject(json);
    s.target.clear();
    if (auto it = json.find("target"); it != json.end()) FromJsonChecked(*it, s.target);
}

template <class Json, class K, class V>
    requires std::is_constructible_v<Json, const K&> && std::is_constructible_v<Json, const V&>
void to_json(Json& json, const Serialization<K, V>& s) {
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [k, v] : s.target) {
        keys.push_back(k);
        values.push_back(v);
    }
    json = Json::object();
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
}

template <class K, class V>
void from_json(const nlohmann::json& json, Serialization<K, V>& s) {
    serialization_detail::RequireObject(json);
    s.keys.clear();
    s.values.clear();
    if (auto it = json.find("keys"); it != json.end()) FromJsonChecked(*it, s.keys);
    if (auto it = json.find("values"); it != json.end()) FromJsonChecked(*it, s.values);
    s.OnAfterDeserialize();
}
