#include "frame/timers/TimeMgr.h"

#include <fmt/format.h>

#include "frame/bus/TypedBus.h"

void TimeMgr::Init() {
    if (sub_.Listening()) return;  // subscribed already: the handler keeps its place
    sub_ = Subscribe<msg::TimeUpdate>([] {});  // heard, and nothing to do yet
}

void TimeMgr::Clear() { sub_.Reset(); }

std::int64_t TimeMgr::GetTimeStamp(bool bflag) const { return TimeStampOf(std::chrono::system_clock::now(), bflag); }

std::int64_t TimeMgr::TimeStampOf(std::chrono::system_clock::time_point t, bool bflag) {
    using namespace std::chrono;
    // Exact integer rounding on the clock's own ticks, so halves are recognised without float error.
    const std::int64_t ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    const std::int64_t unit = bflag ? 1'000'000'000 : 1'000'000;
    std::int64_t q = ns / unit, r = ns % unit;
    if (r < 0) {  // floor division for times before 1970
        --q;
        r += unit;
    }
    const std::int64_t twice = 2 * r;
    if (twice > unit || (twice == unit && (q % 2 != 0))) ++q;
    return q;
}

std::string TimeMgr::GetTimeDesc() const {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return FormatGeneral(local);
}

std::string TimeMgr::FormatGeneral(const std::tm& local) {
    int hour12 = local.tm_hour % 12;
    if (hour12 == 0) hour12 = 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, hour12,
                       local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
}
