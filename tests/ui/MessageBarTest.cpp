/*
 * Tests the message bar and its fade state machine MessageBarFade, which moves from Hidden to
 * Shown to Fading and back to Hidden. The alpha starts at 192 and drops by 8 per step, over 24
 * steps. The widget tests drive time through ScriptedTimerService: each timers.Advance fires the
 * due timers and also advances TestClock, so the timeouts and the 10 ms fade steps happen at
 * exact, repeatable moments. Between them the tests cover the bar's geometry, colours, blending
 * and the rules for replacing, hiding and clicking messages, plus showing from another thread.
 */
#include "platform/qt/QtColor.h"
#include "platform/qt/ScriptedTimerService.h"
#include "tests/support/TestClock.h"
#include "tests/ui/ScreenPixel.h"
#include "ui/controls/CMessageBar.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Phase = MessageBarFade::Phase;

// BeginFade succeeds only from Shown. Alpha is read after each Step, so the first reading is 192
// and the 24th is 8, after which the phase is Hidden.
TEST(MessageBarFade, RunsTwentyFourStepsFrom192Down) {
    MessageBarFade fade;
    EXPECT_FALSE(fade.BeginFade()) << "a hidden bar does not fade";
    fade.Show();
    ASSERT_TRUE(fade.BeginFade());
    EXPECT_FALSE(fade.BeginFade()) << "a fading bar keeps its fade";
    std::vector<int> alphas;
    while (fade.CurrentPhase() == Phase::Fading) {
        fade.Step();
        alphas.push_back(fade.Alpha());
    }
    std::vector<int> expected;
    for (int alpha = 192; alpha > 0; alpha -= 8)
        expected.push_back(alpha);
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(alphas.size(), 24U);
    EXPECT_EQ(fade.CurrentPhase(), Phase::Hidden);

    fade.Show();
    fade.BeginFade();
    fade.Step();
    fade.Step();
    // A Show during the fade goes back to Shown at the full alpha of 192.
    fade.Show();
    EXPECT_EQ(fade.CurrentPhase(), Phase::Shown) << "a show during a fade cancels it";
    EXPECT_EQ(fade.Alpha(), 192);
}

class MessageBarWidget : public ::testing::Test {
protected:
    MessageBarWidget() {
        QCursor::setPos(1800, 1000);
        // A white window gives the blend test a known colour (255 in every channel) under the bar.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.resize(400, 300);
        window.show();
    }

    double EffectOpacity() const {
        // The bar's effect is taken to be an opacity effect; its opacity, from 0 to 1, is what the
        // fade lowers.
        return static_cast<QGraphicsOpacityEffect*>(bar.graphicsEffect())->opacity();
    }

    bool Shown() const { return bar.isVisible(); }

    TestClock clock;
    // Each scripted step also advances the clock. The lambda uses clock, which is why clock is
    // declared, and so constructed, before timers.
    plat::ScriptedTimerService timers{[this](std::chrono::milliseconds step) { clock.Advance(step); }};
    QWidget window;
    // The bar is a child of a window that is not on the heap. Declared after window, it is
    // destroyed first, so the window never deletes it.
    CMessageBar bar{&window};
};

TEST_F(MessageBarWidget, LiesOverTheTopOfItsWindow) {
    bar.Show("Hiba", true, 3000);
    // The bar covers the full width of its window and is 48 pixels high, and it follows a resize
    // of the window.
    EXPECT_EQ(bar.geometry(), QRect(0, 0, 400, 48));
    // A screen reader finds the painted strip by its name and reads the message with it.
    EXPECT_EQ(bar.accessibleName(), QStringLiteral("Üzenetsáv"));
    EXPECT_EQ(bar.accessibleDescription(), QStringLiteral("Hiba"));
    window.resize(640, 300);
    EXPECT_EQ(bar.geometry(), QRect(0, 0, 640, 48));
}

// The colours of each kind, and the blend of the bar at 192/255 over the white window.
TEST_F(MessageBarWidget, PaintsEachKindAtOpacity192) {
    struct Kind {
        bool isError;
        COLORREF background;
        COLORREF text;
    };
    const Kind kinds[] = {{true, RGB(255, 0, 0), RGB(255, 255, 64)},
                          {false, RGB(255, 255, 208), RGB(0, 0, 0)}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.isError ? "error" : "notice");
        EXPECT_EQ(kind.background, kind.isError ? kMessageBarErrorBackground : kMessageBarNoticeBackground);
        EXPECT_EQ(kind.text, kind.isError ? kMessageBarErrorText : kMessageBarNoticeText);
        bar.Show("Szöveg", kind.isError, 3000);
        // The constant opacity of 192/255, about 0.753, while the bar is shown.
        EXPECT_DOUBLE_EQ(EffectOpacity(), 192 / 255.0);

        // The bar's own pixels, before the opacity blends them with the window.
        QImage own(bar.size(), QImage::Format_RGB32);
        // Disabling the effect for the render gives the bar's unblended pixels; it is turned back
        // on so the window grab below is blended.
        bar.graphicsEffect()->setEnabled(false);
        bar.render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
        bar.graphicsEffect()->setEnabled(true);
        EXPECT_EQ(ScreenPixel(own, 2, 2), kind.background);
        bool textPainted = false;
        for (int x = 0; x < own.width() && !textPainted; ++x)
            textPainted = ScreenPixel(own, x, 24) == kind.text;
        EXPECT_TRUE(textPainted) << "some pixel of the centred line has the text colour";

        const QColor blended = window.grab().toImage().pixelColor(2, 2);
        const QColor colour = plat::ToQColor(kind.background);
        // 63 is 255 - 192. For the error red (255, 0, 0) over white this gives 255, 63, 63, and
        // the tolerance of 1 absorbs rounding.
        auto expected = [](int over, int under) { return (over * 192 + under * 63) / 255; };
        EXPECT_NEAR(blended.red(), expected(colour.red(), 255), 1);
        EXPECT_NEAR(blended.green(), expected(colour.green(), 255), 1);
        EXPECT_NEAR(blended.blue(), expected(colour.blue(), 255), 1);
    }
}

TEST_F(MessageBarWidget, StaysForItsTimeThenFadesInTenMillisecondSteps) {
    // Timeline: the fade starts exactly at 3000 ms and the 24 steps of 10 ms end it at 3240 ms.
    bar.Show("message_errorConnect", true, 3000);
    timers.Advance(2999ms);
    EXPECT_EQ(bar.Phase(), Phase::Shown);
    timers.Advance(1ms);
    EXPECT_EQ(bar.Phase(), Phase::Fading);
    std::vector<int> alphas;
    for (int step = 0; step < 24; ++step) {
        EXPECT_TRUE(Shown());
        timers.Advance(10ms);
        // Converts opacity back to the 0–255 scale, rounding to the nearest value; the first 10 ms
        // step reads 192.
        alphas.push_back(static_cast<int>(EffectOpacity() * 255 + 0.5));
    }
    EXPECT_EQ(alphas.front(), 192);
    EXPECT_EQ(alphas[1], 184);
    EXPECT_EQ(alphas.back(), 8);
    EXPECT_FALSE(Shown()) << "hidden 240 ms after the timeout";
    // The expected time implies the test clock starts at 3,600,000 ms, with exactly the 3240 ms of
    // the timeline added to it.
    EXPECT_EQ(clock.Monotonic().time_since_epoch(), 3'600'000ms + 3240ms);
    EXPECT_EQ(timers.ActiveTimerCount(), 0U);
    EXPECT_EQ(bar.GetText(), "message_errorConnect") << "the text stays readable";
}

TEST_F(MessageBarWidget, ASecondMessageReplacesTheFirstForItsOwnTime) {
    bar.Show("első", true, 3000);
    timers.Advance(2000ms);
    // The second message starts its own 3000 ms from this moment, so the fade comes at 5000 ms,
    // not at 3000.
    bar.Show("második", false, 3000);
    EXPECT_FALSE(bar.IsError());
    timers.Advance(2999ms);
    EXPECT_EQ(bar.Phase(), Phase::Shown);
    EXPECT_EQ(bar.GetText(), "második");
    timers.Advance(1ms);
    EXPECT_EQ(bar.Phase(), Phase::Fading);

    timers.Advance(50ms);
    // Shown 50 ms into the fade, this restores full opacity and starts a fresh 60 s timeout.
    bar.Show("harmadik", true, 60000); // during the fade
    EXPECT_EQ(bar.Phase(), Phase::Shown);
    EXPECT_DOUBLE_EQ(EffectOpacity(), 192 / 255.0);
    timers.Advance(59999ms);
    EXPECT_TRUE(Shown());
}

TEST_F(MessageBarWidget, AClickHidesItAfterTheFadeAndNothingFiresLater) {
    bar.Show("Hiba", true, 3000);
    // A click starts the fade at once, and 240 ms, the 24 steps, hide the bar.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(bar.Phase(), Phase::Fading);
    timers.Advance(240ms);
    EXPECT_FALSE(Shown());
    timers.Advance(10000ms);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timers.ActiveTimerCount(), 0U);

    // Hiding an already hidden bar changes nothing and arms no timer.
    bar.Hide(); // hidden already: nothing
    EXPECT_EQ(bar.Phase(), Phase::Hidden);
    EXPECT_EQ(timers.ActiveTimerCount(), 0U);
}

TEST_F(MessageBarWidget, CannotBeClosedAndHidesOnlyTheTextItShows) {
    bar.Show("message_pleaseWait", false, 60000);
    // close() leaves the bar visible, and the bar never takes focus.
    bar.close();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);

    bar.Show("A változások mentésre kerültek!", false, 3000);
    timers.Advance(2000ms);
    // HideIfShowing acts only when the given text is the one on the bar, so a message that has
    // since been replaced is not removed by its old owner.
    bar.HideIfShowing("message_pleaseWait");
    EXPECT_EQ(bar.Phase(), Phase::Shown) << "a later message stays";
    bar.HideIfShowing("A változások mentésre kerültek!");
    EXPECT_EQ(bar.Phase(), Phase::Fading);
}

// A message the program takes away right after showing it stays until it can be read; its own
// shorter timeout still ends it sooner, and a click always ends it at once.
TEST_F(MessageBarWidget, AMessageTakenAwayAtOnceStaysLongEnoughToBeRead) {
    struct Case {
        const char* what;
        int timeoutMs;
        std::chrono::milliseconds hiddenAfter;
        std::chrono::milliseconds fadesAfter;
    };
    // Each case shows a minimum time of 2000 ms. The fade starts at min(timeout, max(hiddenAfter,
    // 2000)). For example, with a 1000 ms timeout and Hide at 200 ms, the fade starts at min(1000,
    // 2000) = 1000 ms.
    const Case cases[] = {
        {"hidden at once", 60000, 0ms, 2000ms},
        {"hidden after half a second", 60000, 500ms, 2000ms},
        {"hidden once read", 60000, 2500ms, 2500ms},
        {"its own timeout comes first", 1000, 200ms, 1000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.Show("message_pleaseWait", false, c.timeoutMs);
        timers.Advance(c.hiddenAfter);
        bar.Hide();
        // When the two moments are equal, Hide must start the fade at once, with no wait.
        if (c.fadesAfter > c.hiddenAfter) {
            EXPECT_EQ(bar.Phase(), Phase::Shown);
            // Checking 1 ms before the expected moment pins the fade to the exact millisecond.
            timers.Advance(c.fadesAfter - c.hiddenAfter - 1ms);
            EXPECT_EQ(bar.Phase(), Phase::Shown);
            timers.Advance(1ms);
        }
        EXPECT_EQ(bar.Phase(), Phase::Fading);
        timers.Advance(240ms);
        EXPECT_FALSE(Shown());
    }

    // A click during the minimum time still fades at once.
    bar.Show("Hiba", true, 60000);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(bar.Phase(), Phase::Fading) << "the operator's click does not wait";
}

TEST_F(MessageBarWidget, AnotherThreadsMessageIsShownOnTheBarsThread) {
    // Show called on another thread only posts the work, so nothing has changed once the thread is
    // joined.
    std::thread worker([this] { bar.Show("Vezérlő nem válaszol", true, 3000); });
    worker.join();
    EXPECT_EQ(bar.Phase(), Phase::Hidden) << "nothing happens on the worker thread";
    QElapsedTimer waited;
    waited.start();
    // Processes events in 20 ms slices until the posted Show runs, giving up after 30 s.
    while (bar.Phase() != Phase::Shown && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(bar.Phase(), Phase::Shown);
    EXPECT_EQ(bar.GetText(), "Vezérlő nem válaszol");
    // The timeout was armed on the bar's thread, so scripted time on the test thread reaches it.
    timers.Advance(3000ms);
    EXPECT_EQ(bar.Phase(), Phase::Fading) << "its timer runs on the bar's thread";
}

} // namespace
