// One call a lower layer makes into the layers above it. The game's wiring fills each hook once; a
// second filling would silently replace the first, so debug builds stop on it. Emptying a hook and
// filling it again (a test swapping a service, a run mode leaving) is fine.
#pragma once

#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F>)
    Hook& operator=(F&& f) {
        Function next(std::forward<F>(f));
        assert((!fn_ || !next) && "a hook is filled twice");
        fn_ = std::move(next);
        return *this;
    }
    // A test putting its own service in the hook's place, whatever was there.
    void Swap(Function f) { fn_ = std::move(f); }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    const Function& Get() const { return fn_; }

private:
    Function fn_;
};
