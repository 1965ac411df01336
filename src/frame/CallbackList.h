// A multicast callback slot: handlers added and removed by identity, raised in order; empty does nothing.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <vector>

#include "frame/CallbackKey.h"

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    // Adding the same handler twice calls it twice, once per addition, like a multicast delegate.
    void Add(const void* owner, std::uintptr_t tag, Fn fn) { entries_.push_back({CallbackKey(owner, tag), std::move(fn)}); }
    template <class Obj, class C>
        requires std::derived_from<Obj, C>
    void Add(Obj* obj, void (C::*method)(Args...)) {
        C* target = obj;
        entries_.push_back({CallbackKey(target, method), [target, method](Args... a) { (target->*method)(a...); }});
    }
    // Removes the most recent equal addition; nothing when there is none.
    void Remove(const void* owner, std::uintptr_t tag) { RemoveKey(CallbackKey(owner, tag)); }
    template <class Obj, class C>
        requires std::derived_from<Obj, C>
    void Remove(Obj* obj, void (C::*method)(Args...)) {
        RemoveKey(CallbackKey(static_cast<C*>(obj), method));
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    // Handlers added or removed while raising take effect from the next raise.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        CallbackKey key;
        Fn fn;
    };
    void RemoveKey(const CallbackKey& key) {
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) { return e.key == key; });
        if (it != entries_.rend()) entries_.erase(std::next(it).base());
    }
    std::vector<Entry> entries_;
};

using ActionList = CallbackList<>;
