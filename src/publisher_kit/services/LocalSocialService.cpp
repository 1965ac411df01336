/*
 * Imitates a social-network SDK that becomes ready some time after Init and then writes events to
 * the shared log. Until the queued initialisation has succeeded, activations, app events and
 * purchases are dropped without a trace. The hide-game callback is stored at once and works
 * independently of that state.
 */
#include "publisher_kit/services/LocalSocialService.h"

#include "publisher_kit/services/MainThreadQueue.h"

namespace Quorrel::Bundles::Internal::kitsvc {

void LocalSocialService::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    onHideGame_ = std::move(onHideGame);
    std::weak_ptr<bool> alive = alive_;
    initPending_ = true;
    MainThreadQueue::Instance().Post(initSeconds_, [this, alive, onInitComplete = std::move(onInitComplete)] {
        if (alive.expired()) return;
        initPending_ = false;
        // A requested failure is used up by one initialisation, so the next Init can succeed.
        if (failNextInit_)
            failNextInit_ = false;
        else
            initialized_ = true;
        // Runs after a failed initialisation as well, so the caller must ask IsInitialized rather
        // than take the callback as success.
        if (onInitComplete) onInitComplete();
    });
}

void LocalSocialService::ActivateApp() {
    if (!initialized_) return;
    ++activations_;
    log_.Append("social", "activate_app", "activate_app", {});
}

void LocalSocialService::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                     const EventFields* parameters) {
    if (!initialized_) return;
    eng::OrderedJson fields = parameters ? FieldsToJson(*parameters) : eng::OrderedJson::object();
    if (valueToSum) fields["_valueToSum"] = *valueToSum;
    log_.Append("social", "app_event", name, std::move(fields));
}

void LocalSocialService::LogPurchase(float amount, std::string_view currency, const EventFields* parameters) {
    if (!initialized_) return;
    eng::OrderedJson fields = parameters ? FieldsToJson(*parameters) : eng::OrderedJson::object();
    // Set after the caller's parameters, so a parameter of the same name is overwritten: with
    // "_amount" 3 passed and amount 4.5, the log gets 4.5.
    fields["_amount"] = amount;
    fields["_currency"] = currency;
    log_.Append("social", "purchase", "purchase", std::move(fields));
}

void LocalSocialService::SetGameShown(bool shown) {
    if (onHideGame_) onHideGame_(shown);
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
