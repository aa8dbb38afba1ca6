#include "platform/os/Clock.h"

#include <ctime>

namespace os {

base::DateTime SystemClock::now() const
{
    const std::time_t seconds = std::time(nullptr);
    if (seconds == second_) return localTime_;
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second reads as the second before it.
    localTime_ = base::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                       local.tm_sec > 59 ? 59 : local.tm_sec);
    second_ = seconds;
    return localTime_;
}

}  // namespace os
