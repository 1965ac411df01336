/*
 * Opens the rating prompt through static calls on one native class; a failed call becomes a
 * std::runtime_error carrying the bridge's error text, which callers must expect.
 */
#include "publisher_kit/QvRateMgr.h"

#include <stdexcept>

#include "publisher_kit/services/KitServices.h"
#include "publisher_kit/services/LocalPlugins.h"

namespace Quorrel::Bundles::Internal {
namespace {

void Call(const char* method) {
    kitsvc::NativeResult r = kitsvc::KitServices::Native().CallStatic(kitsvc::RATE_CLASS, method);
    if (!r.ok) throw std::runtime_error(r.error);
}

}  // namespace

void QvRateMgr::ShowRate() { Call("ShowRate"); }
void QvRateMgr::ShowJumpRate() { Call("ShowJumpRate"); }

}  // namespace Quorrel::Bundles::Internal
