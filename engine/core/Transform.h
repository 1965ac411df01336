// Placement of a scene object: local TRS, parent, ordered children, cached world matrix.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// UI layout data carried by transforms of interface objects.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local placement.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(EulerToQuat(e)); }
    void SetLocalScale(const Vec3& s);

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    const Mat4& LocalToWorld() const;
    // Bumped when the world placement may have changed since it was last read, by this transform
    // or an ancestor; lets followers (physics) skip what did not move.
    std::uint64_t changeCount() const { return changeCount_; }
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    Vec3 forward() const { return Forward(rotation()); }
    Vec3 right() const { return Right(rotation()); }
    Vec3 up() const { return Up(rotation()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees);  // local-space rotation, like the usual engines

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Descendant by slash path of child names ("A/B/C"); nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // worldPositionStays keeps the world placement; false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Interface layout (present only on UI objects).
    RectData* rect() { return rect_.get(); }
    const RectData* rect() const { return rect_.get(); }
    RectData& EnsureRect();

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    // World matrix, rotation and scale, refreshed together from the parent's on first read after a change.
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 worldScale_{1.f};
    mutable bool dirty_ = true;
    std::uint64_t changeCount_ = 0;
    std::unique_ptr<RectData> rect_;
};

}  // namespace eng
