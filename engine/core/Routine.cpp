#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Resumes one step and reports an exception that escaped it; true when the routine is finished.
bool ResumeGuarded(Routine::Handle h, const std::string& name) {
    h.resume();
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::ErrorF("Exception in routine {}: {}", name.empty() ? "<unnamed>" : name, e.what());
        } catch (...) {
            Log::ErrorF("Exception in routine {}", name.empty() ? "<unnamed>" : name);
        }
        h.promise().error = nullptr;
        return true;
    }
    return h.done();
}

}  // namespace

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
    Handle child = Release();
    if (!child) return false;
    if (ResumeGuarded(child, {})) {
        child.destroy();
        return false;  // finished in its first step: carry on without waiting a frame
    }
    outer.promise().child = child;
    outer.promise().wait.kind = RoutineWait::Kind::Child;
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}};
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::ScaledUntil, Time::time() + seconds, {}};
}

void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::UnscaledUntil, Time::unscaledTime() + seconds, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Predicate, 0.0, predicate};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

bool RoutineScheduler::Ready(const RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::ScaledUntil: return Time::time() + 1e-9 >= w.until;
        case RoutineWait::Kind::UnscaledUntil: return Time::unscaledTime() + 1e-9 >= w.until;
        case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child: return false;
    }
    return true;
}

bool RoutineScheduler::Advance(Routine::Handle h, const std::string& name) {
    auto& p = h.promise();
    if (p.wait.kind == RoutineWait::Kind::Child) {
        if (!Advance(p.child, name)) return false;
        p.child.destroy();
        p.child = {};
        // The child ended this frame; the outer routine continues in the same step.
        return ResumeGuarded(h, name);
    }
    if (!Ready(p.wait)) return false;
    return ResumeGuarded(h, name);
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (ResumeGuarded(h, name)) {
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.host = host;
    e.hostless = host == nullptr;
    e.name = std::move(name);
    e.handle = h;
    e.lastStepFrame = Time::frameCount();
    entries_.push_back(std::move(e));
    return RoutineHandle{entries_.back().id};
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.id != runningId_) DestroyChain(e);
}

void RoutineScheduler::DestroyChain(Entry& e) {
    if (e.handle) {
        // Children hang off the promise; destroy innermost first.
        std::vector<Routine::Handle> chain;
        for (Routine::Handle h = e.handle; h; h = h.promise().child) chain.push_back(h);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) Kill(e);
}

void RoutineScheduler::Stop(Component* host, std::string_view name) {
    for (auto& e : entries_)
        if (!e.dead && e.name == name && (!host || e.host.Get() == host)) Kill(e);
}

void RoutineScheduler::StopAll(Component* host) {
    for (auto& e : entries_)
        if (e.host.Get() == host) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead; });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Step() {
    const std::int64_t frame = Time::frameCount();
    // Routines started during this step already ran their first step; they wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        Component* host = entries_[i].host.Get();
        if (!entries_[i].hostless && (!host || !host->gameObject()->activeInHierarchy())) {
            Kill(entries_[i]);
            continue;
        }
        if (entries_[i].lastStepFrame == frame) continue;
        entries_[i].lastStepFrame = frame;
        Routine::Handle h = entries_[i].handle;
        std::string name = entries_[i].name;
        runningId_ = entries_[i].id;
        bool done = Advance(h, name);
        runningId_ = 0;
        // entries_ may have grown during the step; index again.
        Entry& e = entries_[i];
        if (e.dead)
            DestroyChain(e);
        else if (done)
            Kill(e);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) Kill(e);
    entries_.clear();
}

}  // namespace eng
