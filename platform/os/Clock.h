#pragma once
// The current date and time, to the second and in local time, as the program reads "now". Code that reads
// the time takes a Clock, so tests can hold it still with a FixedClock.

#include "platform/base/DateTime.h"

#include <optional>

namespace os {

class Clock {
public:
    virtual ~Clock() = default;
    virtual base::DateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    base::DateTime now() const override;

private:
    // The imports read the time once per record: the local time of a second is worked out once.
    mutable std::optional<long long> second_;
    mutable base::DateTime localTime_;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(base::DateTime moment) : moment_(moment) {}
    base::DateTime now() const override { return moment_; }
    void set(base::DateTime moment) { moment_ = moment; }

private:
    base::DateTime moment_;
};

}  // namespace os
