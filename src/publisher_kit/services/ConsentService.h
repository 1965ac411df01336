// What the kit needs of the platform's consent service; a mobile build implements it over the real one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorrel::Bundles::Internal::kitsvc {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
std::string_view ConsentStatusName(ConsentStatus status);

struct FormError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // The status stored from an earlier run, until an update says otherwise.
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onDone) = 0;
    // Shows the form when the status asks for one; `onDismissed` runs when it is answered (or at once).
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
