/*
 * Counts down the wait before the next load request and lengthens it after failures.
 */
#include "publisher_kit/WaitRequest.h"

#include <cmath>

namespace Quorrel::Bundles::Internal {

void WaitRequest::Tick(float dt) {
    if (waitTime > 0.f) waitTime -= dt;
}

void WaitRequest::AddFailTime() {
    // With RequestCount at 3 this gives 2^2 = 4 s; without the zero case the first failure would
    // add half a second.
    float backoff = RequestCount == 0 ? 0.f : std::ldexp(1.f, RequestCount - 1);
    RequestCount += 1;
    if (retryWaiting)
        pendingBackoff += backoff;
    else
        waitTime += backoff;
}

void WaitRequest::RemoveFailTime() {
    waitTime = 0.f;
    RequestCount = 0;
    pendingBackoff = 0.f;
}

void WaitRequest::SetRetryWaiting(bool waiting) {
    retryWaiting = waiting;
    if (!waiting) {
        waitTime += pendingBackoff;
        pendingBackoff = 0.f;
    }
}

}  // namespace Quorrel::Bundles::Internal
