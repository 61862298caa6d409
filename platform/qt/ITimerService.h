#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace plat {

// One timer. Start runs it (again from now, with the new interval, when it is running already);
// Stop ends it. A timer never fires after Stop or after it is destroyed.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start(std::chrono::milliseconds interval, bool singleShot = false) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// Clock-accurate timers for the few that show time (the main window's clock); the others may be
// coalesced by a few percent.
enum class TimerAccuracy { Coarse, Precise };

// Where timers come from. Widgets take theirs from the current service, so that a test can install
// a scripted one and step time instead of waiting for it.
class ITimerService {
public:
    virtual ~ITimerService() = default;
    virtual std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout,
                                                TimerAccuracy accuracy = TimerAccuracy::Coarse) = 0;
};

// The service in use: Qt's event-loop timers unless another was installed.
ITimerService& CurrentTimerService();
// Installs a service for the process (nullptr restores Qt's) and returns the one installed before.
// Not owned.
ITimerService* SetTimerService(ITimerService* service);

} // namespace plat
