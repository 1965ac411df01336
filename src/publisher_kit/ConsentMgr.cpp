#include "publisher_kit/ConsentMgr.h"

#include "publisher_kit/QvLog.h"
#include "publisher_kit/services/KitServices.h"

namespace Quorrel::Bundles::Internal {
namespace {

bool AllowsAds(kitsvc::ConsentStatus s) {
    return s == kitsvc::ConsentStatus::Obtained || s == kitsvc::ConsentStatus::NotRequired;
}

}  // namespace

bool ConsentMgr::CanRequestAds() const { return AllowsAds(kitsvc::KitServices::Consent().GetConsentStatus()); }

void ConsentMgr::Init() {
    // Pausing in the background is for the other mobile platform only; ad callbacks always come on the main thread.
    kitsvc::KitServices::AdNetwork().SetRaiseAdEventsOnMainThread(true);
    if (CanRequestAds()) ConsentCallBack();
    GatherConsent();
}

void ConsentMgr::GatherConsent() {
    QvLog::Log(TAG, "Gathering consent.");
    kitsvc::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The manager is a process-wide singleton; the service's callbacks find it through Instance().
    kitsvc::KitServices::Consent().Update(parameters, [](std::optional<kitsvc::FormError> error) {
        ConsentMgr& self = ConsentMgr::Instance();
        if (error) return self.Complete(error->message);
        if (self.CanRequestAds()) return self.Complete(std::nullopt);
        kitsvc::KitServices::Consent().LoadAndShowConsentFormIfRequired([](std::optional<kitsvc::FormError> formError) {
            ConsentMgr::Instance().Complete(formError ? std::optional<std::string>(formError->message) : std::nullopt);
        });
    });
}

void ConsentMgr::Complete(std::optional<std::string> error) {
    if (error) {
        QvLog::LogE(TAG, "Failed to gather consent with error: " + *error);
    } else {
        auto status = kitsvc::KitServices::Consent().GetConsentStatus();
        QvLog::Log(TAG, "Consent updated, status: " + std::string(kitsvc::ConsentStatusName(status)));
    }
    ConsentCallBack();
}

}  // namespace Quorrel::Bundles::Internal
