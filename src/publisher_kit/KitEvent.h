// A multicast callback whose handler list may be changed from any thread (compare-and-swap on an immutable list).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Quorrel::Bundles::Internal {

template <class... Args>
class KitEvent {
public:
    using Handler = std::function<void(Args...)>;

    KitEvent() : list_(std::make_shared<const List>()) {}
    KitEvent(const KitEvent&) = delete;
    KitEvent& operator=(const KitEvent&) = delete;

    // Returns the id that removes the handler again.
    int Add(Handler handler) {
        int id = nextId_.fetch_add(1) + 1;
        Change([&](List& l) { l.push_back(Entry{id, handler}); });
        return id;
    }
    void Remove(int id) {
        Change([id](List& l) { std::erase_if(l, [id](const Entry& e) { return e.id == id; }); });
    }
    void Clear() {
        Change([](List& l) { l.clear(); });
    }
    bool Empty() const { return list_.load()->empty(); }
    int Count() const { return static_cast<int>(list_.load()->size()); }

    // Runs the handlers present when raising starts; raising an empty event does nothing.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Entry& e : *snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    using List = std::vector<Entry>;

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

}  // namespace Quorrel::Bundles::Internal
