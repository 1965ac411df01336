/*
 * Turns analytics calls into entries of the shared event log, each with the service name, a kind,
 * a name and a JSON object of details. Every event method first passes through Accept(), which
 * lets nothing be written until Initialize has been called. Enumerations are written as fixed
 * words, so the log does not depend on their numeric values.
 */
#include "publisher_kit/services/LocalAnalyticsService.h"

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {
constexpr std::string_view SERVICE = "analytics";

// The switch has no default, so compilers can warn when a new enumerator is left out. The return
// after it covers a value outside the enumeration. ActionName and TypeName work the same way.
const char* StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Start";
}

const char* ActionName(AdAction a) {
    switch (a) {
        case AdAction::Show: return "Show";
        case AdAction::Clicked: return "Clicked";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
    }
    return "Show";
}

const char* TypeName(AdEventType t) {
    switch (t) {
        case AdEventType::Interstitial: return "Interstitial";
        case AdEventType::RewardedVideo: return "RewardedVideo";
        case AdEventType::Banner: return "Banner";
    }
    return "Interstitial";
}
}  // namespace

void LocalAnalyticsService::Initialize(const std::string&, const std::string&) {
    // The keys would identify the game to the real service; they never go into the event log.
    initialized_ = true;
}

// Has a side effect when it refuses: each call before Initialize adds one to the dropped count.
// Call it once per event, before building any fields.
bool LocalAnalyticsService::Accept() {
    if (initialized_) return true;
    ++dropped_;
    return false;
}

void LocalAnalyticsService::NewDesignEvent(std::string_view eventName) {
    if (Accept()) log_.Append(SERVICE, "design", eventName, {});
}

void LocalAnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                                std::string_view progression02, std::string_view progression03,
                                                const EventFields& customFields, bool mergeFields) {
    if (!Accept()) return;
    // The service names a progression by its non-empty parts joined with colons.
    std::string name(progression01);
    // Empty parts leave no stray colon: "world", "" and "boss" give "world:boss".
    for (std::string_view part : {progression02, progression03})
        if (!part.empty()) name += ":" + std::string(part);
    // Custom fields sit under their own key, so one named "status" cannot overwrite the event's
    // status. The merge flag is written down as given; no merging takes place here.
    eng::OrderedJson fields = {{"status", StatusName(status)}, {"custom", FieldsToJson(customFields)},
                               {"merge", mergeFields}};
    log_.Append(SERVICE, "progression", name, std::move(fields));
}

void LocalAnalyticsService::NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                             std::string_view itemId, std::string_view cartType) {
    if (!Accept()) return;
    // The amount is logged exactly as passed, with no conversion between currency units. The item
    // id is left out of the fields because it becomes the name of the entry.
    eng::OrderedJson fields = {{"currency", currency}, {"amount", amount}, {"itemType", itemType},
                               {"cartType", cartType}};
    log_.Append(SERVICE, "business", itemId, std::move(fields));
}

void LocalAnalyticsService::NewAdEvent(AdAction action, AdEventType type, std::string_view network,
                                       std::string_view placement) {
    if (!Accept()) return;
    eng::OrderedJson fields = {{"action", ActionName(action)}, {"type", TypeName(type)}, {"network", network}};
    // The placement serves as the entry's name, so entries for one placement can be found without
    // reading their fields.
    log_.Append(SERVICE, "ad", placement, std::move(fields));
}

void LocalAnalyticsService::TrackAdRevenue(std::string_view format, std::string_view unitId) {
    if (!Accept()) return;
    log_.Append(SERVICE, "ad_revenue_tracking", format, {{"unitId", unitId}});
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
