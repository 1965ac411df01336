// Clock helpers: Unix time stamps and the local time as en-US text.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    void Init();
    void Clear();

    // Seconds (bflag) or milliseconds since 1970-01-01 UTC; the fraction rounds half to even.
    std::int64_t GetTimeStamp(bool bflag) const;
    static std::int64_t TimeStampOf(std::chrono::system_clock::time_point t, bool bflag);
    // Local date and time in the en-US general pattern, e.g. "3/7/2024 1:05:09 PM".
    std::string GetTimeDesc() const;
    static std::string FormatGeneral(const std::tm& local);

private:
    Subscription sub_;
};
