/*
 * Checks that InputObserver reports each mouse and key event the user makes once, at the widget
 * that first received it. The events must not be consumed, and events that code sends directly
 * must not be reported. The Window fixture holds a label, which passes input on to its parent, and
 * a line edit. Each test connects Observed to a lambda that collects or counts the reports.
 */
#include "platform/qt/InputObserver.h"

#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Window {
    QWidget top;
    QLabel* label; // ignores clicks and keys: Qt passes them on to the parents
    QLineEdit* edit;

    // Shows and activates the top widget so that QTest's simulated input reaches it; the first
    // test waits until it is active.
    Window() {
        auto* layout = new QVBoxLayout(&top);
        label = new QLabel;
        label->setTextFormat(Qt::PlainText); // as the program's labels are (the test main checks)
        label->setText(QStringLiteral("címke"));
        edit = new QLineEdit;
        layout->addWidget(label);
        layout->addWidget(edit);
        top.resize(200, 100);
        top.show();
        top.activateWindow();
    }
};

TEST(InputObserver, ReportsEachInputOnceAtItsFirstWidget) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.top));
    plat::InputObserver observer;
    std::vector<plat::HookedInput> seen;
    QObject::connect(&observer, &plat::InputObserver::Observed, &observer,
                     [&](const plat::HookedInput& input) { seen.push_back(input); });

    // A shift-click at (3,4) in label coordinates gives exactly two reports, press and release,
    // even though each event travels on to the parent.
    QTest::mouseClick(window.label, Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    ASSERT_EQ(seen.size(), 2U) << "press and release, not again for each parent";
    EXPECT_EQ(seen[0].target, window.label);
    EXPECT_EQ(seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(seen[0].button, Qt::LeftButton);
    EXPECT_EQ(seen[0].position, QPoint(3, 4));
    EXPECT_TRUE(seen[0].modifiers.testFlag(Qt::ShiftModifier));
    EXPECT_EQ(seen[1].type, QEvent::MouseButtonRelease);

    seen.clear();
    window.edit->setFocus();
    QTest::keyClick(window.edit, Qt::Key_Up);
    QTest::keyClick(window.edit, Qt::Key_A);
    // Up and A each give a press and a release, so there are four reports. seen[2] is A's press
    // and carries its text.
    ASSERT_EQ(seen.size(), 4U) << "an edit passes Up on to its parents; still one report";
    EXPECT_EQ(seen[0].target, window.edit);
    EXPECT_EQ(seen[0].key, Qt::Key_Up);
    EXPECT_EQ(seen[2].text, QStringLiteral("a"));
    // The edit still received the A, showing that observing does not swallow the key.
    EXPECT_EQ(window.edit->text(), QStringLiteral("a")) << "nothing is consumed";
}

TEST(InputObserver, IgnoresEventsThatCodeSends) {
    Window window;
    plat::InputObserver observer;
    int reports = 0;
    QObject::connect(&observer, &plat::InputObserver::Observed, &observer,
                     [&](const plat::HookedInput&) { ++reports; });
    // Sent directly from code rather than through QTest's simulated input. It must give no report,
    // while the edit still takes the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(window.edit, &press);
    QEvent show(QEvent::Show);
    QApplication::sendEvent(window.edit, &show);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(window.edit->text(), QStringLiteral("b"));
}

} // namespace
