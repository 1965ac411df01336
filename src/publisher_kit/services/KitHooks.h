// What the kit's local services ask of the interface above them: a view for every advertisement screen,
// banner, consent form and rating prompt they open. The game's wiring fills these; unset, the services
// still run and answer (a countdown ends, a form answers by itself) with nothing drawn.
#pragma once

#include "frame/Hook.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class AdScreen;
class ConsentForm;
class LocalBannerView;

struct KitHooks {
    // Called with every full-screen advertisement as it opens; the view built from it calls Close().
    Hook<void(AdScreen&)> presentAdScreen;
    // Or an advertisement drawn in immediate mode: called in every GUI pass while it is open.
    Hook<void(AdScreen&)> drawAdScreen;
    // Told whenever the banner appears or disappears, so the interface can keep a strip of its height.
    Hook<void(const LocalBannerView&)> presentBanner;
    // Called with the consent form as it opens; the view calls Choose().
    Hook<void(ConsentForm&)> presentConsentForm;
    // The rating prompt: whether the player is sent straight to the store page.
    Hook<void(bool jump)> presentRatePrompt;

    static KitHooks& Get() {
        static KitHooks hooks;
        return hooks;
    }
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
