#pragma once

#include "platform/qt/ITimerService.h"

#include <map>
#include <memory>
#include <vector>

#include <QObject>

namespace plat {

// A window's numbered timers: Start(id, ms) runs timer `id` every ms milliseconds (starting it anew
// with the new period when it runs already), Stop(id) ends it, and each expiry emits Timeout(id) on
// the owner's thread. The timers come from the timer service current when this object is made.
class WindowTimers final : public QObject {
    Q_OBJECT

public:
    explicit WindowTimers(QObject* parent = nullptr);
    ~WindowTimers() override;

    void Start(int id, int intervalMs, TimerAccuracy accuracy = TimerAccuracy::Coarse);
    void Stop(int id);
    bool IsActive(int id) const;

Q_SIGNALS:
    void Timeout(int id);

private:
    struct Slot {
        TimerAccuracy accuracy;
        std::unique_ptr<ITimer> timer;
    };

    ITimerService& m_service;
    std::map<int, Slot> m_timers;
    std::vector<std::unique_ptr<ITimer>> m_retired;
};

} // namespace plat
