// Plays an animator controller on an object: parameters, states, transitions, curves on children, clip events.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

// Runs in LateUpdate: after Update, routines and tweens, so a trigger set anywhere in the frame is
// seen the same frame and the sampled pose is the last word on the animated properties. Transitions
// are checked once per step, before time advances; clip events fire after the pose is applied.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    std::string_view TypeName() const override { return "Animator"; }

    float speed = 1.f;
    UpdateMode updateMode = UpdateMode::Normal;
    // Pooled objects come back fresh: re-enabling restarts the default state with default parameters.
    bool keepStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads ".controller.json" through Resources; logs and returns false when it is missing.
    bool SetControllerPath(std::string_view path);
    const AnimatorController* controller() const { return ctrl_.get(); }
    const std::string& controllerPath() const { return controllerPath_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Restarts a state at a normalised time, dropping any cross-fade. Only layer 0 exists (-1 means it too).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
    void CrossFade(std::string_view stateName, float duration, int layer = 0, float normalizedTime = 0.f);

    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return !stateName.empty() && currentStateName() == stateName; }
    // Unbounded: 2.5 is halfway through the third loop; an empty state counts one second as its length.
    float normalizedTime() const;
    float currentStateLength() const;
    bool IsInTransition() const { return prev_.state >= 0; }

    // One step of `dt` animator seconds (already scaled by the caller); LateUpdate calls it every frame.
    void Advance(float dt);
    // Looks the curves' child paths up again (after the hierarchy changed).
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    struct ParamValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = -1;
        double time = 0.0;  // seconds into the state, not wrapped
    };
    struct Sample {
        GameObject* target;
        AnimProperty property;
        float value;
    };

    void ResetState();
    void EnterState(int state, float normalizedTime, float fadeDuration);
    void EvaluateTransitions();
    bool ConditionsHold(const AnimTransition& t) const;
    double StateSpeed(int state) const;
    double StateLength(int state) const;
    // Names of the events passed, pointing into the controller's clips.
    void CollectEvents(int state, double lo, double hi, bool includeLo, std::vector<const std::string*>& out) const;
    void SampleState(const Playback& pb, std::vector<Sample>& out);
    // What the clips write to one object in a step.
    struct Pose {
        GameObject* go = nullptr;
        Vec3 pos{0.f}, euler{0.f}, scale{1.f};
        unsigned posMask = 0, eulerMask = 0, scaleMask = 0;
        Vec4 color{1.f};
        unsigned colorMask = 0;
        float alpha = 1.f;
        bool hasAlpha = false;
        int active = -1;
    };
    // The Euler angles last written to an object, and the rotation they made.
    struct EulerMemo {
        GameObject* go;
        Vec3 euler;
        Quat written;
    };

    void Apply(const std::vector<Sample>& samples);
    Vec3 BaseEuler(GameObject* go) const;
    void SetEuler(GameObject* go, const Vec3& euler);
    void Deliver(const std::vector<const std::string*>& events);
    const std::vector<Ref<GameObject>>& Bindings(const AnimationClip& clip);
    void ClearBindings();
    GameObject* ResolvePath(const std::string& path);
    // Index of `name` if it has one of the allowed types; warns once per name otherwise.
    int Param(std::string_view name, std::initializer_list<AnimParamType> allowed, const char* op) const;

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string controllerPath_;
    std::vector<ParamValue> values_;
    Playback cur_, prev_;
    bool fresh_ = true;  // the current state's first step includes its start time
    float fadeElapsed_ = 0.f, fadeDuration_ = 0.f;
    unsigned epoch_ = 0;  // bumped on every state change; stops a stale batch of events
    std::vector<Ref<Component>> eventTargets_;  // reused by Deliver
    std::vector<const std::string*> events_;     // reused by Advance
    bool delivering_ = false;
    struct Binding {
        const AnimationClip* clip;
        std::vector<Ref<GameObject>> targets;  // one per curve
    };
    // The first `bound_` are current; the rest keep their room for the next clips bound after a
    // rebind (every time a pooled figure is enabled again).
    std::vector<Binding> bindings_;
    std::size_t bound_ = 0;
    std::vector<Sample> samples_, fadeSamples_;
    std::vector<Pose> poses_;
    std::vector<EulerMemo> eulerMemo_;  // cleared with the bindings; raw pointers are only compared
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
