/*
 * Keeps a node's local placement and derives its world placement lazily. Setters store local
 * values and mark the node and its descendants dirty; the next world read climbs to the parent,
 * refreshes what is stale and caches matrix, rotation and scale together. World setters convert
 * through the parent and end in the local setters. Reparenting keeps the parent's child list, or
 * the scene's root list, in step with the parent pointer.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

// Stopping at a dirty node works because a refresh cleans the parents first, so below a dirty node
// there is nothing clean left to mark. Several setter calls between two reads raise changeCount_
// once.
void Transform::MarkDirty() {
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    ++changeCount_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        Mat4 local = Trs(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // This call must come first: it refreshes the parent's cached rotation and scale,
            // which the next two lines read directly.
            world_ = parent_->LocalToWorld() * local;
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
            worldScale_ = parent_->worldScale_ * localScale_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        }
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::rotation() const {
    LocalToWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    LocalToWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1.f)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& upDir) {
    Vec3 d = worldTarget - position();
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, upDir));
}

void Transform::Rotate(const Vec3& e) { SetLocalRotation(localRotation_ * EulerToQuat(e)); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Takes the first child with a matching name at each step and does not backtrack. Empty steps are
// skipped, so "A//B" equals "A/B", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else if (owner_->scene()) {
        owner_->scene()->RemoveRoot(owner_);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read before detaching, while the old parent still defines them.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (owner_->scene()) {
        owner_->scene()->AddRoot(owner_);
    }
    // MarkDirty returns at once on a dirty node; clearing the flag makes it reach the descendants
    // and raise changeCount_.
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under parent scale 2 gives local 3; a zero parent axis would divide by
        // zero, so it keeps the world value.
        SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    owner_->OnHierarchyChanged();
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (owner_->scene()) {
        for (GameObject* g : owner_->scene()->Roots()) roots.push_back(&g->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (owner_->scene()) owner_->scene()->SetRootIndex(owner_, index);
        return;
    }
    auto& sib = parent_->children_;
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

RectData& Transform::EnsureRect() {
    if (!rect_) rect_ = std::make_unique<RectData>();
    return *rect_;
}

}  // namespace eng
