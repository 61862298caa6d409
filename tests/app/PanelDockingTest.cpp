#include "app/panels/CDoorOpenDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "tests/app/MainWindowWithList.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/buttons/PanelPlacement.h"

#include <deque>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

TEST(PanelDocking, PanelsMeetTheirCornerOfTheMainListWithoutResizing) {
    MainWindowWithList window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect list = window.ListOnScreen();

    CUserEditDlg editor(&window);
    const QSize editorSize = editor.size();
    editor.DockToMainList();
    EXPECT_EQ(editor.size(), editorSize);
    EXPECT_EQ(editor.frameGeometry().bottomRight(), list.bottomRight());

    CGuestInfoDlg payment(&window);
    payment.DockToMainList();
    EXPECT_EQ(payment.frameGeometry().bottomLeft(), list.bottomLeft());
    EXPECT_FALSE(payment.isVisible()) << "docking does not show a hidden panel";

    EXPECT_EQ(
        CDockedPanel::DockedPosition(DockCorner::TopRightUnderHeader, QRect(0, 0, 800, 600), QSize(200, 100)),
        QPoint(600, 20))
        << "just under the list's 20-pixel header";
    EXPECT_EQ(CDockedPanel::DockedPosition(DockCorner::Centre, QRect(10, 20, 800, 600), QSize(200, 100)),
              QPoint(310, 270));
}

// The start-up docks the panels before the main window has its place and its layout; a panel shown
// later (from the view menu) then sits against the list where the operator sees it.
TEST(PanelDocking, APanelDockedBeforeTheMainWindowShowsDocksWhenItIsShown) {
    MainWindowWithList window;
    window.list->setGeometry(0, 0, 100, 30); // as it is before the window's first layout
    CDoorOpenDlg doors;
    doors.SetMainWindow(&window);
    doors.DockToMainList();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.list->setGeometry(60, 110, 900, 520);
    doors.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&doors));
    const QRect list = window.ListOnScreen();
    EXPECT_EQ(doors.frameGeometry().topRight(), QPoint(list.right(), list.top() + 20));

    // Docked once against the shown window, it stays where it was put.
    doors.hide();
    doors.move(300, 300);
    doors.show();
    EXPECT_EQ(doors.pos(), QPoint(300, 300));
    QTest::mouseDClick(&doors, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(doors.frameGeometry().topRight(), QPoint(list.right(), list.top() + 20));
}

// A window manager places and maximises the main window after its first show, when the panels have
// docked already: a docked panel follows the list, one the operator dragged away stays where he put
// it until a double click on its frame docks it again.
TEST(PanelDocking, DockedPanelsFollowTheMainWindowAndADraggedOneStays) {
    MainWindowWithList window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CUserEditDlg editor(&window);
    CGuestInfoDlg payment(&window);
    for (CDockedPanel* panel : {static_cast<CDockedPanel*>(&editor), static_cast<CDockedPanel*>(&payment)}) {
        panel->DockToMainList();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }
    const QPoint docked = payment.pos();
    const QPoint grip(5, 5);
    QTest::mousePress(&payment, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&payment, grip + QPoint(-40, -30));
    QTest::mouseRelease(&payment, Qt::LeftButton, {}, grip + QPoint(-40, -30));
    const QPoint draggedTo = payment.pos();
    ASSERT_EQ(draggedTo, docked + QPoint(-40, -30));
    EXPECT_FALSE(payment.IsDocked());

    window.setGeometry(0, 0, 1500, 900);
    window.list->setGeometry(40, 90, 1300, 700);
    // The editor follows to the list's right edge, where the payment panel the operator left over it
    // (shown after it, so above it) leaves its caption free.
    const auto editorDocked = [&] {
        return editor.frameGeometry().right() == window.ListOnScreen().right() &&
               !payment.frameGeometry().intersects(PanelPlacement::CaptionOf(editor.frameGeometry()));
    };
    EXPECT_TRUE(QTest::qWaitFor(editorDocked))
        << editor.frameGeometry().bottomRight().x() << "," << editor.frameGeometry().bottomRight().y();
    EXPECT_EQ(payment.pos(), draggedTo);

    // A double click docks the payment panel again at the list's left edge, clear of the editor's
    // caption; docked, it follows the list again.
    const auto bothDocked = [&] {
        return payment.frameGeometry().left() == window.ListOnScreen().left() && editorDocked();
    };
    QTest::mouseDClick(&payment, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(bothDocked()) << payment.x() << "," << payment.y();
    window.move(30, 20);
    EXPECT_TRUE(QTest::qWaitFor(bothDocked)) << "docked again, it follows again";
}

// A list that lies wholly off the screens (a main window dragged away) must not take the panel
// along where nobody can reach it.
TEST(PanelDocking, APanelThatWouldLieOnNoScreenIsBroughtOntoOne) {
    MainWindowWithList window;
    window.move(-3000, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CUserEditDlg editor(&window);
    editor.DockToMainList();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(editor.frameGeometry())) << editor.frameGeometry().x();
}

// A window manager reports where it put a panel late, on a busy machine after the panel asked for
// further places, and while it frames the panel it reports the place inside its frame, (0,0). Such a
// report is not the operator's move: the panel stays docked and follows the list. A report of a place
// never asked for is one, and the panel stays where he put it. After a late report the panel asks the
// window manager again where it lies, or Qt would go on taking it for lying at the reported place.
TEST(PanelDocking, LateReportsOfTheWindowManagerAreNoMoveOfTheOperators) {
    MainWindowWithList window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CDoorOpenDlg doors;
    doors.SetMainWindow(&window);
    doors.DockToMainList();
    doors.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&doors));
    const QPoint earlier = doors.pos();
    window.move(window.pos() + QPoint(30, 20));
    const auto docked = [&] {
        const QRect list = window.ListOnScreen();
        return doors.frameGeometry().topRight() == QPoint(list.right(), list.top() + 20);
    };
    ASSERT_TRUE(QTest::qWaitFor(docked));
    ASSERT_NE(doors.pos(), earlier);

    const struct {
        const char* report;
        QPoint place;
        bool operatorsMove;
    } reports[] = {
        {"a place asked for earlier", earlier, false},
        {"the place inside the frame", QPoint(0, 0), false},
        {"a place never asked for", earlier + QPoint(-50, 40), true},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.report);
        // Delivered as the window system delivers it: Qt takes the place for the panel's own.
        doors.windowHandle()->setPosition(report.place);
        ASSERT_TRUE(QTest::qWaitFor([&] { return doors.pos() == report.place; }));
        EXPECT_EQ(doors.IsDocked(), !report.operatorsMove);
        if (!report.operatorsMove) {
            // Asked again, the window manager tells where the panel lies, so that Qt (which opens the
            // lists of its combos by it) knows.
            EXPECT_TRUE(QTest::qWaitFor(docked))
                << "Qt takes it for lying at " << doors.x() << "," << doors.y();
        }
        window.move(window.pos() + QPoint(10, 10));
        if (report.operatorsMove) {
            QTest::qWait(50);
            EXPECT_EQ(doors.pos(), report.place) << "a panel the operator moved stays";
        } else {
            EXPECT_TRUE(QTest::qWaitFor(docked))
                << "a docked panel follows the list: at " << doors.x() << "," << doors.y();
        }
    }
}

// Inside the frame a window manager puts around it, a panel's own area lies at (0,0), which it reports
// while it frames the panel; with a caption (the filter rules panel's) the frame's corner lies above
// and left of that. Neither report, nor one of a place asked for earlier, is the operator's move.
TEST(PanelDocking, WhichReportsOfTheWindowManagerAreLate) {
    const std::deque<QPoint> asked = {QPoint(300, 200), QPoint(320, 240)};
    const struct {
        const char* report;
        QPoint frame;
        QPoint inside;
        bool late;
    } cases[] = {
        {"the inside of a frameless panel's frame", QPoint(0, 0), QPoint(0, 0), true},
        {"the inside of a captioned panel's frame", QPoint(-1, -20), QPoint(0, 0), true},
        {"a place asked for earlier", QPoint(300, 200), QPoint(301, 220), true},
        {"a place never asked for", QPoint(310, 220), QPoint(311, 240), false},
        {"the screen's corner, never asked for, with a caption", QPoint(0, 0), QPoint(1, 20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(PanelPlacement::IsLateReport(c.frame, c.inside, asked), c.late);
    }
}

TEST(PanelDocking, ClosingOnlyHidesAndEnterOrEscapeDoNothing) {
    MainWindowWithList window;
    CUserEditDlg editor(&window);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_NE(editor.Item(CUserEditDlg::kIdFirmChoice), nullptr) << "the window itself lives on";
}

} // namespace
