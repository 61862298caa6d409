/*
 * Drives CMyHeaderCtrl and CSkinScrollBar inside a ListHost with QTest mouse events and checks the
 * results through grabbed pixels, list state, the clipboard and the dialogs recorded by
 * ScriptedMessageBox. Header tests click sections at their centres and read colours from a grab of
 * the header viewport, so x values are section viewport positions. Scroll bar tests compare each
 * skin bar with the list's own QScrollBar, whose value it mirrors, and fire the repeat timers by
 * hand through TimerExpired instead of waiting for them.
 */
#include "platform/qt/QtColor.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/ui/ListTestFixture.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/scrollbars/CSkinScrollBar.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

namespace {

COLORREF PixelAt(const QImage& image, int x, int y) {
    return plat::ColorrefFromQRgb(image.pixel(x, y));
}

// Settles the host first, so the sort or greying state set by the previous step is painted before
// the grab is taken.
QImage GrabHeader(CMyListCtrl& list) {
    ListHost::Settle();
    return list.GetHeaderCtrl()->viewport()->grab().toImage();
}

// Scans the rectangle inclusively, because QRect's right() and bottom() are the last pixels inside
// it, and stops at the first match; an empty rectangle yields false.
bool HasPixelIn(const QImage& image, const QRect& area, COLORREF colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) == colour)
                return true;
    return false;
}

// Takes the middle of the section horizontally; y 8 lies inside the header's height in these
// tests.
QPoint SectionPoint(CMyHeaderCtrl& header, int column) {
    return {header.sectionViewportPosition(column) + header.sectionSize(column) / 2, 8};
}

TEST(HeaderWidget, SortedCellIsPressedWithAYellowArrowOverItsShadow) {
    ListHost host({"Id", "Name"});
    host.AddRows({{"1"}, {"2"}});
    CMyListCtrl& list = *host.list;
    list.OnColumnClick(0, Qt::NoModifier);
    const QImage image = GrabHeader(list);
    const int x0 = list.GetHeaderCtrl()->sectionViewportPosition(0);
    const int x1 = list.GetHeaderCtrl()->sectionViewportPosition(1);
    // The sorted cell is drawn sunken, so its top-left pixel takes the shadow colour while the
    // raised neighbour shows its light one.
    EXPECT_EQ(PixelAt(image, x0, 0), RGB(96, 112, 128)) << "sunken: shadow at the top left";
    EXPECT_EQ(PixelAt(image, x1, 0), RGB(160, 176, 192)) << "raised: light at the top left";
    // Ascending: yellow bars from (x + 4, 5), black ones from (x + 5, 6); the wide black bar's lower
    // row shows below the yellow one.
    EXPECT_EQ(PixelAt(image, x0 + 6, 5), RGB(255, 255, 128));
    // Worked numbers for ascending: the yellow bars are (x0 + 6, 5, 2, 2), (x0 + 5, 7, 4, 2) and
    // (x0 + 4, 9, 6, 2), so (x0 + 9, 10) falls in the widest one. The black set sits one pixel
    // right and down, so its widest bar spans x0 + 5 to x0 + 10 on rows 10–11.
    EXPECT_EQ(PixelAt(image, x0 + 9, 10), RGB(255, 255, 128));
    EXPECT_EQ(PixelAt(image, x0 + 7, 11), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(image, x0 + 10, 10), RGB(0, 0, 0));

    list.OnColumnClick(0, Qt::NoModifier); // descending: the wide bar on top
    const QImage down = GrabHeader(list);
    // Descending, the yellow bars run from (x0 + 4, 5, 6, 2) down to (x0 + 6, 9, 2, 2). The wide
    // black bar at (x0 + 5, 6) shows at x0 + 10, one pixel past the yellow one.
    EXPECT_EQ(PixelAt(down, x0 + 4, 5), RGB(255, 255, 128));
    EXPECT_EQ(PixelAt(down, x0 + 10, 6), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(down, x0 + 6, 10), RGB(255, 255, 128));

    // Sorting another column clears the first column's arrow state, so its cell is drawn raised
    // again.
    list.OnColumnClick(1, Qt::NoModifier);
    EXPECT_EQ(PixelAt(GrabHeader(list), x0, 0), RGB(160, 176, 192)) << "the first column is flat again";
}

TEST(HeaderWidget, RightClicksGreyAndRestoreAColumnAndGreyedCaptionsLoseTheirWhite) {
    ListHost host({"Name", "Note"}, 120);
    CMyListCtrl& list = *host.list;
    CMyHeaderCtrl& header = *list.GetHeaderCtrl();
    // This is the caption area of the first section, 60 × 14 pixels starting 4 pixels in, where
    // white caption text shows while the column is not greyed.
    const QRect caption(header.sectionViewportPosition(0) + 4, 2, 60, 14);
    EXPECT_TRUE(HasPixelIn(GrabHeader(list), caption, RGB(255, 255, 255)));

    // A plain right click toggles greying of the section under the cursor and no other.
    QTest::mouseClick(header.viewport(), Qt::RightButton, Qt::NoModifier, SectionPoint(header, 0));
    EXPECT_TRUE(list.IsColumnGreyed(0));
    EXPECT_FALSE(list.IsColumnGreyed(1));
    const QImage greyed = GrabHeader(list);
    EXPECT_FALSE(HasPixelIn(greyed, caption, RGB(255, 255, 255)));
    EXPECT_TRUE(HasPixelIn(greyed, caption, RGB(0, 0, 0)));

    // A quick pair reaches the header as press, release, double click, release and counts twice:
    // greyed, then restored.
    const QPoint second = SectionPoint(header, 1);
    QTest::mousePress(header.viewport(), Qt::RightButton, Qt::NoModifier, second);
    QTest::mouseRelease(header.viewport(), Qt::RightButton, Qt::NoModifier, second);
    EXPECT_TRUE(list.IsColumnGreyed(1));
    QTest::mouseDClick(header.viewport(), Qt::RightButton, Qt::NoModifier, second);
    QTest::mouseRelease(header.viewport(), Qt::RightButton, Qt::NoModifier, second);
    EXPECT_FALSE(list.IsColumnGreyed(1));

    // Beyond the last item nothing changes.
    QTest::mouseClick(header.viewport(), Qt::RightButton, Qt::NoModifier, {300, 8});
    // Two 120-pixel sections end at x 240, so the click at x 300 hits no section and leaves both
    // states as they were.
    EXPECT_TRUE(list.IsColumnGreyed(0));
    EXPECT_FALSE(list.IsColumnGreyed(1));
}

TEST(HeaderWidget, CtrlShiftRightClickShowsTheColumnIdentityAndCopiesItsIdName) {
    ListHost host({"Id", "Név"}, 120);
    CMyListCtrl& list = *host.list;
    // Column 1 carries id 101 here, as the dialog text shows, so it gets a name; column 0's id,
    // 100, gets none.
    list.SetColumnNameCallback(
        [](int id) { return id == 101 ? std::string("USERS_COL_NAME") : std::string(); });
    CMyHeaderCtrl& header = *list.GetHeaderCtrl();
    plat::ScriptedMessageBox box;
    // Answers are consumed in order: Yes for the first dialog, No for the second.
    box.QueueAnswer(plat::MessageAnswer::Yes);
    box.QueueAnswer(plat::MessageAnswer::No);
    // A known clipboard text shows whether the Yes answer copied anything.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::mouseClick(header.viewport(), Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier,
                      SectionPoint(header, 1));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text,
              "Title:\t\tNév\nColumn index:\t1\nColumn ID:\tUSERS_COL_NAME\nWidth:\t\t120\n\n"
              "Do you want to copy Column ID to the clipboard?");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("USERS_COL_NAME"));
    // The Ctrl+Shift right click opens the dialog instead of toggling greying.
    EXPECT_FALSE(list.IsColumnGreyed(1));

    QTest::mouseClick(header.viewport(), Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier,
                      SectionPoint(header, 0));
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_NE(box.Shown()[1].text.find("Column ID:\t100\n"), std::string::npos) << "an id without a name";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("USERS_COL_NAME")) << "No copies nothing";

    // With ids shown, each caption becomes its index, a colon and the id's name, or the bare
    // number when the callback returns an empty name.
    list.SetShowColumnIds(true);
    EXPECT_EQ(list.GetHeaderText(1), "1: USERS_COL_NAME");
    EXPECT_EQ(list.GetHeaderText(0), "0: 100");
}

// Hosts a default list and gives access to its two skin bars and its own vertical QScrollBar; Fill
// adds one single-column row for each number from 0.
class ScrollBarWidget : public ::testing::Test {
protected:
    void Fill(int rows) {
        std::vector<std::vector<std::string>> texts;
        for (int row = 0; row < rows; ++row)
            texts.push_back({std::to_string(row)});
        host.AddRows(texts);
    }

    CSkinScrollBar& Vertical() { return *host.list->GetSkinScrollBar(Qt::Vertical); }
    CSkinScrollBar& Horizontal() { return *host.list->GetSkinScrollBar(Qt::Horizontal); }
    QScrollBar& Rows() { return *host.list->verticalScrollBar(); }

    ListHost host;
};

TEST_F(ScrollBarWidget, BarsSitOutsideTheListAndShowNoThumbWhileEverythingFits) {
    Fill(3);
    // The bars are children of the host window, not of the list, and are placed beside the list.
    EXPECT_EQ(Vertical().parentWidget(), host.window.get());
    EXPECT_EQ(Vertical().accessibleName(), QStringLiteral("Függőleges görgetősáv"));
    EXPECT_EQ(Horizontal().accessibleName(), QStringLiteral("Vízszintes görgetősáv"));
    EXPECT_EQ(Vertical().geometry(), QRect(410, 10, 12, 312));
    EXPECT_EQ(Horizontal().geometry(), QRect(10, 310, 400, 12));
    EXPECT_TRUE(Vertical().isVisible());
    EXPECT_FALSE(Vertical().Logic().HasThumb());
    EXPECT_FALSE(Horizontal().Logic().HasThumb());

    // A click on the track of a bar without thumb asks for a page; the list has none to give.
    QTest::mouseClick(&Horizontal(), Qt::LeftButton, Qt::NoModifier, {200, 6});
    // With no thumb there is nothing to page, so the list's horizontal value stays 0.
    EXPECT_EQ(host.list->horizontalScrollBar()->value(), 0);

    host.list->move(20, 30);
    EXPECT_EQ(Vertical().geometry(), QRect(420, 30, 12, 312)) << "the bars follow the list";
    host.list->hide();
    // The bars' visibility tracks the list's: hiding the list hides them, and showing it brings
    // them back.
    EXPECT_FALSE(Vertical().isVisible());
    host.list->show();
    EXPECT_TRUE(Vertical().isVisible());
}

TEST_F(ScrollBarWidget, ThumbFollowsTheListAndTheTrackPagesTowardsTheRelease) {
    Fill(200);
    // 200 rows overflow the list, so the vertical bar gets a thumb whose position is tied to the
    // list's value, from its start at 0 to the far end at the maximum.
    ASSERT_GT(Rows().maximum(), 0);
    EXPECT_TRUE(Vertical().Logic().HasThumb());
    EXPECT_EQ(Vertical().Logic().ThumbPosition(), 42);
    Rows().setValue(Rows().maximum());
    EXPECT_EQ(Vertical().Logic().ThumbPosition(), 312 - 64);

    Rows().setValue(0);
    // The click at y 200 lands on the track below the thumb, so the rows move down by exactly one
    // page step.
    QTest::mouseClick(&Vertical(), Qt::LeftButton, Qt::NoModifier, {6, 200});
    EXPECT_EQ(Rows().value(), Rows().pageStep());
    // Pressed beyond the thumb, released before it: the release point decides, a page back.
    const int thumb = Vertical().Logic().ThumbPosition();
    QTest::mousePress(&Vertical(), Qt::LeftButton, Qt::NoModifier, {6, thumb + 60});
    QTest::mouseRelease(&Vertical(), Qt::LeftButton, Qt::NoModifier, {6, thumb - 2});
    EXPECT_EQ(Rows().value(), 0);
}

TEST_F(ScrollBarWidget, HeldArrowRepeatsAfterTheDelayAndOnceMoreAtTheRelease) {
    Fill(200);
    const QPoint downArrow(6, 312 - 30);
    QTest::mousePress(&Vertical(), Qt::LeftButton, Qt::NoModifier, downArrow);
    // Pressing the down arrow steps nothing yet; it only starts the delay timer.
    EXPECT_TRUE(Vertical().IsTimerActive(CSkinScrollBar::kRepeatDelayTimer));
    EXPECT_EQ(Rows().value(), 0) << "nothing before the delay";
    // Firing the delay timer by hand swaps it for the repeat timer. Each repeat tick steps one
    // line, so three ticks give value 3.
    Vertical().TimerExpired(CSkinScrollBar::kRepeatDelayTimer);
    EXPECT_FALSE(Vertical().IsTimerActive(CSkinScrollBar::kRepeatDelayTimer));
    EXPECT_TRUE(Vertical().IsTimerActive(CSkinScrollBar::kRepeatTimer));
    for (int tick = 0; tick < 3; ++tick)
        Vertical().TimerExpired(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(Rows().value(), 3);
    QTest::mouseRelease(&Vertical(), Qt::LeftButton, Qt::NoModifier, downArrow);
    // The release adds one last step, from 3 to 4, and stops the repeat timer.
    EXPECT_EQ(Rows().value(), 4);
    EXPECT_FALSE(Vertical().IsTimerActive(CSkinScrollBar::kRepeatTimer));

    // Released before the delay: one line.
    QTest::mouseClick(&Vertical(), Qt::LeftButton, Qt::NoModifier, {6, 20});
    // y 20 is on the up arrow, and a press and release with no timer tick steps one line back,
    // from 4 to 3.
    EXPECT_EQ(Rows().value(), 3);
}

TEST_F(ScrollBarWidget, DraggingTheThumbScrollsTheRowsAndStopsAtTheEnd) {
    Fill(200);
    // Grabs the thumb 13 pixels below its top, so the thumb's top should follow the mouse at y −
    // 13.
    const QPoint onThumb(6, Vertical().Logic().ThumbPosition() + 13);
    QTest::mousePress(&Vertical(), Qt::LeftButton, Qt::NoModifier, onThumb);
    QTest::mouseMove(&Vertical(), {6, 150});
    EXPECT_GT(Rows().value(), 0);
    // The thumb goes where the mouse put it, then settles where the list's new position puts it.
    EXPECT_NEAR(Vertical().Logic().ThumbPosition(), 150 - 13, 2);
    QTest::mouseMove(&Vertical(), {6, 5000});
    // A move far past the track clamps the rows at their maximum and the thumb at the end of its
    // travel.
    EXPECT_EQ(Rows().value(), Rows().maximum());
    EXPECT_EQ(Vertical().Logic().ThumbPosition(), 312 - 64);
    QTest::mouseRelease(&Vertical(), Qt::LeftButton, Qt::NoModifier, {6, 200});
    EXPECT_EQ(Rows().value(), Rows().maximum()) << "no page after a drag";
}

} // namespace
