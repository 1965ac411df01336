// Routines: C++20 coroutines stepped once per frame by the engine on behalf of a host component.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledUntil, UnscaledUntil, Predicate, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a routine this one awaits
        std::exception_ptr error;
        std::exception_ptr childError;  // what escaped the awaited routine; rethrown where it was awaited

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})), outer_(std::exchange(o.outer_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
            outer_ = std::exchange(o.outer_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine from another starts it at once; the outer one resumes when it ends.
    // Whatever escapes the awaited routine is rethrown at the co_await.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> outer);
    void await_resume() const;

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
    Handle outer_;  // set while awaited
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitSeconds {  // scaled game time
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUnscaled {  // real time, unaffected by the time scale
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Steps every running routine once per frame, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; the routine lives while `host` is alive and its object active (no host:
    // until done). An inactive host starts nothing, and deactivating the host's object stops its routines.
    RoutineHandle Start(Component* host, Routine routine, std::string name = {});
    void Stop(RoutineHandle handle);
    void Stop(Component* host, std::string_view name);
    void StopAll(Component* host);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    void Step();
    void Clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> host;
        const Component* hostKey = nullptr;
        std::string name;
        Routine::Handle handle;
        std::int64_t lastStepFrame = -1;
        bool hostless = false;
        bool dead = false;
    };
    static void DestroyChain(Entry& e);
    void Kill(Entry& e);
    void LogFailure(const Entry& e, Routine::Handle h) const;

    std::vector<Entry> entries_;
    std::unordered_map<const Component*, int> perHost_;  // live routines per host, so StopAll is cheap when none
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;  // a routine may stop itself; its frame is destroyed after the step
};

}  // namespace eng
