/*
 * Runs coroutines in steps: Start executes the first one at once, and Step resumes a routine when
 * the wait stored in its promise is over. Awaiting another routine links it as the promise's
 * child, so nested waits form a chain from the outermost frame to the innermost. An escaped
 * exception is parked in the promise, then rethrown in the awaiting routine or, for the outermost,
 * logged. The scheduler owns the outer frames and, through the links, their children.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

enum class StepResult { Suspended, Done, Failed };

// One resume; an escaped exception stays in the promise for whoever reports or rethrows it.
StepResult Resume(Routine::Handle h) {
    h.resume();
    // Tested before done(), because a coroutine that ended by an exception is also done.
    if (h.promise().error) return StepResult::Failed;
    return h.done() ? StepResult::Done : StepResult::Suspended;
}

bool Ready(Routine::Handle h) {
    const RoutineWait& w = h.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        // The small tolerance absorbs rounding: a wait until 1.5 is over when the clock reads
        // 1.4999999995.
        case RoutineWait::Kind::ScaledUntil: return Time::time() + 1e-9 >= w.until;
        case RoutineWait::Kind::UnscaledUntil: return Time::unscaledTime() + 1e-9 >= w.until;
        case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child: return false;
    }
    return true;
}

// Resumes `h`, or the innermost routine it awaits, once its wait is over.
StepResult Advance(Routine::Handle h) {
    auto& p = h.promise();
    if (p.wait.kind == RoutineWait::Kind::Child) {
        // With A awaiting B awaiting C, the recursion steps only C. If C ends, B resumes in the
        // same step, and if B then ends too, so does A.
        StepResult r = Advance(p.child);
        if (r == StepResult::Suspended) return r;
        // The error lives in the child's frame, so it has to be moved out before destroy().
        p.childError = std::exchange(p.child.promise().error, nullptr);
        p.child.destroy();
        p.child = {};
        // The child ended this frame; the outer routine continues in the same step.
        return Resume(h);
    }
    try {
        if (!Ready(h)) return StepResult::Suspended;
    } catch (...) {
        // The coroutine stays suspended at its co_await and cannot catch this itself; only a
        // routine awaiting it gets the exception rethrown.
        p.error = std::current_exception();  // a throwing predicate fails the routine that waits on it
        return StepResult::Failed;
    }
    return Resume(h);
}

}  // namespace

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
    Handle child = Release();
    // An empty routine counts as finished. outer_ stays unset, so await_resume has nothing to
    // rethrow.
    if (!child) return false;
    outer_ = outer;
    StepResult r = Resume(child);
    if (r != StepResult::Suspended) {
        outer.promise().childError = std::exchange(child.promise().error, nullptr);
        child.destroy();
        return false;  // finished in its first step: carry on without waiting a frame
    }
    outer.promise().child = child;
    outer.promise().wait.kind = RoutineWait::Kind::Child;
    return true;
}

void Routine::await_resume() const {
    if (outer_ && outer_.promise().childError) std::rethrow_exception(std::exchange(outer_.promise().childError, nullptr));
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}};
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The deadline is absolute: 0.5 seconds requested at 10.0 ends in the first step at or after
    // 10.5. Even zero seconds suspends until a later step.
    h.promise().wait = RoutineWait{RoutineWait::Kind::ScaledUntil, Time::time() + seconds, {}};
}

void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::UnscaledUntil, Time::unscaledTime() + seconds, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Predicate, 0.0, predicate};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Call only after a Failed result and before the frame is destroyed: the error is read from the
// promise, and rethrowing a null exception_ptr is undefined.
void RoutineScheduler::LogFailure(const Entry& e, Routine::Handle h) const {
    std::exception_ptr error = std::exchange(h.promise().error, nullptr);
    std::string who = e.name.empty() ? std::string("<unnamed>") : e.name;
    if (const Component* host = e.host.Get()) who = std::string(host->TypeName()) + "." + who;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::ErrorF("Exception in routine {}: {}", who, ex.what());
    } catch (...) {
        Log::ErrorF("Exception in routine {}", who);
    }
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, std::string name) {
    if (host && (!host->gameObject() || !host->gameObject()->activeInHierarchy())) {
        Log::WarningF("Routine {} not started: {} is inactive", name.empty() ? "<unnamed>" : name,
                      host->gameObject() ? host->name() : std::string("its host"));
        return {};
    }
    // Taken over only after the host check, so a refused routine is still owned by the parameter,
    // which destroys its frame.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Entry e;
    e.id = nextId_++;
    e.host = host;
    // A raw copy used purely as the perHost_ key and never dereferenced, so the count can still be
    // lowered once the host is gone.
    e.hostKey = host;
    // Tells "never had a host" from "host is gone", since both give a null host.Get().
    e.hostless = host == nullptr;
    e.name = std::move(name);
    e.handle = h;
    e.lastStepFrame = Time::frameCount();
    // The first step runs before the routine is listed, so it cannot be stepped twice in this frame.
    StepResult r = Resume(h);
    if (r == StepResult::Failed) LogFailure(e, h);
    // A routine that ends in its first step is never listed, and the caller gets an empty handle,
    // the same as for one that was refused.
    if (r != StepResult::Suspended) {
        h.destroy();
        return {};
    }
    if (host) ++perHost_[host];
    entries_.push_back(std::move(e));
    return RoutineHandle{entries_.back().id};
}

// Marks the entry dead but leaves it in entries_, because Step or a Stop loop may be walking the
// vector; Step erases it afterwards.
void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.hostKey) {
        auto it = perHost_.find(e.hostKey);
        // A host's count is erased at zero, so its presence in perHost_ means that it has live
        // routines.
        if (it != perHost_.end() && --it->second <= 0) perHost_.erase(it);
    }
    // A coroutine cannot be destroyed while it executes. For the running one, Step destroys the
    // frame once Advance has returned.
    if (e.id != runningId_) DestroyChain(e);
}

void RoutineScheduler::DestroyChain(Entry& e) {
    if (e.handle) {
        // Children hang off the promise; destroy innermost first.
        std::vector<Routine::Handle> chain;
        // The links are stored in the frames themselves, so the whole chain is collected before
        // the first destroy.
        for (Routine::Handle h = e.handle; h; h = h.promise().child) chain.push_back(h);
        e.handle = {};
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e.id == handle.id) Kill(e);
}

// Stops every live routine of that name; a null host matches routines of any host and those
// without one.
void RoutineScheduler::Stop(Component* host, std::string_view name) {
    for (auto& e : entries_)
        if (!e.dead && e.name == name && (!host || e.host.Get() == host)) Kill(e);
}

void RoutineScheduler::StopAll(Component* host) {
    if (!host || !perHost_.contains(host)) return;
    for (auto& e : entries_)
        if (!e.dead && e.host.Get() == host) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(entries_.begin(), entries_.end(),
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
        if (!entries_[i].hostless) {
            Component* host = entries_[i].host.Get();
            // Deactivation ends the routine for good; activating the object again does not
            // continue it.
            if (!host || !host->gameObject()->activeInHierarchy()) {
                Kill(entries_[i]);
                continue;
            }
        }
        // A routine started in frame 12 before this call already had its step for 12 and next runs
        // in 13.
        if (entries_[i].lastStepFrame == frame) continue;
        entries_[i].lastStepFrame = frame;
        Routine::Handle h = entries_[i].handle;
        runningId_ = entries_[i].id;
        StepResult r = Advance(h);
        // Zero is no valid id, as ids begin at 1. It must be reset before the Kill below, or that
        // call would leave the finished frame undestroyed.
        runningId_ = 0;
        // entries_ may have grown during the step; index again.
        Entry& e = entries_[i];
        if (r == StepResult::Failed) LogFailure(e, h);
        // Dead here means the routine was stopped during its own step, so Kill skipped its frame.
        if (e.dead)
            DestroyChain(e);
        else if (r != StepResult::Suspended)
            Kill(e);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) Kill(e);
    entries_.clear();
    perHost_.clear();
}

}  // namespace eng
