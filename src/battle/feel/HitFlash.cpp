#include "battle/feel/HitFlash.h"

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
}  // namespace

void HitFlash::Play(eng::GameObject& unit, eng::Vec3 hitPoint, int damage) {
    if (!Effects::Reduced()) {
        std::vector<eng::Ref<eng::MeshRenderer>> renderers;
        for (eng::MeshRenderer* r : unit.GetComponentsInChildren<eng::MeshRenderer>(false)) renderers.emplace_back(r);
        Tint(renderers, FLASH_TINT);
        // Game time: a hit-stop holds the flash with the rest of the picture.
        eng::Sequence back = eng::tween::NewSequence();
        back.AppendInterval(FLASH_SECONDS).AppendCallback([renderers] { Tint(renderers, 1.f); });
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
