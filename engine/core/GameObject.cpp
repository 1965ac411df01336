#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

// A copy of a child list that hooks may change while it is walked; on the stack for the usual few
// children, so switching pooled objects on and off allocates nothing.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Transform*>& kids) : size_(kids.size()) {
        if (size_ <= INLINE) {
            std::copy(kids.begin(), kids.end(), inline_.begin());
        } else {
            heap_ = kids;
        }
    }
    Transform* const* begin() const { return size_ <= INLINE ? inline_.data() : heap_.data(); }
    Transform* const* end() const { return begin() + size_; }

private:
    static constexpr std::size_t INLINE = 16;
    std::array<Transform*, INLINE> inline_{};
    std::vector<Transform*> heap_;
    std::size_t size_;
};

}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->scene_ || owner_->constructing_) return;
    if (enabled && owner_->activeInHierarchy_)
        owner_->scene_->ActivateComponent(this);
    else if (!enabled)
        owner_->scene_->DeactivateComponent(this);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    if (!constructing_ && activeInHierarchy_ && scene_) scene_->ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnHierarchyChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (constructing_ || !scene_) {
        for (Transform* c : transform_.children()) c->gameObject()->RefreshActive();
        return;
    }
    if (now) {
        // Parents wake before their children.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;  // a hook switched us off again
            scene_->ActivateComponent(components_[i].get());
        }
        const ChildSnapshot kids(transform_.children());
        for (Transform* c : kids) c->gameObject()->RefreshActive();
    } else {
        const ChildSnapshot kids(transform_.children());
        for (Transform* c : kids) c->gameObject()->RefreshActive();
        for (size_t i = 0; i < components_.size(); ++i) {
            scene_->DeactivateComponent(components_[i].get());
            // Routines die with their host's object going inactive, so a pooled object comes back clean.
            Engine::Routines().StopAll(components_[i].get());
        }
    }
}

}  // namespace eng
