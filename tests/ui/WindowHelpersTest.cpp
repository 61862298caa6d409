/*
 * Exercises small window helpers. The busy cursor behaves as a single on/off override, not a
 * nested count, and leaves other override cursors alone. A widget is masked where a shown sibling
 * overlaps it, and the mask is cleared once that sibling hides. Text is copied to the clipboard as
 * plain text. A bitmap holder loads a named resource and releases it again.
 */
#include "ui/WindowHelpers.h"

#include "ui/pictures/CBitmapHolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QRegion>
#include <QWidget>

namespace {

TEST(BusyCursor, OnceOnIsOnceOff) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    SetBusyCursor(true);
    // Two ons followed by one off must clear the override.
    SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(IsBusyCursorOn());
    SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(IsBusyCursorOn());

    // Someone else's override cursor is not taken away by a busy cursor that is off.
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    SetBusyCursor(false);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
}

TEST(ExcludeWindowFromRegion, CutsOutWhatTheOtherCoversWhileItIsShown) {
    QWidget main;
    main.resize(400, 300);
    QWidget list(&main);
    list.setGeometry(10, 50, 300, 200);
    QWidget doorFilter(&main);
    doorFilter.setGeometry(250, 40, 100, 80);
    main.show();

    ExcludeWindowFromRegion(&list, &doorFilter);
    // The filter's rectangle in list coordinates is (250 − 10, 40 − 50), that is (240, −10), and
    // it is subtracted from the list's whole rectangle.
    const QRegion expected = QRegion(0, 0, 300, 200).subtracted(QRegion(240, -10, 100, 80));
    EXPECT_EQ(list.mask(), expected);
    // (260, 20) lies under the filter, while (230, 20) lies left of its edge at 240.
    EXPECT_FALSE(list.mask().contains(QPoint(260, 20)));
    EXPECT_TRUE(list.mask().contains(QPoint(230, 20)));

    doorFilter.hide();
    ExcludeWindowFromRegion(&list, &doorFilter);
    EXPECT_TRUE(list.mask().isEmpty()) << "no mask: the whole list shows";

    // A null widget on either side must be tolerated; these calls only have to return.
    ExcludeWindowFromRegion(nullptr, &doorFilter);
    ExcludeWindowFromRegion(&list, nullptr);
}

TEST(Clipboard, TakesTheTextAsPlainText) {
    // Accents, a newline and a colon must come back character for character.
    CopyTextToClipboard("Árvíztűrő tükörfúrógép\n1: 2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Árvíztűrő tükörfúrógép\n1: 2"));
    CopyStringToClipboard("kód");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kód"));
}

TEST(CBitmapHolder, LoadsAResourceBitmapAndReleases) {
    CBitmapHolder holder;
    holder.SetScale(2.5f);
    ASSERT_TRUE(holder.Load("TEST_LOGO"));
    EXPECT_EQ(holder.Width(), 32);
    EXPECT_EQ(holder.Height(), 16);
    // After a load the scale reads 1.0, whatever was set before.
    EXPECT_EQ(holder.Scale(), 1.0f);
    EXPECT_EQ(holder.Bitmap().pixelColor(1, 1), QColor(255, 0, 0));

    holder.SetScale(0.5f);
    EXPECT_FALSE(holder.Load("IDC_NO_SUCH_BITMAP"));
    // A failed load still releases the bitmap held before, so width and scale go back to their
    // empty values.
    EXPECT_FALSE(holder.IsLoaded()) << "the old bitmap was released first";
    EXPECT_EQ(holder.Width(), 0);
    EXPECT_EQ(holder.Scale(), 1.0f);
}

} // namespace
