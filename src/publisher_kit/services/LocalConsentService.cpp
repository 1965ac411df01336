/*
 * Keeps the player's consent status and works out whether a form must be shown. The constructor
 * reads any stored answer; Update then turns an unanswered status into Required or NotRequired
 * after a delay, and only Required makes LoadAndShowConsentFormIfRequired open the form. An answer
 * sets the status to Obtained and writes it to disk, so later runs skip the form. Results travel
 * through MainThreadQueue, and a weak reference to alive_ lets queued callbacks notice that the
 * service is gone.
 */
#include "publisher_kit/services/LocalConsentService.h"

#include <fstream>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "publisher_kit/services/MainThreadQueue.h"

namespace Quorrel::Bundles::Internal::kitsvc {

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

LocalConsentService::LocalConsentService(LocalConsentSettings settings, std::filesystem::path dataDir)
    : settings_(std::move(settings)), dataDir_(std::move(dataDir)) {
    Load();
}

std::filesystem::path LocalConsentService::StoreFile() const { return dataDir_ / STORE_FILE; }

// With no stored file the status stays Unknown, as on a first run; only an "Obtained" status is
// ever taken over.
void LocalConsentService::Load() {
    auto text = eng::ReadFileText(StoreFile());
    if (!text) return;
    // The last argument turns parse exceptions off: broken text gives a discarded value, which the
    // object check below rejects.
    eng::Json data = eng::Json::parse(*text, nullptr, false);
    // A damaged file is as good as none: the player is simply asked again. A status of another type
    // must not reach the typed read, which throws.
    if (!data.is_object()) return;
    const auto status = data.find("status");
    if (status != data.end() && status->is_string() && status->get<std::string>() == "Obtained")
        status_ = ConsentStatus::Obtained;
}

void LocalConsentService::Store(ConsentChoice choice) const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // A decline is stored as "Obtained" too, so it also stops the form from returning; Load does
    // not read the choice back.
    eng::Json data = {{"status", "Obtained"}, {"choice", choice == ConsentChoice::Consent ? "consent" : "decline"}};
    std::ofstream out(StoreFile(), std::ios::binary | std::ios::trunc);
    out << data.dump() << '\n';
    if (!out) eng::Log::WarningF("Consent choice could not be stored in {}", StoreFile().string());
}

void LocalConsentService::Update(const ConsentRequestParameters&, ConsentCallback onDone) {
    ++updates_;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Instance().Post(settings_.updateSeconds, [this, alive, onDone = std::move(onDone)] {
        if (alive.expired()) return;
        // Offline leaves the status as it was, so an answer stored earlier still counts.
        if (settings_.offline) {
            if (onDone) onDone(FormError{2, "Error making request: no network connection."});
            return;
        }
        // An earlier answer must survive the update, or the player would be asked on each run.
        if (status_ != ConsentStatus::Obtained)
            status_ = settings_.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
        if (onDone) onDone(std::nullopt);
    });
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    std::weak_ptr<bool> alive = alive_;
    auto& queue = MainThreadQueue::Instance();
    // The status is read at the call, not when the queue runs, so wait for Update's callback
    // first; while it is Unknown no form opens and the callback reports no error.
    if (status_ != ConsentStatus::Required) {
        queue.Post(0.f, [alive, onDismissed = std::move(onDismissed)] {
            if (!alive.expired() && onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    queue.Post(0.f, [this, alive, onDismissed = std::move(onDismissed)] {
        if (alive.expired()) return;
        // A negative time goes with "none", where the form waits for the player.
        float autoSeconds = settings_.formAnswer == "none" ? -1.f : settings_.formAnswerSeconds;
        ConsentChoice autoChoice = settings_.formAnswer == "decline" ? ConsentChoice::Decline : ConsentChoice::Consent;
        // onDismissed is copied, not moved, because the failure branch below still needs it when
        // the form does not open.
        auto chosen = [this, alive, onDismissed](ConsentChoice choice) {
            if (alive.expired()) return;
            // Either answer settles the question; the choice itself travels with the stored status.
            status_ = ConsentStatus::Obtained;
            Store(choice);
            if (onDismissed) onDismissed(std::nullopt);
        };
        if (!ConsentForm::Open(chosen, autoSeconds, autoChoice) && onDismissed)
            onDismissed(FormError{5, "The consent form could not be shown."});
    });
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
