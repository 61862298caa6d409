/*
 * Tests the window timers against a scripted timer service whose simulated time drives a test
 * clock, and once against the real Qt event loop. Each fixture test builds a TestClock and a
 * ScriptedTimerService whose step callback advances that clock, so advancing the service also
 * moves the time the Recorder stamps on each Timeout. The expectations cover the firing order when
 * timers fall due together, restarting a running timer, handlers that stop or start timers inside
 * a Timeout, and timers that outlive their owner or their service. The last test runs without the
 * fixture and spins processEvents until the timer stops itself.
 */
#include "platform/qt/ScriptedTimerService.h"
#include "platform/qt/WindowTimers.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using namespace std::chrono_literals;

// Timeouts written down with the moment the process clock showed.
struct Recorder {
    // Entries read "id@ms", with ms the monotonic time in whole milliseconds, so they compare
    // directly with the strings TimersTest::At builds.
    std::vector<std::string> events;
    void Add(int id) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            plat::CurrentClock().Monotonic().time_since_epoch());
        events.push_back(std::to_string(id) + "@" + std::to_string(now.count()));
    }
};

class TimersTest : public ::testing::Test {
protected:
    // The test clock's monotonic time starts at one hour.
    static std::string At(int id, long long sinceStartMs) {
        // For example, At(1, 100) gives "1@3600100".
        return std::to_string(id) + "@" + std::to_string(3'600'000 + sinceStartMs);
    }

    // Declared before timers, so it is built first and destroyed last; the service's step callback
    // writes to it for as long as the service lives.
    TestClock clock;
    // Each step the service advances is passed on to the clock, which is why the clock reads
    // 3,600,520 ms after 520 ms of Advance in the first test.
    plat::ScriptedTimerService timers{[this](std::chrono::milliseconds step) { clock.Advance(step); }};
};

TEST_F(TimersTest, FireInTimeOrderWithTheClockAtEachMoment) {
    plat::WindowTimers window;
    Recorder recorder;
    QObject::connect(&window, &plat::WindowTimers::Timeout, &window, [&](int id) { recorder.Add(id); });
    window.Start(2, 250);
    window.Start(1, 100);
    // With periods 100 and 250, the 520 ms cover timer 1 at 100, 200, 300, 400 and 500 and timer 2
    // at 250 and 500; the last 20 ms fire nothing but still count toward Elapsed.
    timers.Advance(520ms);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{At(1, 100), At(1, 200), At(2, 250), At(1, 300),
                                                         At(1, 400), At(2, 500), At(1, 500)}))
        << "at 500 both fall due; timer 2 was started first";
    EXPECT_EQ(timers.Elapsed(), 520ms);
    EXPECT_EQ(clock.Monotonic().time_since_epoch(), 3'600'520ms);
}

TEST_F(TimersTest, StartingAgainReplacesThePeriodAndRestartsTheCount) {
    plat::WindowTimers window;
    Recorder recorder;
    QObject::connect(&window, &plat::WindowTimers::Timeout, &window, [&](int id) { recorder.Add(id); });
    window.Start(1, 3000);
    timers.Advance(2000ms);
    // Restarting at 2000 ms resets the count, so the next due time is 2000 + 3000 = 5000 ms rather
    // than 3000 ms; 2999 ms later nothing has fired, and one more millisecond fires it.
    window.Start(1, 3000);
    timers.Advance(2999ms);
    EXPECT_TRUE(recorder.events.empty());
    timers.Advance(1ms);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{At(1, 5000)}));
}

TEST_F(TimersTest, AHandlerMayStopOrReplaceItsOwnTimer) {
    // The scroll bars' pattern: a first delay on timer 2, then a repeat on timer 1.
    plat::WindowTimers window;
    Recorder recorder;
    // Timer 2 fires at 250 and hands over to timer 1 every 50 ms; size() is 4 after the third
    // firing of timer 1, at 400 ms, so timer 1 stops there and no timer is left running.
    QObject::connect(&window, &plat::WindowTimers::Timeout, &window, [&](int id) {
        recorder.Add(id);
        if (id == 2) {
            window.Stop(2);
            window.Start(1, 50);
        } else if (recorder.events.size() == 4) {
            window.Stop(1);
        }
    });
    window.Start(2, 250);
    timers.Advance(1000ms);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{At(2, 250), At(1, 300), At(1, 350), At(1, 400)}));
    EXPECT_FALSE(window.IsActive(1));
    EXPECT_FALSE(window.IsActive(2));
    EXPECT_EQ(timers.ActiveTimerCount(), 0U);
}

TEST_F(TimersTest, TimersGoQuietWithTheirOwnerOrTheirService) {
    Recorder recorder;
    {
        // This window is destroyed at the end of the block, so its 10 ms timer must not fire
        // during the 100 ms advanced below.
        plat::WindowTimers window;
        QObject::connect(&window, &plat::WindowTimers::Timeout, &window, [&](int id) { recorder.Add(id); });
        window.Start(1, 10);
    }
    timers.Advance(100ms);
    EXPECT_TRUE(recorder.events.empty());

    auto survivor = std::make_unique<plat::WindowTimers>();
    {
        plat::ScriptedTimerService shortLived;
        // This window is made while shortLived is the current service, and the test expects it to
        // lose its timers when that service goes; the first survivor is destroyed by this
        // assignment.
        survivor = std::make_unique<plat::WindowTimers>();
        survivor->Start(1, 10);
    }
    survivor->Start(1, 10); // its service is gone: nothing happens, nothing breaks
    EXPECT_FALSE(survivor->IsActive(1));
    EXPECT_EQ(&plat::CurrentTimerService(), &timers) << "the inner service restored the outer one";
}

TEST(QtTimers, WindowTimersRunOnTheEventLoop) {
    plat::WindowTimers window;
    int fired = 0;
    QObject::connect(&window, &plat::WindowTimers::Timeout, &window, [&](int id) {
        if (id == 5 && ++fired == 2)
            window.Stop(5);
    });
    // Runs in real time: a 5 ms precise timer that the handler stops on its second firing.
    window.Start(5, 5, plat::TimerAccuracy::Precise);
    QElapsedTimer waited;
    waited.start();
    // Waits for events in slices of at most 50 ms until the timer stops, and gives up after 30 s
    // so that a timer that never fires fails the expectation below instead of hanging.
    while (window.IsActive(5) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fired, 2);
}

} // namespace
