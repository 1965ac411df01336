// The daily sign-in: the days claimed so far, the date of the last claim, and one gold reward a
// calendar day. Missing days never resets the streak.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "city/sign/SignInfo.h"
#include "data/save/DateTimeText.h"
#include "frame/Singleton.h"

class SignMgr : public Singleton<SignMgr> {
public:
    static constexpr std::string_view LAST_SIGNED_TIME = "LastSignedTime";

    using Clock = std::function<std::chrono::local_days()>;
    // Today's local date; tests set another clock, an empty one brings the system's back.
    static void SetClock(Clock clock);
    static std::chrono::local_days Today();

    // Builds the days from the rows loaded now and refreshes them.
    void Init();
    void Clear() {}

    // Days claimed so far, stored under the sign-in task's counter.
    int SignDay() const;
    // Stores, then sends TaskValueChange [SignInDay] and SignDayChange [value].
    void SetSignDay(int value);

    // Midnight of the last claim; yesterday's midnight before the first one.
    DateTime LastSignedTime() const;
    void SetLastSignedTime(DateTime value);

    // Claims `day` when it is claimable and pays its gold.
    void TrySign(int day);
    // Refreshes every day, then whether any can be claimed.
    bool HasCanSign();
    void RefreshList();

    SignInfo* GetSignInfo(int day);

    // In table order; entries keep their address while the list lives.
    std::vector<std::unique_ptr<SignInfo>> signInfoList;
    // Whole days from the last claim to today.
    int dayInterval = 0;

private:
    void RefreshInterval();
    static inline Clock clock_;
};
