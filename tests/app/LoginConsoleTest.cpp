/*
 * Checks the start-up console that shows the login steps. Each appended line must be painted at
 * once, even while the GUI thread never returns to its event loop. Lines carry local-time stamps
 * with milliseconds, taken from a test clock, and lines written from another thread arrive in
 * order. A console opened without kept text cannot be closed, while one given kept text and an
 * owner can.
 */
#include "app/login/CLoginConsole.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestClock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

// Counts the paintings of a widget as they happen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returns false so the paint still reaches the viewport; the filter only counts.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class LoginConsoleTest : public ::testing::Test {
protected:
    // Members are built before SetUp, so m_zone has already set TZ to UTC here; tzset makes the C
    // library read it again, so the stamps use that zone.
    void SetUp() override { tzset(); }

    QPlainTextEdit* Text(CLoginConsole& console) {
        return console.ItemAs<QPlainTextEdit>(CLoginConsole::kIdText);
    }

    ScopedEnvironment m_zone{"TZ", "UTC0"};
};

TEST_F(LoginConsoleTest, LinesAreTimeStampedInOrderAndPaintedWhileTheThreadIsBusy) {
    TestClock clock(1'700'000'000);
    CLoginConsole console;
    console.OnInitDialog();
    console.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
    PaintCounter paints(Text(console)->viewport());

    // No return to the event loop from here on, as while the start-up waits for the server.
    const char* steps[] = {"Connecting to \"127.0.0.1:5100\"...\r\n", "Logging in... ",
                           "Login succeeded.\r\n"};
    // The third step gets no stamp, so "Login succeeded." joins the "Logging in... " line. Each
    // step moves the clock by 1250 ms, which is why the second stamp reads 21.250 where the first
    // reads 20.000.
    for (int i = 0; i < 3; ++i) {
        const int before = paints.count;
        if (i != 2)
            console.AppendTimestamp();
        console.AppendText(steps[i]);
        EXPECT_GT(paints.count, before) << "line " << i << " must be on screen at once";
        clock.Advance(std::chrono::milliseconds(1250));
    }

    EXPECT_EQ(console.GetText(), "[2023-11-14 22:13:20.000] Connecting to \"127.0.0.1:5100\"...\n"
                                 "[2023-11-14 22:13:21.250] Logging in... Login succeeded.\n");
}

TEST_F(LoginConsoleTest, TimeStampsFollowTheLocalTimeZone) {
    ScopedEnvironment zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    // FormatConsoleTimestamp takes milliseconds. 1'700'000'000'999 reads one hour later than the
    // UTC 22:13:20 of the test above, this zone's winter offset.
    EXPECT_EQ(FormatConsoleTimestamp(1'720'000'000'007), "[2024-07-03 11:46:40.007] ");
    EXPECT_EQ(FormatConsoleTimestamp(1'700'000'000'999), "[2023-11-14 23:13:20.999] ");
}

TEST_F(LoginConsoleTest, LinesFromTheConnectionsThreadArriveInOrder) {
    CLoginConsole console;
    console.OnInitDialog();
    std::thread worker([&console] {
        for (int i = 0; i < 50; ++i)
            console.AppendText("line " + std::to_string(i) + "\r\n");
    });
    worker.join();
    // The worker is joined first, so this one processEvents call is all the GUI thread gets before
    // the check. Any text the console hands over through the event loop must be in place after it.
    QCoreApplication::processEvents();

    std::string expected;
    for (int i = 0; i < 50; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(console.GetText(), expected);
}

TEST_F(LoginConsoleTest, TheStartUpConsoleCannotBeClosed) {
    CLoginConsole console;
    console.OnInitDialog();
    console.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
    // Neither SetInitialText nor SetOwnerWindow was called, so Escape, Return and close() must all
    // leave this console shown.
    EXPECT_FALSE(console.IsClosable());
    EXPECT_FALSE(console.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    QTest::keyClick(&console, Qt::Key_Escape);
    QTest::keyClick(&console, Qt::Key_Return);
    console.close();
    EXPECT_TRUE(console.isVisible());
}

TEST_F(LoginConsoleTest, TheKeptTextIsShownAgainScrolledToItsEndAndCanBeClosed) {
    std::string kept;
    // Two hundred lines overflow the text field, so the scroll bar gets a range and the test can
    // see that it sits at its end.
    for (int i = 0; i < 200; ++i)
        kept += "[2024-01-01 10:00:00.000] line " + std::to_string(i) + "\r\n";
    QWidget owner;
    owner.setGeometry(300, 200, 900, 700);
    CLoginConsole console;
    console.SetInitialText(kept);
    console.SetOwnerWindow(&owner);
    console.OnInitDialog();
    console.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));

    EXPECT_TRUE(console.IsClosable());
    QScrollBar* bar = Text(console)->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The owner is never shown; only its geometry is used.
    EXPECT_NEAR(console.frameGeometry().center().x(), owner.frameGeometry().center().x(), 1);

    QTest::keyClick(&console, Qt::Key_Escape);
    EXPECT_FALSE(console.isVisible());
}

} // namespace
