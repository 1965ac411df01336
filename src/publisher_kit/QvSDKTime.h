// The kit's play-time clock: whole minutes played across runs, the date of the first start, and the
// minute milestones it reports.
#pragma once

#include <chrono>
#include <functional>

#include "frame/SingletonMonoBehavior.h"

namespace Quorrel::Bundles::Internal {

class QvSDKTime : public SingletonMonoBehavior<QvSDKTime> {
public:
    static constexpr const char* CLASS_NAME = "QvSDKTime";
    static constexpr const char* COUNT_MINUTE_KEY = "QVSDK_COUNT_MINUTE_KEY";
    static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
    static constexpr const char* FIRST_TIME_KEY = "QVSDK_FIRST_TIME_KEY";
    static constexpr const char* COUNT_DAY_KEY = "QVSDK_COUNT_DAY_KEY";
    // Minute events stop here; the ten-minute series goes on.
    static constexpr int MAX_MINUTES = 300;
    // The "minutes" series covers only the first day's first minutes.
    static constexpr int FIRST_DAY_MINUTES = 50;

    using Clock = std::function<std::chrono::sys_days()>;
    // Today's UTC date; tests set another clock.
    static void SetClock(Clock clock);
    static std::chrono::sys_days TodayUtc();

    int CountMinutes() const { return m_countMinutes; }
    void SetCountMinutes(int value);
    int Count10Minutes() const { return m_count10Minutes; }
    void SetCount10Minutes(int value);
    std::chrono::sys_days FirstTime() const { return m_firstTime; }
    void SetFirstTime(std::chrono::sys_days value);
    int CountDayKey() const { return m_countDayKey; }
    void SetCountDayKey(int value);
    float CountTime() const { return countTime; }

    void LogMinutesEvent();

    void Start() override;
    void Update() override;

private:
    void RefreshDayKey();

    int m_countMinutes = -1;
    int m_count10Minutes = -1;
    std::chrono::sys_days m_firstTime{};
    int m_countDayKey = 0;
    float countTime = 0.f;
    bool started = false;
    static inline Clock clock_;
};

}  // namespace Quorrel::Bundles::Internal
