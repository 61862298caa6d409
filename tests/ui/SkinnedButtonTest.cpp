/*
 * Tests a skinned push button in two layers. The first is the look functions, which pick a
 * gradient by state, colour each row and place the icon and caption. The second is the widget that
 * paints with them. The widget tests grab the button into an image and compare its pixels with the
 * same look functions, so the expectations follow any change to those rules. Hover comes only from
 * synthetic enter and leave events, and focus needs an active window.
 */
#include "platform/qt/QtColor.h"
#include "tests/ui/ScreenPixel.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/SkinnedButtonLook.h"

#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

COLORREF Pixel(const QImage& image, int x, int y) {
    return ScreenPixel(image, x, y);
}

// The gradient rows of a 21-pixel button: m = 10, rows 0-9 blend top to middle, rows 10-20 middle to
// bottom, and each of the two terms is truncated on its own (pressed row 2: 128 × 8/10 = 102.4 and
// 224 × 2/10 = 44.8 give 146, not 147).
TEST(SkinnedButtonLook, RowColoursOfATwentyOnePixelButton) {
    struct Row {
        int y;
        COLORREF expected;
    };
    // Normal runs from 208 at the top to 224 at the middle row 10 and 144 at the bottom. Row 9 is
    // 208 × 1/10 + 224 × 9/10 = 20 + 201 = 221, with each term cut on its own.
    const std::vector<Row> normal = {{0, RGB(208, 208, 208)},  {5, RGB(216, 216, 216)},
                                     {9, RGB(221, 221, 221)},  {10, RGB(224, 224, 224)},
                                     {15, RGB(184, 184, 184)}, {20, RGB(144, 144, 144)}};
    for (const Row& row : normal)
        EXPECT_EQ(SkinnedButtonRowColour(kSkinnedButtonNormal, row.y, 21), row.expected) << "row " << row.y;
    EXPECT_EQ(SkinnedButtonRowColour(kSkinnedButtonPressed, 2, 21), RGB(146, 130, 130));
    EXPECT_EQ(SkinnedButtonRowColour(kSkinnedButtonPressed, 20, 21), RGB(192, 176, 176));
    EXPECT_EQ(SkinnedButtonRowColour(kSkinnedButtonHover, 0, 1), RGB(240, 224, 224)) << "one row: no halves";
}

TEST(SkinnedButtonLook, PressedBeatsHoverBeatsFocus) {
    struct Case {
        SkinnedButtonState state;
        const SkinnedButtonGradient* expected;
    };
    // The cases set the first three flags as focus, hover and pressed. The highest one set picks
    // the gradient, and with none set, even with the fourth flag cleared, the gradient is normal.
    const Case cases[] = {
        {{false, false, false, true}, &kSkinnedButtonNormal},
        {{true, false, false, true}, &kSkinnedButtonFocus},
        {{true, true, false, true}, &kSkinnedButtonHover},
        {{true, true, true, true}, &kSkinnedButtonPressed},
        {{false, false, false, false}, &kSkinnedButtonNormal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&SkinnedButtonColours(c.state), c.expected);
}

TEST(SkinnedButtonLook, IconAndCaptionMoveWithTheState) {
    const QSize button(100, 30);
    const QSize icon(16, 16);
    const SkinnedButtonState normal{};
    const SkinnedButtonState hover{false, true, false, true};
    const SkinnedButtonState pressed{false, true, true, true};

    // Icon and a 40-pixel caption as one block of 16 + 40 + 16 = 72 pixels around the centre.
    auto both = LayoutSkinnedButton(button, icon, 40, true, true, normal);
    EXPECT_TRUE(both.drawIcon && both.drawCaption);
    // The block starts at (100 - 72) / 2 = 14 and the icon top at (30 - 16) / 2 = 7. The caption
    // rect keeps the button's right and bottom edges throughout.
    EXPECT_EQ(both.iconTopLeft, QPoint(14, 7));
    EXPECT_EQ(both.captionRect, QRect(QPoint(16, 0), QPoint(99, 29)));
    both = LayoutSkinnedButton(button, icon, 40, true, true, hover);
    // Hover lifts the icon one pixel up and left and the caption two. Pressing pushes them the
    // same amounts down and right.
    EXPECT_EQ(both.iconTopLeft, QPoint(13, 6));
    EXPECT_EQ(both.captionRect, QRect(QPoint(14, -2), QPoint(99, 29)));
    both = LayoutSkinnedButton(button, icon, 40, true, true, pressed);
    EXPECT_EQ(both.iconTopLeft, QPoint(15, 8));
    EXPECT_EQ(both.captionRect, QRect(QPoint(18, 2), QPoint(99, 29)));

    const auto alone = LayoutSkinnedButton(button, icon, 40, true, false, hover);
    EXPECT_FALSE(alone.drawCaption);
    // Without a caption the icon is centred alone: (100 - 16) / 2 = 42, less hover's one pixel.
    EXPECT_EQ(alone.iconTopLeft, QPoint(41, 6));

    const auto text = LayoutSkinnedButton(button, QSize(), 40, false, false, {true, false, false, true});
    EXPECT_FALSE(text.drawIcon);
    EXPECT_EQ(text.captionRect, QRect(QPoint(-2, -2), QPoint(99, 29)))
        << "focus moves the left and top edges out";
}

class SkinnedButtonWidget : public ::testing::Test {
protected:
    // A fixed pixel size, no antialiasing and a 21-row geometry let grabbed pixels match
    // SkinnedButtonRowColour exactly.
    SkinnedButtonWidget() {
        QFont font = button.font();
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias); // text pixels in exactly the pen colour
        button.setFont(font);
        button.setText(QStringLiteral("HHH"));
        button.setGeometry(0, 0, 80, 21);
        // Hover comes from the tests alone: keep the pointer away from the window.
        QCursor::setPos(1800, 1000);
        button.show();
    }

    void Enter() {
        // The only source of hover in these tests; the point lies inside the button.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
    }

    void Leave() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }

    // The gradient column at x = 1, well left of the caption.
    std::vector<COLORREF> Column() {
        // grab renders the button's current state into a pixmap, with or without a shown window.
        const QImage image = button.grab().toImage();
        std::vector<COLORREF> column;
        for (int y = 0; y < image.height(); ++y)
            column.push_back(Pixel(image, 1, y));
        return column;
    }

    static std::vector<COLORREF> Expected(const SkinnedButtonGradient& gradient) {
        std::vector<COLORREF> column;
        // The 21 rows are tied to the fixture's geometry height, so changing one needs the other.
        for (int y = 0; y < 21; ++y)
            column.push_back(SkinnedButtonRowColour(gradient, y, 21));
        return column;
    }

    static bool Contains(const QImage& image, COLORREF colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (Pixel(image, x, y) == colour)
                    return true;
            }
        }
        return false;
    }

    QWidget window;
    CSkinnedButton button{&window};
};

TEST_F(SkinnedButtonWidget, PaintsTheGradientOfEachState) {
    // The window is neither shown nor active yet, so the button has no focus and paints the normal
    // gradient.
    EXPECT_EQ(Column(), Expected(kSkinnedButtonNormal));
    window.show();
    window.activateWindow();
    // setFocus on the button is made only once the window is active, so that the focus check is
    // reliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button.setFocus();
    EXPECT_EQ(Column(), Expected(kSkinnedButtonFocus));
    Enter();
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(Column(), Expected(kSkinnedButtonHover));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Column(), Expected(kSkinnedButtonPressed));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // Focus outlasts the release and the leave, so the focus gradient returns rather than normal.
    Leave();
    EXPECT_FALSE(button.IsHovered());
    EXPECT_TRUE(button.hasFocus());
    EXPECT_EQ(Column(), Expected(kSkinnedButtonFocus));
}

TEST_F(SkinnedButtonWidget, ADisabledButtonHasAGreyCaptionOnTheNormalGradient) {
    QImage image = button.grab().toImage();
    // Enabled, the caption is pure black and no grey appears anywhere.
    EXPECT_TRUE(Contains(image, RGB(0, 0, 0)));
    EXPECT_FALSE(Contains(image, RGB(128, 128, 128)));

    // Hover is entered before disabling, to show that it does not survive: the disabled button
    // falls back to the normal gradient.
    Enter();
    button.setEnabled(false);
    image = button.grab().toImage();
    EXPECT_TRUE(Contains(image, RGB(128, 128, 128)));
    EXPECT_FALSE(Contains(image, RGB(0, 0, 0)));
    EXPECT_EQ(Column(), Expected(kSkinnedButtonNormal)) << "no hover left behind";
}

TEST_F(SkinnedButtonWidget, DrawsTheIconWhereTheLayoutPutsIt) {
    QPixmap icon(16, 16);
    icon.fill(plat::ToQColor(RGB(0, 0, 255)));
    button.resize(100, 30);
    button.SetIcon(icon, 16, 16, false);
    const COLORREF blue = RGB(0, 0, 255);
    QImage image = button.grab().toImage();
    // The lone icon is centred at ((100 - 16) / 2, (30 - 16) / 2) = (42, 7) and spans 16 pixels to
    // (57, 22).
    EXPECT_EQ(Pixel(image, 42, 7), blue);
    EXPECT_EQ(Pixel(image, 57, 22), blue);
    EXPECT_NE(Pixel(image, 41, 7), blue);
    EXPECT_NE(Pixel(image, 58, 22), blue);
    EXPECT_FALSE(Contains(image, RGB(0, 0, 0))) << "an icon alone has no caption";

    Enter();
    image = button.grab().toImage();
    // Hover moves the icon one pixel up and left, so (57, 22) falls just outside it.
    EXPECT_EQ(Pixel(image, 41, 6), blue);
    EXPECT_NE(Pixel(image, 57, 22), blue);

    button.SetIcon(4711, 16, 16, true); // no such resource: back to the caption alone
    image = button.grab().toImage();
    EXPECT_FALSE(Contains(image, blue));
    EXPECT_TRUE(Contains(image, RGB(0, 0, 0)));
}

} // namespace

namespace {

// Where Tab has gone shows: a button reached by the keyboard draws a focus frame inside its edge, one
// focused by the program alone (or not at all) draws only the gradient of its state.
TEST(SkinnedButtonFocus, AButtonReachedByTabShowsAFocusFrame) {
    QWidget window;
    window.resize(200, 60);
    auto* first = new CSkinnedButton(QStringLiteral("Ma"), &window);
    auto* second = new CSkinnedButton(QStringLiteral("Ma"), &window);
    first->setGeometry(10, 10, 80, 24);
    second->setGeometry(100, 10, 80, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Program focus with the keyboard-focus-change attribute cleared gives a reference image
    // without the frame.
    second->setFocus(Qt::OtherFocusReason);
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage programFocus = second->grab().toImage();

    first->setFocus(Qt::OtherFocusReason);
    // Tab from the first button gives the second keyboard focus, which draws the frame.
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    const QImage tabbedFocus = second->grab().toImage();
    int framePixels = 0;
    // The inset frame runs along row 3 between x = 4 and the width less 4. Row 1 at the middle
    // lies outside it, so it must be unchanged.
    for (int x = 4; x < tabbedFocus.width() - 4; ++x)
        framePixels += tabbedFocus.pixel(x, 3) != programFocus.pixel(x, 3) ? 1 : 0;
    EXPECT_GT(framePixels, 10) << "a dotted line along the inset top edge";
    EXPECT_EQ(tabbedFocus.pixel(tabbedFocus.width() / 2, 1), programFocus.pixel(programFocus.width() / 2, 1))
        << "the gradient itself is the same";
}

} // namespace
