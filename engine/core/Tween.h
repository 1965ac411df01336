// Tweens: values animated over time with easing, delays, loops, sequences and callbacks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Transform;
class GameObject;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

enum class LoopType { Restart, Yoyo };

constexpr float DEFAULT_OVERSHOOT = 1.70158f;
float EaseValue(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

struct TweenCore;

// A handle to a running tween; copies refer to the same tween. Setters return the handle for chaining.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
    Tween& SetDelay(float seconds);
    // true: advances with unscaled time, so it runs while the game is paused.
    Tween& SetUpdate(bool unscaled);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& SetTarget(const void* key);
    // Animates from the given end value back to the current one.
    Tween& From();
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // complete: jump to the end and run the completion callback first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;   // one loop, without delay
    float Elapsed() const;    // since the delay ended
    bool Valid() const { return core_ != nullptr; }
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence();
    Sequence& Append(const Tween& t);
    // Starts with the last appended item.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atTime, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
};

// Steps every live tween once per frame, in creation order.
class TweenManager {
public:
    static TweenManager& Current();
    void Add(const std::shared_ptr<TweenCore>& core);
    void Step(float scaledDt, float unscaledDt);
    // Kills every top-level tween whose target key is `key`; returns how many.
    int KillTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool stepping_ = false;
};

namespace tween {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration);

Tween Move(Transform& t, Vec3 end, float duration);
Tween MoveY(Transform& t, float endY, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween LocalMoveY(Transform& t, float endY, float duration);
Tween Rotate(Transform& t, Vec3 endEuler, float duration);
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration);
Tween RotateQuaternion(Transform& t, Quat end, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween AnchorPos(Transform& t, Vec2 end, float duration);
// A plain timer: runs its callbacks after `duration`.
Tween Delay(float duration);
Sequence NewSequence();

int Kill(const void* target, bool complete = false);
inline int Kill(Transform& t, bool complete = false) { return Kill(static_cast<const void*>(&t), complete); }

}  // namespace tween
}  // namespace eng
