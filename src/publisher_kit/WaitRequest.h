// The spacing and back-off of one kind of advertisement load request.
#pragma once

namespace Quorrel::Bundles::Internal {

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };

class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1.f;

    explicit WaitRequest(RequestType type) : m_requestType(type) {}

    RequestType CurType() const { return m_requestType; }
    void Tick(float dt);
    bool IsReadyRequest() const { return waitTime <= 0.f; }
    // Spaces this kind after a request of another kind.
    void AddDelayTime() { waitTime += DELAY_TIME; }
    // Back-off after a failure: 0, 1, 2, 4 ... s for the 1st, 2nd, 3rd, 4th ... failure in a row.
    void AddFailTime();
    void RemoveFailTime();

    // A retry that has not gone out yet takes a failure's back-off only once it has: the back-off is
    // for the request after it, not a second wait for the one already waiting.
    void SetRetryWaiting(bool waiting);
    bool RetryWaiting() const { return retryWaiting; }

    float waitTime = 0.f;
    int RequestCount = 0;

private:
    RequestType m_requestType;
    bool retryWaiting = false;
    float pendingBackoff = 0.f;
};

}  // namespace Quorrel::Bundles::Internal
