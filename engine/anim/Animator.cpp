/*
 * Plays a state machine of clips on an object and its children. Each LateUpdate runs Advance: pick
 * a transition, move the current and any fading state through time, sample their curves, write the
 * result to the objects and only then call event handlers. Setters just store parameter values,
 * which transitions read on the next step. values_ follows the order of the controller's
 * parameters, so ResetState must rebuild it whenever the controller changes. epoch_ goes up on
 * every reset, state entry and disable, which tells a running event batch that its pass is over.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedColorTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// A frame spanning more loops than this only replays the events of the last ones.
constexpr double MAX_EVENT_LOOPS = 1000.0;
// States without a clip still move through normalised time, one unit per second.
constexpr double EMPTY_STATE_LENGTH = 1.0;

const char* TypeLabel(AnimParamType t) {
    switch (t) {
        case AnimParamType::Trigger: return "trigger";
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
    }
    return "?";
}
}  // namespace

// Bindings are keyed by clip address and belong to the old controller, so they go before anything
// is sampled again. Null is accepted and leaves the animator idle, since Advance returns without a
// controller. Clearing warned_ lets parameter warnings show once more for the new controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    ctrl_ = std::move(controller);
    ClearBindings();
    warned_.clear();
    ResetState();
}

bool Animator::SetControllerPath(std::string_view pathView) {
    // The view may point into controllerPath_ itself (Awake passes it): copy before assigning.
    std::string path(pathView);
    controllerPath_ = path;
    auto ctrl = Resources::Load<AnimatorController>(path, ResourceKind::Controller);
    if (!ctrl) {
        Log::ErrorF("Animator controller not found: {}", path);
        SetController(nullptr);
        return false;
    }
    SetController(std::move(ctrl));
    return true;
}

void Animator::Deserialize(const Json& fields, PrefabContext&) {
    speed = json::Get<float>(fields, "speed", speed);
    std::string mode = json::Get<std::string>(fields, "updateMode", "normal");
    if (mode == "unscaledTime") updateMode = UpdateMode::UnscaledTime;
    else if (mode != "normal") Log::WarningF("Animator on {}: unknown update mode \"{}\"", name(), mode);
    keepStateOnDisable = json::Get<bool>(fields, "keepStateOnDisable", keepStateOnDisable);
    std::string path = json::Get<std::string>(fields, "controller", "");
    if (!path.empty()) SetControllerPath(path);
    if (!json::Get<bool>(fields, "enabled", true)) SetEnabled(false);
}

void Animator::Awake() {
    if (!ctrl_ && !controllerPath_.empty()) SetControllerPath(controllerPath_);
}

// Objects may have changed while disabled, so paths are looked up afresh. With keepStateOnDisable
// the state, its time and the parameters survive, unless no state is current.
void Animator::OnEnable() {
    Rebind();
    if (!keepStateOnDisable || cur_.state < 0) ResetState();
}

// Raising epoch_ stops an event batch still running; dropping the outgoing state means that a kept
// state resumes at full weight, not in mid-fade.
void Animator::OnDisable() {
    ++epoch_;
    prev_.state = -1;
}

void Animator::LateUpdate() {
    const float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * speed);
}

void Animator::Rebind() {
    ClearBindings();
    eulerMemo_.clear();
}

void Animator::ClearBindings() {
    for (std::size_t i = 0; i < bound_; ++i) bindings_[i].targets.clear();
    bound_ = 0;
}

// Parameters return to their defaults, but triggers start unset whatever theirs says. epoch_ goes
// up before the early return, so removing the controller ends a running event batch too.
void Animator::ResetState() {
    values_.clear();
    prev_ = Playback{};
    cur_ = Playback{};
    fresh_ = true;
    ++epoch_;
    if (!ctrl_) return;
    for (const AnimParameter& p : ctrl_->parameters) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type != AnimParamType::Trigger && p.defaultBool;
        values_.push_back(v);
    }
    // An out-of-range default state falls to the nearest valid one: 7 with three states gives 2.
    if (!ctrl_->states.empty()) cur_.state = std::clamp(ctrl_->defaultState, 0, static_cast<int>(ctrl_->states.size()) - 1);
}

// ---- parameters ----

int Animator::Param(std::string_view pname, std::initializer_list<AnimParamType> allowed, const char* op) const {
    // A result of 0 or more is a valid index into values_ as well. -1 covers no controller, an
    // unknown name and a wrong type, which callers turn into doing nothing or a zero value.
    int idx = ctrl_ ? ctrl_->FindParameter(pname) : -1;
    if (idx >= 0) {
        AnimParamType t = ctrl_->parameters[static_cast<size_t>(idx)].type;
        if (std::find(allowed.begin(), allowed.end(), t) != allowed.end()) return idx;
    }
    // One warning per parameter name, whatever the operation, so a call made each frame doesn't
    // flood the log.
    if (warned_.insert(std::string(pname)).second) {
        if (idx < 0)
            Log::WarningF("Animator on {}: {} of missing parameter \"{}\"", name(), op, pname);
        else
            Log::WarningF("Animator on {}: {} of {} parameter \"{}\"", name(), op,
                          TypeLabel(ctrl_->parameters[static_cast<size_t>(idx)].type), pname);
    }
    return -1;
}

void Animator::SetTrigger(std::string_view n) {
    if (int i = Param(n, {AnimParamType::Trigger}, "SetTrigger"); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = Param(n, {AnimParamType::Trigger}, "ResetTrigger"); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (int i = Param(n, {AnimParamType::Bool, AnimParamType::Trigger}, "SetBool"); i >= 0)
        values_[static_cast<size_t>(i)].b = value;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (int i = Param(n, {AnimParamType::Float}, "SetFloat"); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (int i = Param(n, {AnimParamType::Int}, "SetInteger"); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
bool Animator::GetBool(std::string_view n) const {
    int i = Param(n, {AnimParamType::Bool, AnimParamType::Trigger}, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
float Animator::GetFloat(std::string_view n) const {
    int i = Param(n, {AnimParamType::Float}, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}
int Animator::GetInteger(std::string_view n) const {
    int i = Param(n, {AnimParamType::Int}, "GetInteger");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool Animator::HasParameter(std::string_view n) const { return ctrl_ && ctrl_->FindParameter(n) >= 0; }

// ---- states ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    CrossFade(stateName, 0.f, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::WarningF("Animator on {}: no layer {}", name(), layer);
        return;
    }
    int s = ctrl_ ? ctrl_->FindState(stateName) : -1;
    if (s < 0) {
        Log::WarningF("Animator on {}: state \"{}\" not found", name(), stateName);
        return;
    }
    EnterState(s, normalizedTime, duration);
}

void Animator::EnterState(int state, float normalizedTime, float fadeDuration) {
    if (fadeDuration > 0.f && cur_.state >= 0) {
        prev_ = cur_;
        fadeElapsed_ = 0.f;
        fadeDuration_ = fadeDuration;
    } else {
        prev_ = Playback{};
    }
    cur_.state = state;
    cur_.time = std::max(0.0, static_cast<double>(normalizedTime) * StateLength(state));
    fresh_ = true;
    ++epoch_;
}

std::string_view Animator::currentStateName() const {
    if (!ctrl_ || cur_.state < 0) return {};
    return ctrl_->states[static_cast<size_t>(cur_.state)].name;
}

// Never 0, so normalised time can divide by it; currentStateLength reports the raw length instead.
double Animator::StateLength(int state) const {
    if (!ctrl_ || state < 0) return EMPTY_STATE_LENGTH;
    float len = ctrl_->states[static_cast<size_t>(state)].Length();
    return len > 0.f ? len : EMPTY_STATE_LENGTH;
}

// Grows past 1, since cur_.time is not wrapped: 5 seconds into a 2-second state gives 2.5, which
// for a looping state is half-way through the third loop.
float Animator::normalizedTime() const {
    if (cur_.state < 0) return 0.f;
    return static_cast<float>(cur_.time / StateLength(cur_.state));
}

float Animator::currentStateLength() const {
    if (!ctrl_ || cur_.state < 0) return 0.f;
    return ctrl_->states[static_cast<size_t>(cur_.state)].Length();
}

// The parameter multiplies the state's own speed: 2 with a parameter of 0.5 gives 1, and a
// parameter of 0 holds the state still.
double Animator::StateSpeed(int state) const {
    const AnimState& s = ctrl_->states[static_cast<size_t>(state)];
    double v = s.speed;
    if (s.speedParameter >= 0) v *= values_[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = ctrl_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Int;
        const bool isBool = !isInt && ctrl_->parameters[static_cast<size_t>(c.parameter)].type != AnimParamType::Float;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = isInt ? v.i > c.threshold : v.f > c.threshold; break;
            case ConditionMode::Less: ok = isInt ? v.i < c.threshold : v.f < c.threshold; break;
            case ConditionMode::Equals:
                // Bools and triggers compare with whether the threshold is non-zero. An int
                // compares with the rounded threshold, so 2.6 means 3.
                ok = isBool ? v.b == (c.threshold != 0.f) : v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEquals:
                ok = isBool ? v.b != (c.threshold != 0.f) : v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state go first, then those of the current state; within a pass, list order
// decides. At most one fires per step, so a chain of states takes a step for each link.
void Animator::EvaluateTransitions() {
    for (int pass = 0; pass < 2; ++pass) {
        const bool any = pass == 0;
        for (const AnimTransition& t : ctrl_->transitions) {
            if ((t.from == AnimTransition::ANY) != any) continue;
            if (!any && t.from != cur_.state) continue;
            if (any && t.to == cur_.state && !t.canTransitionToSelf) continue;
            // Plain "at least": a looping source past its exit point leaves as soon as the rest holds.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Only a transition that fires uses up its triggers; until then they stay set. An
            // earlier transition can thus take a trigger that a later one also waits for.
            for (const AnimCondition& c : t.conditions)
                if (ctrl_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Trigger)
                    values_[static_cast<size_t>(c.parameter)].b = false;
            EnterState(t.to, 0.f, t.duration);
            return;
        }
    }
}

// ---- stepping ----

void Animator::Advance(float dt) {
    if (!ctrl_ || ctrl_->states.empty()) return;
    if (cur_.state < 0) ResetState();
    // Transitions come before the step, so a state entered now already moves by dt, at its own
    // speed.
    EvaluateTransitions();

    // Playing backwards is not supported; a negative speed holds the pose.
    const double step = std::max(0.0, static_cast<double>(dt) * StateSpeed(cur_.state));
    // The kept buffer unless this step runs inside a handler of an outer step's events.
    std::vector<const std::string*> nested;
    std::vector<const std::string*>& events = delivering_ ? nested : events_;
    events.clear();
    // The window leaves out the old time and includes the new one, so an event on the border of
    // two steps fires once. fresh_ adds the start, without which an event at 0 would not fire on
    // entry. Only the current state reports events; a fading one stays silent.
    CollectEvents(cur_.state, cur_.time, cur_.time + step, fresh_, events);
    cur_.time += step;
    fresh_ = false;
    if (prev_.state >= 0) {
        prev_.time += std::max(0.0, static_cast<double>(dt) * StateSpeed(prev_.state));
        fadeElapsed_ += std::max(0.f, dt);
        if (fadeElapsed_ >= fadeDuration_) prev_ = Playback{};
    }

    samples_.clear();
    SampleState(cur_, samples_);
    if (prev_.state >= 0) {
        // Blend what both states animate; what only the old one drove stays where it was left.
        fadeSamples_.clear();
        SampleState(prev_, fadeSamples_);
        // With a fade of 0.5 seconds and 0.1 elapsed, w is 0.2: old value 0 and new value 10 give
        // 2.
        const float w = fadeDuration_ > 0.f ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.f;
        for (Sample& s : samples_) {
            // A flag takes the new state's value at once; blended from 1 to 0, it would stay on
            // until half the fade had passed, given the 0.5 limit in Apply.
            if (s.property == AnimProperty::Active) continue;
            for (const Sample& old : fadeSamples_)
                if (old.target == s.target && old.property == s.property) {
                    s.value = Lerp(old.value, s.value, w);
                    break;
                }
        }
    }
    Apply(samples_);
    // Last, because a handler may play another state, swap the controller or destroy this
    // animator; nothing here touches members afterwards.
    Deliver(events);
}

void Animator::CollectEvents(int state, double lo, double hi, bool includeLo, std::vector<const std::string*>& out) const {
    const AnimState& s = ctrl_->states[static_cast<size_t>(state)];
    if (!s.clip || s.clip->events.empty() || hi < lo) return;
    const double len = s.clip->length;
    auto passed = [&](double at) { return (at > lo || (includeLo && at == lo)) && at <= hi; };
    // With length 2, an event at 0.5 and a window of 1.9 to 4.6, k runs from 0 to 3 and tries 0.5,
    // 2.5, 4.5 and 6.5; the middle two fire. Going through cycles first and sorted events second
    // gives them in time order. A length of 0 takes the other branch, as it can't be divided by.
    if (s.Loops() && len > 0.0) {
        // One cycle of margin either side guards the floor against rounding; `passed` does the exact test.
        double k0 = std::floor(lo / len) - 1.0, k1 = std::floor(hi / len) + 1.0;
        if (k1 - k0 > MAX_EVENT_LOOPS) k0 = k1 - MAX_EVENT_LOOPS;
        for (double k = std::max(0.0, k0); k <= k1; k += 1.0)
            for (const AnimationEvent& e : s.clip->events)
                if (passed(k * len + e.time)) out.push_back(&e.function);
    } else {
        for (const AnimationEvent& e : s.clip->events)
            if (passed(e.time)) out.push_back(&e.function);
    }
}

void Animator::Deliver(const std::vector<const std::string*>& events) {
    if (events.empty()) return;
    // The names live in the controller's clips: kept alive while a handler swaps the controller.
    const std::shared_ptr<const AnimatorController> names = ctrl_;
    // Goes null once the animator is destroyed. From then on no member may be read, nor the events
    // argument, which may be events_ itself.
    Ref<Animator> self(this);
    const unsigned epoch = epoch_;
    // The kept buffer unless a handler's event reached us while it is in use.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& targets = delivering_ ? nested : eventTargets_;
    const bool outermost = !delivering_;
    delivering_ = true;
    for (std::size_t e = 0; e < events.size(); ++e) {
        // A handler that restarts, disables or removes the animator ends the batch of the old pass.
        if (!self) return;
        // Tested between events only, so the components left for the current event still get it.
        // The loop is left by break, not return, so that delivering_ is reset below.
        if (epoch_ != epoch) break;
        const std::string& fn = *events[e];
        // A snapshot is walked, so handlers may add or remove components; taking it anew for each
        // event lets the next one reach newcomers.
        gameObject()->SnapshotComponents(targets);
        // By index, checking we still exist: a handler may destroy us and the buffer with us.
        for (std::size_t k = 0; k < targets.size(); ++k) {
            if (Component* c = targets[k].Get()) Scene::Guarded(c, "OnAnimationEvent", [c, &fn] { c->OnAnimationEvent(fn); });
            if (!self) return;
        }
    }
    // Only the outermost call clears the flag: a nested one must leave the outer batch's buffers
    // marked as in use.
    if (self && outermost) delivering_ = false;
}

// ---- curves ----

GameObject* Animator::ResolvePath(const std::string& path) {
    if (path.empty()) return gameObject();
    Transform* t = transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// Entries are found by clip address, and targets[i] belongs to curves[i], so a clip's curve list
// must not change while it is bound.
const std::vector<Ref<GameObject>>& Animator::Bindings(const AnimationClip& clip) {
    for (std::size_t b = 0; b < bound_; ++b) {
        std::vector<Ref<GameObject>>& refs = bindings_[b].targets;
        if (bindings_[b].clip != &clip) continue;
        // Targets destroyed (or never found) are looked up again; curves on missing paths just do nothing.
        for (size_t i = 0; i < refs.size(); ++i)
            if (!refs[i]) refs[i] = ResolvePath(clip.curves[i].path);
        return refs;
    }
    if (bound_ == bindings_.size()) bindings_.emplace_back();
    Binding& binding = bindings_[bound_++];
    binding.clip = &clip;
    binding.targets.clear();
    for (const ClipCurve& c : clip.curves) binding.targets.emplace_back(ResolvePath(c.path));
    return binding.targets;
}

void Animator::SampleState(const Playback& pb, std::vector<Sample>& out) {
    const AnimState& s = ctrl_->states[static_cast<size_t>(pb.state)];
    if (!s.clip || s.clip->curves.empty()) return;
    const double len = s.clip->length;
    double t = 0.0;
    // Looping wraps: 5 seconds into a 2-second clip reads 1. Otherwise the last frame holds. A
    // clip of length 0 is read at 0.
    if (len > 0.0) t = s.Loops() ? std::fmod(pb.time, len) : std::min(pb.time, len);
    const auto& refs = Bindings(*s.clip);
    for (size_t i = 0; i < s.clip->curves.size(); ++i) {
        GameObject* go = refs[i].Get();
        if (!go) continue;
        const ClipCurve& c = s.clip->curves[i];
        out.push_back(Sample{go, c.property, c.curve.Evaluate(static_cast<float>(t))});
    }
}

namespace {
// Takes from v the axes whose bit is set: mask 5 replaces x and z and keeps the y of base.
Vec3 Merge(Vec3 base, const Vec3& v, unsigned mask) {
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) base[i] = v[i];
    return base;
}
}  // namespace

Vec3 Animator::BaseEuler(GameObject* go) const {
    // Reading angles back off a rotation is ambiguous past 90 degrees on x; while nothing else turned
    // the object since, the angles last written are the ones to build on.
    const Transform& t = go->transform();
    for (const EulerMemo& m : eulerMemo_)
        if (m.go == go && m.written == t.localRotation()) return m.euler;
    return t.localEulerAngles();
}

void Animator::SetEuler(GameObject* go, const Vec3& euler) {
    Transform& t = go->transform();
    t.SetLocalEulerAngles(euler);
    for (EulerMemo& m : eulerMemo_)
        if (m.go == go) {
            m.euler = euler;
            // Read back from the transform, so BaseEuler's exact comparison matches the stored
            // form and fails once something else turns the object.
            m.written = t.localRotation();
            return;
        }
    eulerMemo_.push_back(EulerMemo{go, euler, t.localRotation()});
}

// Gathers the samples per object first, so position, rotation and scale are each set once, not
// once per axis. If several samples drive the same property of an object, the last one wins.
void Animator::Apply(const std::vector<Sample>& samples) {
    std::vector<Pose>& poses = poses_;
    poses.clear();
    for (const Sample& s : samples) {
        Pose* p = nullptr;
        for (Pose& q : poses)
            if (q.go == s.target) p = &q;
        if (!p) {
            poses.push_back(Pose{});
            p = &poses.back();
            p->go = s.target;
        }
        // The range tests rely on the order of AnimProperty: position, euler, scale, then active,
        // alpha and colour. LocalEulerY is 4; minus LocalEulerX, 3, that gives axis 1 and mask
        // value 2.
        const int prop = static_cast<int>(s.property);
        if (prop <= static_cast<int>(AnimProperty::LocalPositionZ)) {
            int axis = prop - static_cast<int>(AnimProperty::LocalPositionX);
            p->pos[axis] = s.value, p->posMask |= 1u << axis;
        } else if (prop <= static_cast<int>(AnimProperty::LocalEulerZ)) {
            int axis = prop - static_cast<int>(AnimProperty::LocalEulerX);
            p->euler[axis] = s.value, p->eulerMask |= 1u << axis;
        } else if (prop <= static_cast<int>(AnimProperty::LocalScaleZ)) {
            int axis = prop - static_cast<int>(AnimProperty::LocalScaleX);
            p->scale[axis] = s.value, p->scaleMask |= 1u << axis;
        } else if (s.property == AnimProperty::Active) {
            p->active = s.value > 0.5f ? 1 : 0;
        } else if (s.property == AnimProperty::Alpha) {
            p->alpha = s.value, p->hasAlpha = true;
        } else {
            int ch = prop - static_cast<int>(AnimProperty::ColorR);
            p->color[ch] = s.value, p->colorMask |= 1u << ch;
        }
    }
    for (const Pose& p : poses) {
        Transform& t = p.go->transform();
        if (p.posMask) t.SetLocalPosition(Merge(t.localPosition(), p.pos, p.posMask));
        // With all three axes animated no base is needed; with fewer, the missing ones come from
        // BaseEuler.
        if (p.eulerMask) SetEuler(p.go, p.eulerMask == 7u ? p.euler : Merge(BaseEuler(p.go), p.euler, p.eulerMask));
        if (p.scaleMask) t.SetLocalScale(Merge(t.localScale(), p.scale, p.scaleMask));
        if (p.colorMask || p.hasAlpha) {
            for (Component* c : p.go->GetComponents<Component>()) {
                auto* target = dynamic_cast<AnimatedColorTarget*>(c);
                if (!target) continue;
                if (p.colorMask) {
                    Vec4 col = target->GetAnimatedColor();
                    for (int i = 0; i < 4; ++i)
                        if (p.colorMask & (1u << i)) col[i] = p.color[i];
                    target->SetAnimatedColor(col);
                }
                // Sent after the colour, so where both set the same alpha, the alpha curve wins
                // over color.a.
                if (p.hasAlpha) target->SetAnimatedAlpha(p.alpha);
            }
        }
    }
    // Activation last: it may wake components that look at the pose just written.
    for (const Pose& p : poses)
        if (p.active >= 0 && p.go->activeSelf() != (p.active == 1)) p.go->SetActive(p.active == 1);
}

}  // namespace eng
