// A multicast callback slot: handlers added and removed by identity or id, raised in order; empty does nothing.
#pragma once

#include <algorithm>
#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "frame/bus/CallbackKey.h"

// The handler list is immutable and swapped by compare-and-swap, so handlers may be added and
// removed from any thread (the publisher kit's public events) while a raise walks its snapshot.
template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    CallbackList() : list_(std::make_shared<const List>()) {}
    // A copy starts with the same handlers; the two change independently afterwards.
    CallbackList(const CallbackList& other) : list_(other.list_.load()), nextId_(other.nextId_.load()) {}
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            list_.store(other.list_.load());
            nextId_.store(other.nextId_.load());
        }
        return *this;
    }

    // Adding the same handler twice calls it twice, once per addition, like a multicast delegate.
    void Add(const void* owner, std::uintptr_t tag, Fn fn) { Append(Entry{CallbackKey(owner, tag), 0, std::move(fn)}); }
    template <class Obj, class C>
        requires std::derived_from<Obj, C>
    void Add(Obj* obj, void (C::*method)(Args...)) {
        C* target = obj;
        Append(Entry{CallbackKey(target, method), 0, [target, method](Args... a) { (target->*method)(a...); }});
    }
    // A handler without an identity of its own: the returned id removes it again.
    int Add(Fn fn) {
        const int id = nextId_.fetch_add(1) + 1;
        Append(Entry{CallbackKey(), id, std::move(fn)});
        return id;
    }

    // Removes the most recent equal addition; nothing when there is none.
    void Remove(const void* owner, std::uintptr_t tag) { RemoveKey(CallbackKey(owner, tag)); }
    template <class Obj, class C>
        requires std::derived_from<Obj, C>
    void Remove(Obj* obj, void (C::*method)(Args...)) {
        RemoveKey(CallbackKey(static_cast<C*>(obj), method));
    }
    void Remove(int id) {
        Change([id](List& l) { std::erase_if(l, [id](const Entry& e) { return e.id == id; }); });
    }
    void Clear() {
        Change([](List& l) { l.clear(); });
    }
    bool Empty() const { return list_.load()->empty(); }
    std::size_t Count() const { return list_.load()->size(); }

    // Runs the handlers present when raising starts: additions and removals made while raising take
    // effect from the next raise.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Entry& e : *snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        CallbackKey key;
        int id;  // 0 for handlers added with an identity
        Fn fn;
    };
    using List = std::vector<Entry>;

    void Append(Entry entry) {
        Change([&entry](List& l) { l.push_back(entry); });
    }
    void RemoveKey(const CallbackKey& key) {
        Change([&key](List& l) {
            auto it = std::find_if(l.rbegin(), l.rend(), [&](const Entry& e) { return e.id == 0 && e.key == key; });
            if (it != l.rend()) l.erase(std::next(it).base());
        });
    }
    // Edits a copy and swaps it in; a concurrent change makes the edit start again on the newer list.
    template <class F>
    void Change(F&& edit) {
        std::shared_ptr<const List> old = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*old);
            edit(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (list_.compare_exchange_weak(old, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<int> nextId_{0};
};

using ActionList = CallbackList<>;
