/*
 * Puts a consent question on its own object, which is kept across scene loads, and reports one
 * answer through a callback. The answer comes from a direct call to Choose() or from Update() when
 * the timer, counted in unscaled time, runs out.
 */
#include "publisher_kit/services/ConsentForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "publisher_kit/services/KitHooks.h"

namespace Quorrel::Bundles::Internal::kitsvc {

ConsentForm* ConsentForm::Open(std::function<void(ConsentChoice)> onChosen, float autoAnswerSeconds,
                               ConsentChoice autoChoice) {
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return nullptr;
    eng::GameObject* go = scene->CreateGameObject(OBJECT_NAME);
    scene->DontDestroyOnLoad(go);
    ConsentForm* form = go->AddComponent<ConsentForm>();
    form->onChosen_ = std::move(onChosen);
    form->autoAnswerLeft_ = autoAnswerSeconds;
    form->autoChoice_ = autoChoice;
    // Set before the hook runs, so a hook that asks for Current() finds this form.
    current_ = form;
    if (const auto& present = KitHooks::Get().presentConsentForm) present(*form);
    return form;
}

ConsentForm* ConsentForm::Current() {
    ConsentForm* f = current_.Get();
    return f && f->IsOpen() ? f : nullptr;
}

void ConsentForm::Update() {
    if (answered_ || autoAnswerLeft_ < 0.f) return;
    autoAnswerLeft_ -= eng::Time::unscaledDeltaTime();
    if (autoAnswerLeft_ <= 0.f) Choose(autoChoice_);
}

void ConsentForm::Choose(ConsentChoice choice) {
    if (answered_) return;
    answered_ = true;
    // The callback is moved out and answered_ already set, so a Choose() made from inside it does
    // nothing.
    auto onChosen = std::move(onChosen_);
    onChosen_ = {};
    if (onChosen) onChosen(choice);
    eng::Destroy(gameObject());
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
