/*
 * Sorts a day by the claimed count: with 3 claimed, day 3 is Signed, day 4 is claimable from an
 * interval of 1, and day 5 is locked.
 */
#include "city/sign/SignInfo.h"

void SignInfo::Refresh(int signDay, int dayInterval) {
    if (signDay >= Day()) {
        signState = SignState::Signed;
    } else if (Day() == signDay + 1 && dayInterval > 0) {
        signState = SignState::CanSign;
    } else {
        signState = SignState::SignLock;
    }
}
