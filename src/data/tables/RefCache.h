// A record map that iterates in the order keys were first stored (the table's row order).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

template <class K>
struct RefKeyHash {
    std::size_t operator()(const K& k) const { return std::hash<K>{}(k); }
};
template <>
struct RefKeyHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K, class T>
class RefCache {
public:
    using key_type = K;
    using record_type = T;

    // Stores under `key`; a record already stored there is overwritten in place, so
    // pointers handed out earlier stay valid and the key keeps its place in the order.
    T& Put(const K& key, T record) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            *records_[it->second].second = std::move(record);
            return *records_[it->second].second;
        }
        index_.emplace(key, records_.size());
        records_.emplace_back(key, std::make_unique<T>(std::move(record)));
        return *records_.back().second;
    }

    template <class Q>
    const T* Find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : records_[it->second].second.get();
    }
    // The record under `key`, or nullptr after one error line: `missing` formatted with the key.
    template <class Q>
    const T* FindOrReport(const Q& key, std::string_view missing) const {
        if (const T* record = Find(key)) return record;
        eng::Log::Error(fmt::format(fmt::runtime(missing), key));
        return nullptr;
    }
    template <class Q>
    bool Contains(const Q& key) const {
        return Find(key) != nullptr;
    }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const K& KeyAt(std::size_t i) const { return records_[i].first; }
    const T& At(std::size_t i) const { return *records_[i].second; }

    // Drops every record; only tests and tools reset a table.
    void Clear() {
        records_.clear();
        index_.clear();
    }

    class const_iterator {
    public:
        using Inner = typename std::vector<std::pair<K, std::unique_ptr<T>>>::const_iterator;
        explicit const_iterator(Inner it) : it_(it) {}
        const T& operator*() const { return *it_->second; }
        const T* operator->() const { return it_->second.get(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        Inner it_;
    };
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

private:
    std::vector<std::pair<K, std::unique_ptr<T>>> records_;
    std::unordered_map<K, std::size_t, RefKeyHash<K>, std::equal_to<>> index_;
};
