#pragma once

#include <chrono>

namespace plat {

// The one source of "now" in the program. Tests install their own clock to set and move time.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time (local time is derived from it through the C library's time zone).
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Monotonic time for stopwatches and waits.
    virtual std::chrono::steady_clock::time_point Monotonic() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    std::chrono::steady_clock::time_point Monotonic() const override {
        return std::chrono::steady_clock::now();
    }
};

const Clock& CurrentClock();
// Installs a clock for the whole process (nullptr restores the system clock). Not owned.
void SetClock(const Clock* clock);

} // namespace plat
