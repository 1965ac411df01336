// The social-network app-events channel: buffers events until the service is ready, then forwards them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "publisher_kit/services/EventValue.h"

namespace Quorrel::Bundles::Internal::Analytics {

class FBMgr : public Singleton<FBMgr> {
public:
    // The service's bracketed name, e.g. "[LocalSocial]".
    static std::string TAG();

    void Init();
    // Sent at once when the service is ready, else kept for its initialisation callback.
    void TrackEvent(std::string_view name, const kitsvc::EventFields* map);
    // A one-entry map {param: value} when both are given, else no map.
    void Log_Event(std::string_view name, std::string_view param, const kitsvc::EventValue& value);
    void Log_Event(std::string_view name, const kitsvc::EventFields& map);
    // Dropped unless the service is ready: purchases are never buffered.
    void Log_Purchase(float amount, std::string_view currency, const kitsvc::EventFields* map);

    bool isInit = false;
    std::vector<std::string> storedEvent;
    std::vector<std::pair<std::string, kitsvc::EventFields>> storedComplexEvent;

private:
    void InitCallback();
    static void OnHideGame(bool isGameShown);
};

}  // namespace Quorrel::Bundles::Internal::Analytics
