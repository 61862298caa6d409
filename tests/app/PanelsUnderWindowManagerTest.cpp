// The main window's docked panels under a real window manager: openbox on a private display, given
// by tests/support/under_window_manager.py. The manager maps, places and maximises the main window
// only after its first show has docked and shown the panels; the panels must still end up against
// the maximised list, above the main window, each on a place of its own, and clear of the list's
// first rows. With the guest panels open beside them too, each panel stays wholly on the screen with its
// close box free.
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "app/panels/CLivePanel.h"
#include "common/OperatorSession.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/registration/CGuestClientDlg.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"
#include "tests/app/XServerWindows.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/CMyListCtrl.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTest>

namespace {

constexpr int kWaitMs = 10000;
// How many times the operator closes and opens every panel again in one run.
constexpr int kReopenings = 5;
constexpr std::uint32_t kAreaCapacityWindow = 0x1;
constexpr std::uint32_t kManualOpenWindow = 0x8;
constexpr std::uint32_t kFirmVehiclesWindow = 0x10;

class PanelsUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a window manager: run through tests/support/under_window_manager.py";
        g_visibleWindowFlags = kAreaCapacityWindow | kManualOpenWindow | kFirmVehiclesWindow;
        // As the start-up makes them: two panels of the main window, the door panel of the desktop.
        g_areaCapacityDlg = new CAreaCapacityDlg(&window);
        g_firmVehiclesDlg = new CFirmVehiclesDlg(&window);
        g_doorOpenDlg = &doors;
        doors.SetMainWindow(&window);
        for (CDockedPanel* panel : Panels())
            panel->DockToMainList();
    }
    void TearDown() override { g_visibleWindowFlags = 0; }

    CMyListCtrl& List() const { return *window.MainList(); }
    // The first columns of the event view with their default widths (the row number, the time, the
    // door and the event: what tells one row from another) and a few rows.
    void FillTheListsFirstColumns() {
        const int widths[] = {48, 112, 160, 200};
        for (int column = 0; column < 4; ++column)
            List().InsertColumnWithId(column, {"Oszlop", ColumnAlign::Left, widths[column]}, widths[column],
                                      -1);
        for (int row = 0; row < kFirstRows; ++row) {
            const int index = List().InsertItem(row, std::to_string(row + 1) + ".");
            for (int column = 1; column < 4; ++column)
                List().SetItemText(index, column, "2024-06-01 08:00:00");
        }
    }
    // The cells of the list's first rows in those columns, where they lie on the screen.
    std::vector<QRect> FirstRowCells() const {
        std::vector<QRect> cells;
        for (int row = 0; row < kFirstRows; ++row) {
            for (int column = 0; column < 4; ++column) {
                QRect cell;
                if (List().GetCellRect(row, column, cell))
                    cells.emplace_back(OnScreen(window) + List().viewport()->mapTo(&window, cell.topLeft()),
                                       cell.size());
            }
        }
        return cells;
    }
    QRect ListOnScreen() const {
        const QWidget* list = window.Item(CWRBClientDlg::kIdMainList);
        return {OnScreen(window) + list->mapTo(&window, QPoint(0, 0)), list->size()};
    }

    static constexpr int kFirstRows = 3;

    std::vector<CDockedPanel*> Panels() { return {g_areaCapacityDlg, g_firmVehiclesDlg, &doors}; }
    // Where these live panels stand when docked together against the list, in this order.
    std::vector<QPoint> StackedPlacesOf(std::initializer_list<const CDockedPanel*> panels) const {
        std::vector<QSize> sizes;
        for (const CDockedPanel* panel : panels)
            sizes.push_back(panel->PlacedSize());
        return CLivePanel::StackedPlaces(ListOnScreen(), sizes);
    }
    // Where a panel's top-right pixel lies when it is docked, and where it lies now: both from the
    // windows' true places on the screen, which Qt may not know yet.
    QPoint DockedTopRight() const {
        const QWidget* list = window.Item(CWRBClientDlg::kIdMainList);
        return OnScreen(window) + list->mapTo(&window, QPoint(list->width() - 1, CMyHeaderCtrl::kHeight));
    }
    static QPoint TopRight(const CDockedPanel& panel) {
        return OnScreen(panel) + QPoint(panel.PlacedSize().width() - 1, 0);
    }
    bool Maximised() const {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return window.isMaximized() && QRect(OnScreen(window), window.size()) == screen->availableGeometry();
    }

    PrivateSettings settings; // no placement stored: the window opens maximised
    CWRBClientDlg window;
    CDoorOpenDlg doors;
};

TEST_F(PanelsUnderWindowManager, TheOperatorsPanelsDockBesideTheListWithoutCoveringItsRowsOrEachOther) {
    FillTheListsFirstColumns();
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Maximised(); }, kWaitMs)) << "the window manager maximises";
    for (CDockedPanel* panel : Panels()) {
        const char* name = panel->metaObject()->className();
        ASSERT_TRUE(panel->isVisible()) << name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return IsAbove(*panel, window); }, kWaitMs))
            << name << " lies under the window";
    }
    // The first panel shown sits at the list's top-right corner under its header; the others follow
    // it down the list's right edge, and on to the left when the list is not tall enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TopRight(*g_areaCapacityDlg) == DockedTopRight(); }, kWaitMs))
        << "at " << TopRight(*g_areaCapacityDlg).x() << "," << TopRight(*g_areaCapacityDlg).y()
        << ", list corner " << DockedTopRight().x() << "," << DockedTopRight().y();
    const std::vector<QPoint> places = StackedPlacesOf({g_areaCapacityDlg, g_firmVehiclesDlg, &doors});
    for (std::size_t i = 0; i < Panels().size(); ++i) {
        CDockedPanel* panel = Panels()[i];
        EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(*panel) == places[i]; }, kWaitMs))
            << panel->metaObject()->className() << " at " << OnScreen(*panel).x() << ","
            << OnScreen(*panel).y() << " Qt " << panel->pos().x() << "," << panel->pos().y() << " size "
            << panel->width() << "x" << panel->height() << " expected " << places[i].x() << ","
            << places[i].y() << " list " << ListOnScreen().x() << "," << ListOnScreen().y() << " "
            << ListOnScreen().width() << "x" << ListOnScreen().height() << " docked " << panel->IsDocked();
    }

    for (CDockedPanel* panel : Panels()) {
        for (CDockedPanel* other : Panels()) {
            if (other != panel) {
                EXPECT_FALSE(OnScreenRect(*panel).intersects(OnScreenRect(*other)))
                    << panel->metaObject()->className() << " covers " << other->metaObject()->className();
            }
        }
        const std::vector<QRect> cells = FirstRowCells();
        ASSERT_EQ(cells.size(), std::size_t{4 * kFirstRows});
        for (const QRect& cell : cells) {
            EXPECT_FALSE(OnScreenRect(*panel).intersects(cell))
                << panel->metaObject()->className() << " covers a first row's cell at " << cell.x() << ","
                << cell.y();
        }
    }

    // A panel the operator put elsewhere stays there when the main window changes; the others follow,
    // and take the places it left.
    CDockedPanel* moved = g_firmVehiclesDlg;
    moved->move(40, 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OnScreen(*moved) == QPoint(40, 50); }, kWaitMs));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<QPoint> followed = StackedPlacesOf({g_areaCapacityDlg, &doors});
            return OnScreen(*g_areaCapacityDlg) == followed[0] && OnScreen(doors) == followed[1];
        },
        kWaitMs))
        << "doors at " << OnScreen(doors).x() << "," << OnScreen(doors).y();
    EXPECT_EQ(OnScreen(*moved), QPoint(40, 50));
    EXPECT_TRUE(IsAbove(doors, window));
}

// A record editor (a resizable panel of the editors) docks at the list's bottom-right corner when the
// dispatcher shows it, above the main window. The live panels standing down the list's right edge keep
// their places; where one of them lies at that corner the editor steps aside along the list's bottom
// edge, beside it, so that neither covers the other's caption and close box.
TEST_F(PanelsUnderWindowManager, ARecordEditorDocksAtTheListsBottomRightCornerBesideTheLivePanels) {
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Maximised(); }, kWaitMs)) << "the window manager maximises";
    const std::vector<QPoint> stacked = StackedPlacesOf({g_areaCapacityDlg, g_firmVehiclesDlg, &doors});
    const auto liveAtTheirPlaces = [&] {
        for (std::size_t i = 0; i < Panels().size(); ++i) {
            if (OnScreen(*Panels()[i]) != stacked[i])
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(liveAtTheirPlaces, kWaitMs));
    CDepartmentEditDlg departments(&window);
    departments.DockToMainList();
    departments.ShowKeepingForeground();
    const QWidget* list = window.Item(CWRBClientDlg::kIdMainList);
    const QPoint listBottomRight =
        OnScreen(window) + list->mapTo(&window, QPoint(list->width() - 1, list->height() - 1));
    const auto panelBottomRight = [&] {
        return OnScreen(departments) + QPoint(departments.width() - 1, departments.height() - 1);
    };
    // At the corner, or with its right edge against the left edge of the live panel in its way.
    const auto besideTheLivePanels = [&] {
        const QRect editor = OnScreenRect(departments);
        if (editor.bottom() != listBottomRight.y())
            return false;
        bool againstOne = editor.right() == listBottomRight.x();
        for (CDockedPanel* panel : Panels()) {
            const QRect live = OnScreenRect(*panel);
            if (live.intersects(editor))
                return false;
            againstOne = againstOne || (live.left() == editor.right() + 1 && live.bottom() >= editor.top());
        }
        return againstOne;
    };
    EXPECT_TRUE(QTest::qWaitFor(besideTheLivePanels, kWaitMs))
        << "at " << panelBottomRight().x() << "," << panelBottomRight().y() << ", list corner "
        << listBottomRight.x() << "," << listBottomRight.y() << "; Qt " << departments.pos().x() << ","
        << departments.pos().y() << " docked " << departments.IsDocked();
    EXPECT_TRUE(liveAtTheirPlaces()) << "a live panel was thrown aside by the editor";
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsAbove(departments, window); }, kWaitMs));
}

// What an operator of the ticket desk opens in a shift: the live panels, then the guest payment, ticket
// issuing and registration panels, then the firm vehicles panel, closing and opening each again as he
// goes. Each panel opens wholly on the screen with the size it first had, and no panel lies over the
// close box of one below it, however many stand beside the list. (Where the list has no room left that
// keeps every caption free, a panel may reach past its edge: on this screen the registration panel lies
// one pixel over the main window's frame.) Run on the 1600x1000 screen and on a 1366x768 one
// (tests/app/CMakeLists.txt).
TEST_F(PanelsUnderWindowManager, PanelsOpenedOneAfterAnotherStandOnTheScreenWithEveryCloseBoxFree) {
    plat::ScriptedMessageBox boxes; // the guest panels find no server to read their lists from
    CGuestInfoDlg payment(&window);
    CBarcodeClientDlg tickets(&window);
    CGuestClientDlg registration(&window);
    for (CDockedPanel* panel : std::initializer_list<CDockedPanel*>{&payment, &tickets, &registration})
        panel->DockToMainList();
    g_visibleWindowFlags = kAreaCapacityWindow | kManualOpenWindow;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Maximised(); }, kWaitMs)) << "the window manager maximises";
    const std::vector<QPoint> stacked = StackedPlacesOf({g_areaCapacityDlg, &doors});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return OnScreen(*g_areaCapacityDlg) == stacked[0] && OnScreen(doors) == stacked[1]; },
        kWaitMs));

    std::vector<CDockedPanel*> open = {g_areaCapacityDlg, &doors};
    const auto where = [&] {
        std::ostringstream text;
        for (const CDockedPanel* panel : open) {
            const QRect rect = OnScreenRect(*panel);
            text << "\n  " << panel->metaObject()->className() << " at " << rect.x() << "," << rect.y()
                 << ", " << rect.width() << "x" << rect.height()
                 << (panel->IsDocked() ? "" : " (moved away)");
        }
        const QRect list = ListOnScreen();
        text << "\n  list at " << list.x() << "," << list.y() << ", " << list.width() << "x" << list.height();
        return text.str();
    };
    // Every open panel where Qt put it, above the main window.
    const auto settled = [&] {
        return std::all_of(open.begin(), open.end(), [&](const CDockedPanel* panel) {
            return panel->isVisible() && OnScreen(*panel) == panel->frameGeometry().topLeft() &&
                   IsAbove(*panel, window);
        });
    };
    const auto closeBoxCovered = [&](const CDockedPanel& panel) {
        const QWidget* close = panel.Item(CDockedPanel::kIdClose);
        const QRect box(OnScreen(panel) + close->pos(), close->size());
        return std::any_of(open.begin(), open.end(), [&](const CDockedPanel* other) {
            return other != &panel && IsAbove(*other, panel) && OnScreenRect(*other).intersects(box);
        });
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto eachOnTheScreenWithItsCloseBoxFree = [&](const char* opened) {
        for (const CDockedPanel* panel : open) {
            const char* name = panel->metaObject()->className();
            EXPECT_TRUE(screen.contains(OnScreenRect(*panel)))
                << name << " reaches off the screen, " << opened << " opened last" << where();
            EXPECT_FALSE(closeBoxCovered(*panel))
                << name << "'s close box is covered, " << opened << " opened last" << where();
        }
    };
    // The newest panel closed and opened again a few times, as the operator does all day; he clicks no
    // faster than the window manager takes a closed panel off the screen.
    const auto openAgain = [&](CDockedPanel& panel) {
        const char* name = panel.metaObject()->className();
        const QSize first = panel.size();
        for (int again = 1; again <= kReopenings; ++again) {
            panel.CloseSettled();
            std::erase(open, &panel);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Managed(panel); }, kWaitMs)) << name << " stays";
            panel.ShowKeepingForeground();
            open.push_back(&panel);
            ASSERT_TRUE(QTest::qWaitFor(settled, kWaitMs)) << name << " opened again" << where();
            EXPECT_EQ(panel.size(), first)
                << name << " opened again " << again << " times: " << panel.width() << "x" << panel.height()
                << ", first " << first.width() << "x" << first.height();
        }
    };
    for (CDockedPanel* live : std::vector<CDockedPanel*>(open)) {
        openAgain(*live);
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return OnScreen(*g_areaCapacityDlg) == stacked[0] && OnScreen(doors) == stacked[1]; }, kWaitMs))
        << "the live panels opened again left their places" << where();
    for (CDockedPanel* next :
         std::initializer_list<CDockedPanel*>{&payment, &tickets, &registration, g_firmVehiclesDlg}) {
        const char* opened = next->metaObject()->className();
        next->ShowKeepingForeground();
        open.push_back(next);
        ASSERT_TRUE(QTest::qWaitFor(settled, kWaitMs)) << opened << where();
        openAgain(*next);
        if (HasFatalFailure())
            return;
        eachOnTheScreenWithItsCloseBoxFree(opened);
    }

    // Each docked again while all are open (as when the window manager reports an earlier place late):
    // placed against all the others, over the bodies of those below it and under those above it, it
    // keeps its own close box free.
    for (CDockedPanel* again : std::vector<CDockedPanel*>(open)) {
        again->DockToMainList();
        EXPECT_TRUE(QTest::qWaitFor([&] { return settled() && !closeBoxCovered(*again); }, kWaitMs))
            << again->metaObject()->className() << "'s close box is covered after it docked again" << where();
        EXPECT_TRUE(screen.contains(OnScreenRect(*again)))
            << again->metaObject()->className() << " docked again off the screen" << where();
    }
}

} // namespace
