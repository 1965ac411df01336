#include "battle/feel/HitFlash.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/RenderComponents.h"
#include "frame/Effects.h"
#include "frame/pool/ObjectPool.h"

namespace {
void Tint(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers, float level) {
    for (const auto& r : renderers)
        if (eng::MeshRenderer* m = r.Get()) m->color = eng::Vec4(level, level, level, m->color.a);
}

// A flash in progress. Slots and their lists are kept for the next hit, so a flash allocates nothing once warm.
struct Flash {
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    bool busy = false;
};

Flash& FreeFlash() {
    static std::vector<std::unique_ptr<Flash>> flashes;  // boxed: a running timer holds its slot's address
    for (auto& f : flashes)
        if (!f->busy) return *f;
    return *flashes.emplace_back(std::make_unique<Flash>());
}
}  // namespace

void HitFlash::Play(eng::GameObject& unit, eng::Vec3 hitPoint, int damage) {
    if (!Effects::Reduced()) {
        static std::vector<eng::MeshRenderer*> found;
        unit.GetComponentsInChildren<eng::MeshRenderer>(found, false);
        Flash& flash = FreeFlash();
        flash.busy = true;
        flash.renderers.assign(found.begin(), found.end());
        Tint(flash.renderers, FLASH_TINT);
        // Game time: a hit-stop holds the flash with the rest of the picture. A timer killed early
        // (the level left) frees its slot without restoring, as a dropped flash always did.
        Flash* slot = &flash;
        eng::tween::Delay(FLASH_SECONDS)
            .OnComplete([slot] { Tint(slot->renderers, 1.f); })
            .OnKill([slot] { slot->busy = false; });
    }
    if (eng::GameObject* go = ObjectPool::Instance().Get("Particle", "HitNumber", true))
        if (auto* number = go->GetComponent<FloatNumber>()) number->Show(damage, hitPoint + eng::Vec3(0.f, NUMBER_LIFT, 0.f));
}

void FloatNumber::Awake() { text_ = gameObject()->GetComponent<eng::TextMesh>(); }

void FloatNumber::Show(int damage, eng::Vec3 at) {
    eng::Transform& t = transform();
    eng::tween::Kill(t);
    t.SetPosition(at);
    if (text_) {
        text_->text = "-" + std::to_string(damage);
        text_->color.a = 1.f;
        text_->outlineColor.a = 1.f;
    }
    eng::Ref<FloatNumber> self(this);
    eng::tween::MoveY(t, at.y + RISE, SECONDS).SetTarget(&t).OnComplete([self] {
        if (FloatNumber* n = self.Get()) ObjectPool::Instance().Recycle(n->gameObject(), true);
    });
    eng::tween::To([self] { return self && self->text_ ? self->text_->color.a : 0.f; },
                   [self](float a) {
                       if (FloatNumber* n = self.Get(); n && n->text_) n->text_->color.a = n->text_->outlineColor.a = a;
                   },
                   0.f, SECONDS)
        .SetEase(eng::Ease::InQuad)
        .SetTarget(&t);
}
