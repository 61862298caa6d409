#pragma once

#include "platform/qt/ITimerService.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace plat {

// Timers for tests: time stands still until the test moves it with Advance, which fires every timer
// that falls due on the way, in time order, and moves the process clock along in the same steps
// (through `moveClock`, typically a test clock's Advance), so that code reading "now" inside a
// timeout sees the moment the timer fired. Installed for the process while it lives; timers made
// by it go quiet when it goes.
class ScriptedTimerService final : public ITimerService {
public:
    explicit ScriptedTimerService(std::function<void(std::chrono::milliseconds)> moveClock = {});
    ~ScriptedTimerService() override;
    ScriptedTimerService(const ScriptedTimerService&) = delete;
    ScriptedTimerService& operator=(const ScriptedTimerService&) = delete;

    std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout, TimerAccuracy accuracy) override;

    void Advance(std::chrono::milliseconds span);
    std::chrono::milliseconds Elapsed() const;
    std::size_t ActiveTimerCount() const;

    struct Registry;

private:
    ITimerService* m_previous;
    std::function<void(std::chrono::milliseconds)> m_moveClock;
    std::shared_ptr<Registry> m_registry;
};

} // namespace plat
