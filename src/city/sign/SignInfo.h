// One day of the sign-in calendar and whether it is claimed, claimable now, or not yet.
#pragma once

#include "data/tables/RefSign.h"

enum class SignState : int { CanSign = 0, Signed = 1, SignLock = 2 };

class SignInfo {
public:
    explicit SignInfo(const RefSign& ref) : refSign(ref) {}

    // Claimed up to signDay; the next day is claimable once a calendar day has passed since the last claim.
    void Refresh(int signDay, int dayInterval);

    int Day() const { return refSign.Day; }

    RefSign refSign;
    SignState signState = SignState::SignLock;
};
