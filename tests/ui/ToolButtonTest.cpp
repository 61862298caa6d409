/*
 * Checks the tool-button colour arithmetic as plain functions, then exercises CToolButton widgets
 * inside a fixture window. In that window a slot plays the main window's part: it records each
 * ViewButtonPressed and releases the button pressed before, so only one is pressed at a time.
 * Painted pixels are read back from grab() and compared with the colour set. Blinking is driven by
 * the ScriptedTimerService member, which the tests advance by hand, so no real time passes.
 */
#include "platform/qt/QtColor.h"
#include "platform/qt/ScriptedTimerService.h"
#include "tests/ui/ScreenPixel.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CToolButton.h"
#include "ui/buttons/ToolButtonLook.h"

#include <gtest/gtest.h>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Reads a grabbed pixel as a COLORREF, so it compares directly with the colour-set fields.
COLORREF Pixel(const QImage& image, int x, int y) {
    return ScreenPixel(image, x, y);
}

// The colour set of the theme colour RGB(128, 144, 160). In single precision 1 − 0.2 is 0.8f, and
// 128 / 0.8f rounds to exactly 160.0f, so the light colour is (160, 180, 200); double arithmetic on
// the same float would give (159, 179, 199).
TEST(ToolButtonLook, ColourSetOfTheThemeColour) {
    const ToolButtonColourSet set = ComputeToolButtonColours(g_themeColour, StoredToolButtonFactor(0.2f));
    EXPECT_EQ(set.colour, RGB(128, 144, 160));
    // dark is colour × 0.8: 128 × 0.8 = 102.4 is expected as 102.
    EXPECT_EQ(set.dark, RGB(102, 115, 128));
    EXPECT_EQ(set.light, RGB(160, 180, 200));
    // shade is colour × 0.75, and shadeLight is shade ÷ 0.8 (96 → 120). For shadeDark, 96 × 0.8 =
    // 76.8 is expected as 76, so fractions are dropped, not rounded.
    EXPECT_EQ(set.shade, RGB(96, 108, 120));
    EXPECT_EQ(set.shadeLight, RGB(120, 135, 150));
    EXPECT_EQ(set.shadeDark, RGB(76, 86, 96));
}

TEST(ToolButtonLook, FactorIsClampedAndStoredAsItsComplement) {
    struct Case {
        float given;
        COLORREF dark;
        COLORREF light;
    };
    const Case cases[] = {
        {0.05f, RGB(115, 129, 144), RGB(142, 160, 177)}, // as 0.1: × 0.9 and ÷ 0.9
        {0.95f, RGB(12, 14, 16), RGB(255, 255, 255)},    // as 0.9: × 0.1, and ÷ 0.1 saturates
        {0.5f, RGB(64, 72, 80), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        const ToolButtonColourSet set =
            ComputeToolButtonColours(g_themeColour, StoredToolButtonFactor(c.given));
        EXPECT_EQ(set.dark, c.dark) << c.given;
        EXPECT_EQ(set.light, c.light) << c.given;
    }
}

TEST(ToolButtonLook, BlinkAndFocusColours) {
    // The blink colour raises red by 64 and saturates (200 → 255). The focused background is each
    // channel × 1.2, also saturating: 128 → 153, and 250 → 255.
    EXPECT_EQ(ToolButtonBlinkColour(g_themeColour), RGB(192, 144, 160));
    EXPECT_EQ(ToolButtonBlinkColour(RGB(200, 1, 2)), RGB(255, 1, 2));
    EXPECT_EQ(FocusedToolButtonBackground(g_themeColour), RGB(153, 172, 192));
    EXPECT_EQ(FocusedToolButtonBackground(RGB(250, 0, 213)), RGB(255, 0, 255));
}

class ToolButtonWidget : public ::testing::Test {
protected:
    ToolButtonWidget() {
        window.resize(200, 100);
        // Hover comes from the tests alone: keep the pointer away from the window.
        QCursor::setPos(1800, 1000);
        first.setGeometry(0, 0, 48, 48);
        second.setGeometry(50, 0, 48, 48);
        // The main window's part: release the previously pressed button.
        for (CToolButton* button : {&first, &second}) {
            // Each emission is appended to presses. A different previous button gets
            // kViewButtonCommand, and current then becomes the button just pressed.
            QObject::connect(button, &CToolButton::ViewButtonPressed, &window, [this](CToolButton* pressed) {
                presses.push_back(pressed);
                if (current != nullptr && current != pressed)
                    current->OnCommand(kViewButtonCommand);
                current = pressed;
            });
        }
        window.show();
    }

    static void Enter(QWidget& widget) {
        // Sending the enter event directly gives hover without moving the real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&widget, &enter);
    }

    // Declared first, so it is constructed before, and destroyed after, the window and buttons.
    plat::ScriptedTimerService timers;
    QWidget window;
    CToolButton first{&window};
    CToolButton second{&window};
    CToolButton* current = nullptr;
    std::vector<CToolButton*> presses;
};

TEST_F(ToolButtonWidget, PaintsTheFrameOfEachState) {
    const ToolButtonColourSet set = first.Colours();
    QImage image = first.grab().toImage();
    EXPECT_EQ(Pixel(image, 0, 0), set.colour) << "no frame at rest";
    EXPECT_EQ(Pixel(image, 24, 24), set.colour);

    Enter(first);
    image = first.grab().toImage();
    // A raised frame is light at the top left, and dark on the bottom and right edges, including
    // the top-right corner.
    EXPECT_EQ(Pixel(image, 0, 0), set.light) << "raised: light at the top left";
    EXPECT_EQ(Pixel(image, 47, 47), set.dark);
    EXPECT_EQ(Pixel(image, 47, 0), set.dark);
    EXPECT_EQ(Pixel(image, 6, 24), set.colour) << "the innermost ring has the background";

    QTest::mousePress(&first, Qt::LeftButton, {}, QPoint(10, 10));
    image = first.grab().toImage();
    // While pressed, the interior is filled with shade.
    EXPECT_EQ(Pixel(image, 24, 24), set.shade);
    EXPECT_EQ(Pixel(image, 0, 0), set.shadeDark) << "sunken: shadow at the top left";
    EXPECT_EQ(Pixel(image, 47, 47), set.shadeLight);
    QTest::mouseRelease(&first, Qt::LeftButton, {}, QPoint(10, 10));

    // The window must be active before setFocus gives the button keyboard focus. The assertion
    // stops the test if activation never arrives.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second.setFocus();
    image = second.grab().toImage();
    EXPECT_EQ(Pixel(image, 24, 24), FocusedToolButtonBackground(set.colour));
}

TEST_F(ToolButtonWidget, OneViewButtonIsPressedAtATime) {
    // A right-button press must not emit ViewButtonPressed.
    QTest::mousePress(&first, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(presses.empty()) << "only the left button presses";
    QTest::mousePress(&first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(first.IsPressed());
    EXPECT_EQ(presses, std::vector<CToolButton*>{&first}) << "on the press, before any release";
    QTest::mouseRelease(&first, Qt::LeftButton, {}, QPoint(10, 10));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second.setFocus();
    QTest::keyClick(&second, Qt::Key_Space);
    EXPECT_TRUE(second.IsPressed());
    EXPECT_FALSE(first.IsPressed());
    // Releasing happens through the fixture's slot, and the grab shows first repainted in its
    // resting colour.
    EXPECT_EQ(Pixel(first.grab().toImage(), 24, 24), first.Colours().colour) << "drawn unpressed";
    // A command other than kViewButtonCommand must leave the pressed state as it is.
    first.OnCommand(107);
    second.OnCommand(107);
    EXPECT_TRUE(second.IsPressed()) << "other commands are not for the button";

    // Return presses a focused button as the space bar does.
    first.setFocus();
    QTest::keyClick(&first, Qt::Key_Return);
    EXPECT_TRUE(first.IsPressed());
    EXPECT_FALSE(second.IsPressed());
}

// A screen reader finds a view button by its view's title (its tooltip) and presses it like any
// button; click() presses it as the mouse does.
TEST_F(ToolButtonWidget, IsNamedByItsTitleAndPressedByClickOrItsAccessibleAction) {
    first.setToolTip(QStringLiteral("Felhasználók"));
    second.setToolTip(QStringLiteral("Ajtók"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&second);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Ajtók"));
    second.setToolTip(QStringLiteral("Kapuk"));
    // The same interface object is queried again after the tooltip changes, so the name is read
    // fresh each time.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kapuk")) << "the name follows the title";

    first.click();
    EXPECT_TRUE(first.IsPressed());
    EXPECT_EQ(presses, std::vector<CToolButton*>{&first});

    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(
        accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The accessible press is waited for rather than checked at once. The release of first,
    // through the slot, is checked after it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return second.IsPressed(); }));
    EXPECT_FALSE(first.IsPressed());
    EXPECT_EQ(presses, (std::vector<CToolButton*>{&first, &second})) << "one press per action";

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first.setFocus();
    QTest::keyClick(&first, Qt::Key_Select);
    EXPECT_TRUE(first.IsPressed()) << "the keyboard's select key presses it as Space does";
}

TEST_F(ToolButtonWidget, BlinksBetweenBaseAndBlinkColour) {
    const COLORREF base = first.BaseColour();
    const COLORREF blink = first.BlinkColour();
    // Blinking on with a 500 ms period. At 250 ms a repeat call without restart keeps the running
    // timer, so the flip still comes at 500 ms, then back to base at 1000 ms.
    first.SetBlinking(true, 500, false);
    timers.Advance(250ms);
    first.SetBlinking(true, 500, false); // no restart: the running timer stays
    timers.Advance(250ms);
    EXPECT_EQ(first.Colours().colour, blink);
    EXPECT_EQ(Pixel(first.grab().toImage(), 24, 24), blink);
    timers.Advance(500ms);
    EXPECT_EQ(first.Colours().colour, base);

    first.SetBlinking(true, 500, true); // restart: the next flip is 500 ms from now
    timers.Advance(499ms);
    EXPECT_EQ(first.Colours().colour, base);
    timers.Advance(1ms);
    EXPECT_EQ(first.Colours().colour, blink);

    first.SetBlinking(false, 0, false);
    EXPECT_EQ(first.Colours().colour, base);
    timers.Advance(2000ms);
    EXPECT_EQ(first.Colours().colour, base) << "the timer is stopped";
    // Stopping must also remove the timer, not just leave it idle.
    EXPECT_EQ(timers.ActiveTimerCount(), 0U);

    first.SetBaseColour(RGB(100, 100, 100), 0.2f);
    EXPECT_EQ(first.Colours().colour, RGB(100, 100, 100)) << "a stopped blink leaves no blink phase behind";
    // Shows another colour directly. Turning blinking off must put the base colour back even
    // though no blink was running.
    first.ApplyColour(RGB(1, 2, 3), false);
    first.SetBlinking(false, 0, false);
    EXPECT_EQ(first.Colours().colour, RGB(100, 100, 100)) << "off while not blinking applies the base colour";
}

} // namespace
