// A listener list for widget events (a button's click): add, remove by id or owner, invoke.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class UiEventT {
public:
    using Fn = std::function<void(Args...)>;

    // `owner` lets a listener be removed without keeping its id (windows remove theirs on close).
    int AddListener(Fn fn, const void* owner = nullptr) {
        listeners_.push_back({nextId_, owner, std::move(fn)});
        return nextId_++;
    }
    bool RemoveListener(int id) { return std::erase_if(listeners_, [id](const L& l) { return l.id == id; }) > 0; }
    int RemoveListeners(const void* owner) {
        return static_cast<int>(std::erase_if(listeners_, [owner](const L& l) { return l.owner == owner; }));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }

    // Listeners added or removed by a listener take effect from the next invocation.
    void Invoke(Args... args) const {
        const std::vector<L> snapshot = listeners_;
        for (const L& l : snapshot)
            if (l.fn) l.fn(args...);
    }

private:
    struct L {
        int id;
        const void* owner;
        Fn fn;
    };
    std::vector<L> listeners_;
    int nextId_ = 1;
};

using UiEvent = UiEventT<>;

}  // namespace eng
