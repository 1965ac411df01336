/*
 * Runs the sign-in calendar from two stored values, the count of claimed days and the date of the
 * last claim. Init builds the entries from the table, and RefreshList turns the date into
 * dayInterval and hands it to them with the count. TrySign goes by the states as last refreshed,
 * so a new calendar day opens only after a refresh.
 */
#include "city/sign/SignMgr.h"

#include <ctime>

#include "city/economy/CurrencyMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefEnums.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"

using std::chrono::days;
using std::chrono::local_days;

void SignMgr::SetClock(Clock clock) { clock_ = std::move(clock); }

local_days SignMgr::Today() {
    if (clock_) return clock_();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
    return local_days(std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
}

void SignMgr::Init() {
    signInfoList.clear();
    for (const RefSign& ref : RefSign::cacheMap) signInfoList.push_back(std::make_unique<SignInfo>(ref));
    RefreshList();
}

// The upper bound leaves room for signDay + 1 in SignInfo::Refresh, which would overflow at
// INT32_MAX.
int SignMgr::SignDay() const { return LocalSave::GetIntIn(TaskType::SignInDay, 0, 0, INT32_MAX - 1); }

void SignMgr::SetSignDay(int value) {
    LocalSave::SetInt(TaskType::SignInDay, value);
    Post(msg::TaskValueChange{TaskType::SignInDay});
    Post(msg::SignDayChange{value});
}

DateTime SignMgr::LastSignedTime() const {
    // With yesterday as the default the interval is 1 before any claim, so day 1 is claimable at
    // once.
    return LocalSave::GetDateTime(LAST_SIGNED_TIME, DateTime(Today() - days(1)));
}

void SignMgr::SetLastSignedTime(DateTime value) { LocalSave::SetDateTime(LAST_SIGNED_TIME, value); }

// Whole days, cut towards zero, as a stored time later than midnight would give. A date after today
// (the clock was set back) counts as signed today: the next day opens tomorrow, not on that date.
void SignMgr::RefreshInterval() {
    const DateTime today(Today());
    if (LastSignedTime() > today) SetLastSignedTime(today);
    dayInterval = static_cast<int>(std::chrono::duration_cast<days>(today - LastSignedTime()).count());
}

void SignMgr::RefreshList() {
    RefreshInterval();
    const int signDay = SignDay();
    for (const auto& info : signInfoList) info->Refresh(signDay, dayInterval);
}

SignInfo* SignMgr::GetSignInfo(int day) {
    for (const auto& info : signInfoList)
        if (info->Day() == day) return info.get();
    return nullptr;
}

void SignMgr::TrySign(int day) {
    SignInfo* info = GetSignInfo(day);
    if (!info) {
        eng::Log::ErrorF("signInfo is null:{}", day);
        return;
    }
    if (info->signState != SignState::CanSign) return;
    // Only the day after the count is ever marked CanSign, so raising the count by one claims
    // exactly `day`.
    SetSignDay(eng::AddSaturated(SignDay(), 1));
    SetLastSignedTime(DateTime(Today()));
    // Needs the date stored just above: today minus today gives 0, which keeps the next day locked
    // until tomorrow.
    RefreshInterval();
    info->Refresh(SignDay(), dayInterval);
    CurrencyMgr::Instance().AddCash(info->refSign.RewardNum);
}

bool SignMgr::HasCanSign() {
    RefreshList();
    for (const auto& info : signInfoList)
        if (info->signState == SignState::CanSign) return true;
    return false;
}
