/*
 * Makes the process's timers from QTimer. Each QtTimer owns its QTimer, so destroying the QtTimer
 * destroys the timer, and the callback stops with it. CurrentTimerService returns an installed
 * service or the Qt one held here, and SetTimerService swaps it atomically.
 */
#include "platform/qt/QtTimerService.h"

#include <atomic>
#include <utility>

#include <QTimer>

namespace plat {
namespace {

class QtTimer final : public ITimer {
public:
    QtTimer(std::function<void()> onTimeout, TimerAccuracy accuracy) {
        m_timer.setTimerType(accuracy == TimerAccuracy::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
        // Using m_timer as the context object ties the connection's life to the timer, so the
        // callback cannot run after the QtTimer is gone.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
    }

    // QTimer::start on a running timer restarts it from now with the new interval and mode.
    void Start(std::chrono::milliseconds interval, bool singleShot) override {
        m_timer.setSingleShot(singleShot);
        m_timer.start(interval);
    }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

QtTimerService g_qtTimerService;
std::atomic<ITimerService*> g_timerService{nullptr};

} // namespace

std::unique_ptr<ITimer> QtTimerService::CreateTimer(std::function<void()> onTimeout, TimerAccuracy accuracy) {
    return std::make_unique<QtTimer>(std::move(onTimeout), accuracy);
}

ITimerService& CurrentTimerService() {
    ITimerService* installed = g_timerService.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_qtTimerService;
}

ITimerService* SetTimerService(ITimerService* service) {
    return g_timerService.exchange(service, std::memory_order_acq_rel);
}

} // namespace plat
