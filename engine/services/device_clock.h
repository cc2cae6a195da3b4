// The device's calendar date, as the daily rewards read it. Scenario scripts
// and tests set it so a run can pretend it is any day.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>

namespace rc {

class DeviceClock {
public:
    /// The date set with set(), or else the device's local date.
    static std::chrono::year_month_day today() {
        if (fixed_) return *fixed_;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    }
    /// From now on today() reads `date`.
    static void set(std::chrono::year_month_day date) { fixed_ = date; }
    /// Back to the device's own date.
    static void reset() { fixed_.reset(); }

private:
    static inline std::optional<std::chrono::year_month_day> fixed_;
};

}  // namespace rc
