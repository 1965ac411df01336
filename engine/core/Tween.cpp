/*
 * Animates values over time through getter and setter pairs, alone or arranged on a sequence's
 * timeline. A factory builds a shared core, registers it with the manager and returns a handle;
 * handle calls on an empty handle do nothing. Each manager step advances the live top-level cores:
 * delay first, then start, then a seek that picks the loop, eases the progress and calls the
 * setter. A sequence is a core whose seek drives its items instead, so adopted tweens leave the
 * manager's list. Ending a tween only sets its killed flag; the manager drops it after the pass.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "engine/core/FreeListAllocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

// Expects t in 0..1, which Render ensures by clamping. The result may leave that range for the
// Back and Elastic curves; s matters to the Back curves alone.
float EaseValue(Ease ease, float t, float s) {
    constexpr float HALF_PI = PI / 2.f;
    // Four parabolas that meet at 1, each later one shallower. At x = 1.5 / 2.75 the second arc is
    // at its lowest point: the square vanishes and 0.75 is left.
    auto outBounce = [](float x) {
        const float n = 7.5625f, d = 2.75f;
        if (x < 1.f / d) return n * x * x;
        if (x < 2.f / d) { x -= 1.5f / d; return n * x * x + 0.75f; }
        if (x < 2.5f / d) { x -= 2.25f / d; return n * x * x + 0.9375f; }
        x -= 2.625f / d;
        return n * x * x + 0.984375f;
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * HALF_PI);
        case Ease::OutSine: return std::sin(t * HALF_PI);
        case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.f);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.f; return u * u * u + 1.f; }
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f + 4.f * (t - 1.f) * (t - 1.f) * (t - 1.f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1.f; return 1.f - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8.f * t * t * t * t; float u = t - 1.f; return 1.f - 8.f * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1.f; return 1.f + u * u * u * u * u; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16.f * t * t * t * t * t; float u = t - 1.f; return 1.f + 16.f * u * u * u * u * u; }
        // The power alone would give 2^-10, about 0.001, at t = 0, so the exact start is returned
        // instead. OutExpo does the same at its end.
        case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        // The max keeps rounding from handing sqrt a negative number, which would send NaN to the
        // setter.
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: { float u = t - 1.f; return std::sqrt(std::max(0.f, 1.f - u * u)); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)))
                            : 0.5f * (std::sqrt(std::max(0.f, 1.f - (2.f * t - 2.f) * (2.f * t - 2.f))) + 1.f);
        // Negative until t reaches s / (s + 1), which is the pull back before the move. With s =
        // 1.7 and t = 0.5 it gives 0.25 * (1.35 - 1.7) = -0.0875.
        case Ease::InBack: return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: { float u = t - 1.f; return u * u * ((s + 1.f) * u + s) + 1.f; }
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
            u -= 2.f;
            return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
        }
        case Ease::InElastic:
            if (t <= 0.f || t >= 1.f) return t;
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * PI / 3.f));
        case Ease::OutElastic:
            if (t <= 0.f || t >= 1.f) return t;
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * PI / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            if (t <= 0.f || t >= 1.f) return t;
            const float c = 2.f * PI / 4.5f;
            return t < 0.5f ? -0.5f * std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)
                            : 0.5f * std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) + 1.f;
        }
        case Ease::InBounce: return 1.f - outBounce(1.f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - outBounce(1.f - 2.f * t)) : 0.5f * (1.f + outBounce(2.f * t - 1.f));
    }
    return t;
}

// One entry on a sequence's timeline, with its start in seconds from the start of a loop. The
// fired flag serves callbacks; tweens keep their own completed flag.
struct SequenceItem {
    float at = 0.f;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
};

namespace {
// Runs one user callback; whatever escapes is logged with the callback's name.
void Call(const std::function<void()>& fn, const char* name) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        // The tween carries on after a failed callback. A throwing getter or setter is not caught
        // here but reaches Guard, which ends the tween.
        Log::ErrorF("Exception in tween {}: {}", name, e.what());
    } catch (...) {
        Log::ErrorF("Exception in tween {}", name);
    }
}
}  // namespace

// State and playback of one tween or one sequence. Handles, the manager and an adopting sequence
// share it through shared_ptr, so it can outlive its place in the manager's list.
struct TweenCore {
    float duration = 0.f;
    // The configured delay, which Adopt folds into the item's start time; delayLeft is the part
    // that counts down.
    float delay = 0.f;
    float elapsed = 0.f;  // time since the delay ended, over all loops
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_OVERSHOOT;
    bool unscaled = false;
    // Negative means endless; SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delayLeft = 0.f;
    bool started = false;
    // For a sequence item this marks the end of one pass and is cleared for the next loop, while
    // killed is final.
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;
    const void* targetKey = nullptr;
    Ref<GameObject> targetObject;
    // Tells a tween that has no object from one whose object has died; only the second must stop.
    bool hasTargetObject = false;
    int lastLoop = 0;

    // The animated value (getter, setter, start and end) lives inside the core, so a tween is one
    // block from a free list rather than a handful of heap objects.
    struct ValueOps {
        // Runs once, from Start, so a delayed tween begins at the value found when its delay ends.
        void (*capture)(void*);      // reads start values when the tween starts
        void (*apply)(void*, float);  // eased progress 0..1 (may overshoot)
        void (*makeFrom)(void*);
        void (*destroy)(void*);
    };
    static constexpr std::size_t VALUE_BYTES = 128;
    // Raw storage that holds a live object only while ops is set. A sequence leaves both unused.
    alignas(std::max_align_t) unsigned char value[VALUE_BYTES];
    const ValueOps* ops = nullptr;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    bool isSequence = false;
    std::vector<SequenceItem> items;
    // Start of the last appended tween before its own delay is added; Join places its tween here.
    float lastAppendAt = 0.f;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    ~TweenCore() {
        if (ops) ops->destroy(value);
    }

    template <class State, class... Args>
    void EmplaceValue(Args&&... args) {
        // A state that outgrows the buffer, for instance through a larger value type, fails to
        // compile here; raise VALUE_BYTES then.
        static_assert(sizeof(State) <= VALUE_BYTES && alignof(State) <= alignof(std::max_align_t));
        static constexpr ValueOps OPS{
            [](void* v) { static_cast<State*>(v)->Capture(); },
            [](void* v, float p) { static_cast<State*>(v)->Apply(p); },
            [](void* v) { static_cast<State*>(v)->MakeFrom(); },
            [](void* v) { static_cast<State*>(v)->~State(); },
        };
        ::new (static_cast<void*>(value)) State(std::forward<Args>(args)...);
        // Set after construction, so if the constructor throws, the destructor does not destroy an
        // object that was never made.
        ops = &OPS;
    }

    // A 0.5 s tween with 3 loops lasts 1.5 s. The infinite total of an endless tween keeps Advance
    // from ever finishing it.
    float TotalDuration() const { return loops < 0 ? INFINITY : duration * static_cast<float>(loops); }

    bool TargetGone() const { return hasTargetObject && !targetObject.Alive(); }

    void Start() {
        // Set before the callback, so a completing Kill made inside OnStart does not start the
        // tween a second time.
        started = true;
        if (ops) ops->capture(value);
        Call(onStart, "OnStart");
    }

    // Puts the tween at `t` seconds into one loop (0..duration).
    void Render(float t, bool forward) {
        if (isSequence) {
            for (auto& it : items) {
                float local = t - it.at;
                if (!it.tween) {
                    // A callback fires on the first forward render at or past its time, so a long
                    // frame delays it but does not lose it. Backward Yoyo passes leave it silent.
                    if (!it.fired && local >= 0.f && forward) {
                        it.fired = true;
                        Call(it.callback, "callback");
                    }
                    continue;
                }
                // An item not yet reached stays unstarted, so it captures its start value only
                // after earlier items have moved the object.
                if (local < 0.f) continue;
                TweenCore& c = *it.tween;
                if (c.killed) continue;
                if (c.TargetGone()) {  // its object died while the sequence ran: never touch it again
                    c.killed = true;
                    continue;
                }
                if (!c.started) c.Start();
                float total = c.TotalDuration();
                // Items already over are set to their end again on each render. Where two items
                // drive the same value, the one later in the list therefore has the last word.
                c.Seek(std::min(local, total));
                Call(c.onUpdate, "OnUpdate");
                // Sets completed and not killed, because a killed item would be skipped when the
                // sequence loops.
                if (local >= total && !c.completed) {
                    c.completed = true;
                    Call(c.onComplete, "OnComplete");
                }
            }
            return;
        }
        // A zero duration would divide by zero, so it counts as finished and shows the end value.
        float p = duration > 0.f ? Clamp01(t / duration) : 1.f;
        if (ops) ops->apply(value, EaseValue(ease, p, overshoot));
    }

    void RenderLoop(int index, float t) {
        // Odd loops of a Yoyo run from the end: with duration 2, index 1 and t = 0.5, the render
        // is at 1.5.
        bool backwards = loopType == LoopType::Yoyo && (index % 2 == 1);
        Render(backwards ? duration - t : t, !backwards);
    }

    // Puts the tween at `e` seconds past its delay, over all loops; crossing into a new loop finishes the old one.
    void Seek(float e) {
        const float total = TotalDuration();
        int index;
        float t;
        // Holds the last loop at its end instead of opening one more. With duration 2 and 3 loops,
        // e = 5 gives index 2 and t = 1, while e = 6 gives index 2 and t = 2; the division alone
        // would give index 3.
        if (e >= total || duration <= 0.f) {
            index = loops < 0 ? 0 : loops - 1;
            t = duration;
        } else {
            index = static_cast<int>(e / duration);
            t = e - static_cast<float>(index) * duration;
        }
        if (index != lastLoop) {
            // The last frame of the old loop rarely lands on its end, so that end is rendered now;
            // items and callbacks near it would otherwise be missed.
            RenderLoop(lastLoop, duration);
            // Without this, sequence items not yet reached in the new loop would still show the
            // old loop's end. Yoyo skips it because it turns round from where it is.
            if (loopType == LoopType::Restart) Rewind();
            ResetSequenceItems();
            lastLoop = index;
        }
        RenderLoop(index, t);
    }

    // Puts every item that has run back at its start, latest first, so where items share a value
    // the earliest one's start wins, as at the first pass. Callbacks do not fire.
    void Rewind() {
        if (!isSequence) {
            // Before the start nothing has been captured, so there is no start value to return to.
            if (started && ops) ops->apply(value, EaseValue(ease, 0.f, overshoot));
            return;
        }
        std::vector<TweenCore*> ran;
        for (auto& it : items)
            if (it.tween && it.tween->started && !it.tween->killed && !it.tween->TargetGone()) ran.push_back(it.tween.get());
        // Say one item moves x from 0 to 5 and a later one from 5 to 9: rewinding the later first
        // sets 5, then the earlier sets 0. The other order would leave x at 5.
        std::stable_sort(ran.begin(), ran.end(), [this](TweenCore* a, TweenCore* b) { return StartOf(a) > StartOf(b); });
        for (TweenCore* c : ran) c->Rewind();
    }

    float StartOf(const TweenCore* c) const {
        for (auto& it : items)
            if (it.tween.get() == c) return it.at;
        return 0.f;
    }

    // A new loop of a sequence replays its items from the start.
    void ResetSequenceItems() {
        // Leaves started set, so items replay from the start values captured on the first pass.
        // Nested sequences are reset through the recursion.
        for (auto& it : items) {
            it.fired = false;
            if (it.tween) {
                it.tween->completed = false;
                it.tween->lastLoop = 0;
                it.tween->ResetSequenceItems();
            }
        }
    }

    // Returns true once finished.
    bool Advance(float dt) {
        if (killed) return true;
        if (TargetGone()) {
            killed = true;
            return true;
        }
        if (paused) return false;
        if (delayLeft > 0.f) {
            delayLeft -= dt;
            if (delayLeft > 0.f) return false;
            // Time beyond the delay is passed on to the animation: with 0.1 s left and a 0.25 s
            // step, delayLeft becomes -0.15 and the tween advances by 0.15 s.
            dt = -delayLeft;
            delayLeft = 0.f;
        }
        if (!started) Start();
        if (killed) return true;  // its start callback killed it
        elapsed += dt;
        Seek(elapsed);
        Call(onUpdate, "OnUpdate");
        // Checked after OnUpdate; if that callback killed the tween, Finish returns at once and
        // OnComplete does not run.
        if (elapsed >= TotalDuration()) {
            Finish();
            return true;
        }
        return false;
    }

    void Finish() {
        if (killed) return;
        // Both flags are set before the callbacks run, so a Kill from inside OnComplete has no
        // effect and OnKill runs once. OnKill thus follows a natural end too.
        completed = true;
        killed = true;
        Call(onComplete, "OnComplete");
        Call(onKill, "OnKill");
    }

    void Kill(bool complete) {
        if (killed) return;
        // An endless tween has no end to jump to and a dead object must not be written, so both
        // cases fall through to the plain kill.
        if (complete && loops >= 0 && !TargetGone()) {
            // Start values must be captured before the seek, as the setter blends from them even
            // when showing the end.
            if (!started) Start();
            delayLeft = 0.f;
            elapsed = TotalDuration();
            Seek(elapsed);
            Call(onUpdate, "OnUpdate");
            Finish();
            return;
        }
        killed = true;
        Call(onKill, "OnKill");
    }
};

namespace {
// A setter or getter that throws ends its tween, so the failure is logged once rather than every frame.
template <class F>
void Guard(TweenCore& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // Only the flag is set, so OnComplete and OnKill do not run for a tween that failed this
        // way.
        c.killed = true;
        Log::ErrorF("Exception in tween {}: {}", what, e.what());
    } catch (...) {
        c.killed = true;
        Log::ErrorF("Exception in tween {}", what);
    }
}
}  // namespace


// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Both are set, so a later call restarts the countdown, and a sequence adopting the tween
    // still finds the full delay.
    if (core_) core_->delay = core_->delayLeft = seconds;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(const void* key) {
    if (core_) core_->targetKey = key;
    return *this;
}
Tween& Tween::From() {
    // Takes effect at once: the value jumps to the target now, not when the tween starts. A
    // sequence has no ops and ignores the call.
    if (core_ && core_->ops) core_->ops->makeFrom(core_->value);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    // Completing calls the user's getter and setter, which may throw; the guard keeps that from
    // reaching the caller.
    if (core_) Guard(*core_, "kill", [&] { core_->Kill(complete); });
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
// Finish sets killed as well, so a tween that ran to its end counts as inactive.
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
float Tween::Duration() const { return core_ ? core_->duration : 0.f; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0.f; }

// ---- Sequence ----

namespace {
// allocate_shared puts the reference count and the core into one block from the allocator.
std::shared_ptr<TweenCore> NewCore() { return std::allocate_shared<TweenCore>(FreeListAllocator<TweenCore>{}); }
}  // namespace

Sequence::Sequence() {
    core_ = NewCore();
    core_->isSequence = true;
    core_->ease = Ease::Linear;
    // Registered on creation, so a sequence plays from the next manager step without an explicit
    // start.
    TweenManager::Current().Add(core_);
}

namespace {
// Places a tween on the timeline and stretches the sequence to hold it. Appending at 2 s a 1 s
// tween with a 0.5 s delay stores 2.5 and extends the duration to 3.5. Delay and loops must be set
// on the tween beforehand, since the sequence's duration is not worked out again later.
void Adopt(TweenCore& seq, float at, const Tween& t) {
    if (!t.Core()) return;
    auto child = t.Core();
    // From here the manager neither steps nor kills the tween directly and drops it from its list;
    // the sequence's item keeps it alive.
    child->inSequence = true;
    at += child->delay;
    // The delay now lives in the item's start time, and Render does not look at delayLeft.
    child->delay = child->delayLeft = 0.f;
    if (child->loops < 0) child->loops = 1;  // an endless item would never let the sequence end
    seq.items.push_back(SequenceItem{at, child, {}, false});
    seq.duration = std::max(seq.duration, at + child->TotalDuration());
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    // Appending starts at the current end, which an inserted or joined tween may have pushed
    // beyond the last appended one.
    float at = core_->duration;
    core_->lastAppendAt = at;
    Adopt(*core_, at, t);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    Adopt(*core_, core_->lastAppendAt, t);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& t) {
    Adopt(*core_, atTime, t);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // lastAppendAt stays put, so a Join after an interval still lines up with the last appended
    // tween.
    core_->duration += seconds;
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    // Items, duration and lastAppendAt move by the same amount; otherwise a later Append or Join
    // would land out of step with the shifted items.
    for (auto& it : core_->items) it.at += seconds;
    core_->duration += seconds;
    core_->lastAppendAt += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Placed at the current end without extending it; if nothing follows, it fires on the final
    // render, where t equals the duration.
    core_->items.push_back(SequenceItem{core_->duration, nullptr, std::move(fn), false});
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    core_->items.push_back(SequenceItem{atTime, nullptr, std::move(fn), false});
    // A callback beyond the end would not be reached, so the sequence grows to include it.
    core_->duration = std::max(core_->duration, atTime);
    return *this;
}

// ---- Manager ----

TweenManager& TweenManager::Current() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
    // A callback may create tweens during Step. They wait in added_, so the list does not change
    // under the loop and they get their first time slice in the next step.
    if (stepping_)
        added_.push_back(core);
    else
        tweens_.push_back(core);
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore& c = *tweens_[i];
        if (c.killed || c.inSequence) continue;
        Guard(c, "step", [&] { c.Advance(c.unscaled ? unscaledDt : scaledDt); });
    }
    stepping_ = false;
    // Removal waits until the loop is over, so indexes stay valid and each core outlives its own
    // callbacks.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->inSequence; });
    if (!added_.empty()) {
        tweens_.insert(tweens_.end(), added_.begin(), added_.end());
        added_.clear();
    }
}

// Returns how many tweens it ended, counting a sequence as one. A null key matches the tweens that
// have no key, such as those from To and Delay.
int TweenManager::KillTarget(const void* key, bool complete) {
    int n = 0;
    auto killIn = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Holds its own reference because a kill callback may add tweens and reallocate the
            // list; the loop uses indexes for the same reason.
            auto c = list[i];
            if (!c->killed && !c->inSequence && c->targetKey == key) {
                Guard(*c, "kill", [&] { c->Kill(complete); });
                ++n;
            }
        }
    };
    killIn(tweens_);
    killIn(added_);
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Works on a copy, so tweens started by the kill callbacks are not in it and survive.
    // KillTarget, by contrast, walks the live lists.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& c : all) {
        if (!c->killed && !c->inSequence) {
            Guard(*c, "kill", [&] { c->Kill(complete); });
            ++n;
        }
    }
    return n;
}

int TweenManager::ActiveCount() const {
    // Paused and delayed tweens count as active; items of a sequence do not count separately.
    auto live = [](const std::shared_ptr<TweenCore>& c) { return !c->killed && !c->inSequence; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

// ---- Factories ----

namespace tween {
namespace {

// Linear blend between captured start and end; rotations bring their own.
struct Blend {
    // k outside 0..1 extrapolates past the ends, which is how Back and Elastic overshoot shows.
    template <class V>
    V operator()(const V& a, const V& b, float k) const { return a + (b - a) * k; }
    Quat operator()(const Quat& a, const Quat& b, float k) const { return glm::slerp(a, b, k); }
};
// The end value as the tween will reach it from `from`; rotations by Euler angles take the short way.
struct AsIs {
    template <class V>
    V operator()(const V&, const V& to) const { return to; }
};

// Start, end and the value's accessors of one tween, built inside its core.
template <class V, class Near>
struct ValueState {
    std::function<V()> get;
    std::function<void(V)> set;
    // target is the value asked for; end is the value blended towards, which may differ when
    // nearest picks an equivalent angle.
    V start{}, end{}, target{};
    bool from = false;
    [[no_unique_address]] Near nearest;

    void Capture() {
        if (from) return;  // start and end were fixed when From() was called
        start = get();
        end = nearest(start, target);
    }
    void Apply(float p) { set(Blend{}(start, end, p)); }
    void MakeFrom() {
        from = true;
        start = target;
        // Must read the current value before the setter overwrites it. With the value at 3 and a
        // target of 10, the start becomes 10, the end 3, and the value jumps to 10.
        end = nearest(target, get());
        set(start);
    }
};

template <class V, class Near = AsIs>
Tween MakeTween(std::function<V()> get, std::function<void(V)> set, V end, float duration, const void* key,
                GameObject* owner, Near nearest = {}) {
    auto core = NewCore();
    // A negative duration becomes 0, so the tween jumps to its end on its first step after the
    // delay.
    core->duration = std::max(0.f, duration);
    core->targetKey = key;
    // With an owner set, playback stops silently once that object is gone: no setter and no OnKill
    // call.
    if (owner) {
        core->targetObject = owner;
        core->hasTargetObject = true;
    }
    core->EmplaceValue<ValueState<V, Near>>(ValueState<V, Near>{std::move(get), std::move(set), V{}, V{}, end, false, nearest});
    TweenManager::Current().Add(core);
    return Tween(core);
}

template <class V>
Tween MakeValue(std::function<V()> get, std::function<void(V)> set, V end, float duration, const void* key,
                GameObject* owner) {
    return MakeTween<V>(std::move(get), std::move(set), end, duration, key, owner);
}

}  // namespace

// The To overloads set neither key nor owner, so whatever the accessors refer to must live until
// the tween ends or is killed.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return MakeValue<Vec2>(std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return MakeValue<Vec3>(std::move(get), std::move(set), end, duration, nullptr, nullptr);
}
Tween To(std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration) {
    return MakeValue<Vec4>(std::move(get), std::move(set), end, duration, nullptr, nullptr);
}

Tween Move(Transform& t, Vec3 end, float duration) {
    // The raw pointer relies on the owner check: Advance, a sequence's Render and a completing
    // Kill test TargetGone before calling the accessors.
    Transform* p = &t;
    return MakeValue<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration, p,
                           t.gameObject());
}
Tween MoveY(Transform& t, float endY, float duration) {
    Transform* p = &t;
    return MakeValue<float>([p] { return p->position().y; },
                            [p](float y) {
                                // Reads the position afresh on each step, so x and z changes made
                                // by other code or tweens are kept.
                                Vec3 v = p->position();
                                v.y = y;
                                p->SetPosition(v);
                            },
                            endY, duration, p, t.gameObject());
}
Tween LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return MakeValue<Vec3>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end,
                           duration, p, t.gameObject());
}
Tween LocalMoveY(Transform& t, float endY, float duration) {
    Transform* p = &t;
    return MakeValue<float>([p] { return p->localPosition().y; },
                            [p](float y) {
                                Vec3 v = p->localPosition();
                                v.y = y;
                                p->SetLocalPosition(v);
                            },
                            endY, duration, p, t.gameObject());
}

namespace {
// Euler targets take the short way round per axis, as rotation tweens usually do.
struct NearestEuler {
    // The end may lie outside 0..360: from 350 to 10 the difference is 20, so the tween runs to
    // 370 instead of turning back through 180.
    Vec3 operator()(const Vec3& from, const Vec3& to) const {
        return from + Vec3(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z));
    }
};
}  // namespace

// Blends the three angles separately; RotateQuaternion slerps instead and turns about a single
// axis.
Tween Rotate(Transform& t, Vec3 endEuler, float duration) {
    Transform* p = &t;
    return MakeTween<Vec3>([p] { return p->eulerAngles(); }, [p](Vec3 e) { p->SetEulerAngles(e); }, endEuler,
                           duration, p, t.gameObject(), NearestEuler{});
}
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration) {
    Transform* p = &t;
    return MakeTween<Vec3>([p] { return p->localEulerAngles(); }, [p](Vec3 e) { p->SetLocalEulerAngles(e); },
                           endEuler, duration, p, t.gameObject(), NearestEuler{});
}
Tween RotateQuaternion(Transform& t, Quat end, float duration) {
    Transform* p = &t;
    return MakeTween<Quat>([p] { return p->rotation(); }, [p](Quat q) { p->SetRotation(q); }, end, duration, p,
                           t.gameObject());
}
Tween Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return MakeValue<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration, p,
                           t.gameObject());
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }
// EnsureRect gives the transform layout data if it has none. Writing the field does not mark the
// transform dirty, so changeCount does not move.
Tween AnchorPos(Transform& t, Vec2 end, float duration) {
    Transform* p = &t;
    return MakeValue<Vec2>([p] { return p->EnsureRect().anchoredPosition; },
                           [p](Vec2 v) { p->EnsureRect().anchoredPosition = v; }, end, duration, p, t.gameObject());
}
// Drives no value; only its duration and callbacks matter, for example as a timer or a gap in a
// sequence.
Tween Delay(float duration) {
    return MakeValue<float>([] { return 0.f; }, [](float) {}, 1.f, duration, nullptr, nullptr);
}
Sequence NewSequence() { return Sequence(); }

// target must be the pointer used as key: for the transform factories that is the Transform, not
// its GameObject, unless SetTarget replaced it.
int Kill(const void* target, bool complete) { return TweenManager::Current().KillTarget(target, complete); }

}  // namespace tween
}  // namespace eng
