/*
 * Counts played minutes and reports them as events, keeping the totals in the local save so they
 * continue across runs. Start restores the saved values or sets up a first run, and Update then
 * adds a minute for each 60 seconds of frame time. The setters change the member and the saved
 * value together, so code here should go through them.
 */
#include "publisher_kit/QvSDKTime.h"

#include <clocale>

#include "data/save/LocalSave.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "publisher_kit/SDKBundle.h"

namespace Quorrel::Bundles::Internal {
namespace {

using std::chrono::sys_days;

// Dates are stored as midnight of the day in the game's general date-time text.
DateTime ToStored(sys_days day) { return DateTime(day.time_since_epoch()); }
// Floors to the day, so a stored text with a time such as 13:45 still reads as that day's
// midnight.
sys_days FromStored(DateTime value) { return sys_days(std::chrono::floor<std::chrono::days>(value.time_since_epoch())); }

}  // namespace

// Passing an empty function brings back the system clock, since TodayUtc tests clock_ before
// calling it.
void QvSDKTime::SetClock(Clock clock) { clock_ = std::move(clock); }

sys_days QvSDKTime::TodayUtc() {
    if (clock_) return clock_();
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}

void QvSDKTime::SetCountMinutes(int value) {
    m_countMinutes = value;
    LocalSave::SetInt(COUNT_MINUTE_KEY, value);
}

void QvSDKTime::SetCount10Minutes(int value) {
    m_count10Minutes = value;
    LocalSave::SetInt(COUNT_TEN_MINUTE_KEY, value);
}

void QvSDKTime::SetFirstTime(sys_days value) {
    m_firstTime = value;
    LocalSave::SetDateTime(FIRST_TIME_KEY, ToStored(value));
}

void QvSDKTime::SetCountDayKey(int value) {
    m_countDayKey = value;
    LocalSave::SetInt(COUNT_DAY_KEY, value);
}

// Stores the days since the first start: a return after three days stores 3, and it is still 3 on
// day ten.
void QvSDKTime::RefreshDayKey() {
    // Once a later day has been seen the key keeps that count for good.
    if (m_countDayKey <= 0) SetCountDayKey(static_cast<int>((TodayUtc() - m_firstTime).count()));
}

void QvSDKTime::Start() {
    if (started) return;
    started = true;
    // Number texts use the period whatever the machine's locale (the game's own formatting ignores
    // the locale already; this covers the C library's).
    std::setlocale(LC_NUMERIC, "C");
    m_countDayKey = LocalSave::GetIntIn(COUNT_DAY_KEY, 0, 0, INT32_MAX);
    m_countMinutes = LocalSave::GetIntIn(COUNT_MINUTE_KEY, -1, -1, INT32_MAX);
    m_count10Minutes = LocalSave::GetIntIn(COUNT_TEN_MINUTE_KEY, -1, -1, INT32_MAX);
    // A missing count reads as -1, which marks the first run; from then on the saved count is at
    // least 0.
    if (m_countMinutes < 0) {
        SetFirstTime(TodayUtc());
        SetCountMinutes(0);
        LogMinutesEvent();
    } else {
        // If the saved date is missing, today stands in for it and the day count comes out as 0.
        m_firstTime = FromStored(LocalSave::GetDateTime(FIRST_TIME_KEY, ToStored(TodayUtc())));
    }
    RefreshDayKey();
}

void QvSDKTime::Update() {
    if (!started) return;
    countTime += eng::Time::deltaTime();
    if (countTime < 60.f) return;
    countTime = 0.f;
    SetCountMinutes(eng::AddSaturated(m_countMinutes, 1));
    if (m_countMinutes % 10 == 0) {
        // This count starts at -1, so minute 10 stores 0 and minute 20 stores 1.
        SetCount10Minutes(eng::AddSaturated(m_count10Minutes, 1));
        SDKBundle::TrackSingularCustomEvent("minutes_10");
    }
    // Minute 299 is the last one logged; from 300 on only the counters and the ten-minute event
    // continue.
    if (m_countMinutes < MAX_MINUTES) {
        LogMinutesEvent();
        RefreshDayKey();
    }
}

void QvSDKTime::LogMinutesEvent() {
    SDKBundle::TrackCustomEvent("minutes_thousand", std::vector<kitsvc::EventValue>{m_countMinutes});
    // On the first day, minutes 0 to 49 are sent under this second name as well.
    if (m_countDayKey <= 0 && m_countMinutes < FIRST_DAY_MINUTES)
        SDKBundle::TrackCustomEvent("minutes", std::vector<kitsvc::EventValue>{m_countMinutes});
}

}  // namespace Quorrel::Bundles::Internal
