#include "publisher_kit/services/LocalAttributionService.h"

namespace Quorrel::Bundles::Internal::kitsvc {

void LocalAttributionService::Event(std::string_view name, const EventFields* properties) {
    // Like the real service, nothing is sent before it has been started.
    if (!initialized_) {
        ++dropped_;
        return;
    }
    log_.Append("attribution", "event", name, properties ? FieldsToJson(*properties) : eng::OrderedJson::object());
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
