#pragma once

#include "platform/qt/ITimerService.h"

namespace plat {

// Timers of the Qt event loop of the thread that creates them.
class QtTimerService final : public ITimerService {
public:
    std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout, TimerAccuracy accuracy) override;
};

} // namespace plat
