// The live panels of the main window on the offscreen platform: the occupancy panels filled by the
// monitor's readings, the "×" that alone hides a live panel, docking again from the frame, and the
// names screen readers find on the painted parts of the main window.
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/monitor/MonitorWatch.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "tests/app/MainWindowWithList.h"
#include "ui/buttons/PanelPlacement.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace {

std::vector<std::string> Row(const CMyListCtrl& list, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}

class LivePanels : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        doors.SetMainWindow(&window);
    }

    MainWindowWithList window;
    CAreaCapacityDlg areas{&window};
    CFirmVehiclesDlg firms{&window};
    CDoorOpenDlg doors;
};

TEST_F(LivePanels, OnlyTheCloseButtonHidesThem) {
    for (CDockedPanel* panel : std::initializer_list<CDockedPanel*>{&areas, &firms, &doors}) {
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QTest::keyClick(panel, Qt::Key_Escape);
        QTest::keyClick(panel, Qt::Key_Return);
        EXPECT_FALSE(panel->close()) << "the window manager's close (Alt+F4) is refused";
        EXPECT_TRUE(panel->isVisible()) << panel->metaObject()->className();

        auto* close = panel->ItemAs<QAbstractButton>(CDockedPanel::kIdClose);
        ASSERT_NE(close, nullptr) << panel->metaObject()->className();
        EXPECT_EQ(close->text(), QStringLiteral("×"));
        close->click();
        EXPECT_FALSE(panel->isVisible()) << panel->metaObject()->className();
    }
}

TEST_F(LivePanels, ADoubleClickOnTheFrameDocksThemAgain) {
    for (CDockedPanel* panel : std::initializer_list<CDockedPanel*>{&areas, &firms, &doors}) {
        panel->DockToMainList();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_EQ(panel->frameGeometry().topRight(), window.DockedTopRight())
            << panel->metaObject()->className();
        panel->move(20, 30);
        QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(2, panel->height() - 3));
        EXPECT_EQ(panel->frameGeometry().topRight(), window.DockedTopRight())
            << panel->metaObject()->className();
        panel->hide();
    }
}

// Live panels open together share the corner without covering each other: each docks under the ones
// docked before it, and one dragged away leaves its place to those after it when they dock again.
TEST_F(LivePanels, PanelsOpenTogetherStackDownTheListsRightEdge) {
    window.list->setGeometry(60, 40, 1100, 740); // room for two panels under the header
    for (CLivePanel* panel : std::initializer_list<CLivePanel*>{&areas, &firms}) {
        panel->DockToMainList();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }
    EXPECT_EQ(areas.frameGeometry().topRight(), window.DockedTopRight());
    EXPECT_EQ(firms.frameGeometry().topRight(), window.DockedTopRight() + QPoint(0, areas.height()));

    areas.move(20, 30);
    QTest::mouseDClick(&firms, Qt::LeftButton, {}, QPoint(2, firms.height() - 3));
    EXPECT_EQ(firms.frameGeometry().topRight(), window.DockedTopRight()) << "the corner is free again";
    QTest::mouseDClick(&areas, Qt::LeftButton, {}, QPoint(2, areas.height() - 3));
    EXPECT_FALSE(PanelPlacement::CoverEachOthersCaption(areas.frameGeometry(), firms.frameGeometry()))
        << "the corner is taken: the first made docks beside the panel there, not over its caption";
    EXPECT_EQ(areas.frameGeometry().top(), window.DockedTopRight().y());
}

// When the list changes, the panels docked at it dock again together: the live panels take their
// places down the list's edge whichever panel heard of the change first, and a panel docked at the
// list's bottom-right corner steps beside them rather than throwing one of them aside.
TEST_F(LivePanels, TheLivePanelsKeepTheirPlacesWhenTheListChangesUnderAnotherPanel) {
    window.list->setGeometry(60, 40, 1100, 740);
    CUserInfoDlg info(&window);
    for (CDockedPanel* panel : std::initializer_list<CDockedPanel*>{&areas, &firms, &info}) {
        panel->DockToMainList();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }
    window.list->setGeometry(40, 30, 1120, 760);
    const auto stacked = [&] {
        return areas.frameGeometry().topRight() == window.DockedTopRight() &&
               firms.frameGeometry().topRight() == window.DockedTopRight() + QPoint(0, areas.height());
    };
    EXPECT_TRUE(QTest::qWaitFor(stacked)) << "firms at " << firms.x() << "," << firms.y();
    for (const CDockedPanel* live : std::initializer_list<const CDockedPanel*>{&areas, &firms}) {
        EXPECT_FALSE(PanelPlacement::CoverEachOthersCaption(info.frameGeometry(), live->frameGeometry()))
            << live->metaObject()->className();
    }
}

// The places of panels docked together: down the list's right edge under its header, and a column
// further left when the next panel would reach past the list's bottom (unless that column would
// start left of the list).
TEST(LivePanelPlaces, StackDownThenLeft) {
    const QRect list(100, 200, 1000, 700); // right edge x 1099, bottom y 899; rows from y 220
    struct Case {
        const char* what;
        std::vector<QSize> sizes;
        std::vector<QPoint> places;
    };
    const Case cases[] = {
        {"one", {{460, 330}}, {{640, 220}}},
        {"two fit one column", {{460, 330}, {460, 320}}, {{640, 220}, {640, 550}}},
        {"the third starts a column",
         {{460, 330}, {460, 320}, {400, 300}},
         {{640, 220}, {640, 550}, {240, 220}}},
        {"the column is as wide as its widest",
         {{300, 300}, {460, 300}, {100, 100}},
         {{800, 220}, {640, 520}, {540, 220}}},
        {"no room for a column: down the same one", {{600, 500}, {600, 500}}, {{500, 220}, {500, 720}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLivePanel::StackedPlaces(list, c.sizes), c.places) << c.what;
}

// The lists change only with a reading; a new selection shows in the summary with the next one.
TEST_F(LivePanels, TheMonitorsReadingsFillTheOccupancyPanels) {
    EXPECT_EQ(areas.SummaryText(), QStringLiteral("- / - / -"));
    EXPECT_EQ(firms.SummaryText(), QStringLiteral("-"));
    CMyListCtrl& areaList = *areas.List();
    ASSERT_EQ(areaList.GetColumnCount(), 4);
    EXPECT_EQ(areaList.GetColumnCaption(3), "Szabad");
    EXPECT_EQ(areas.Item(CAreaCapacityDlg::kIdList), &areaList);

    areas.ShowOccupancy({{false, "[0000000001] Raktár", 10, 4}, {false, "[0000000002] Iroda", 3, 5}});
    ASSERT_EQ(areaList.GetItemCount(), 2);
    EXPECT_EQ(Row(areaList, 1), (std::vector<std::string>{"[0000000002] Iroda", "3", "5", "0"}));
    EXPECT_EQ(areas.SummaryText(), QStringLiteral("10 / 4 / 6"));

    areaList.SetRowSelected(1, true);
    EXPECT_EQ(areas.SummaryText(), QStringLiteral("10 / 4 / 6")) << "the summary waits for the next reading";
    areas.ShowOccupancy({{false, "[0000000002] Iroda", 3, 2}});
    EXPECT_EQ(areas.SummaryText(), QStringLiteral("3 / 2 / 1"));
    EXPECT_EQ(Row(areaList, 0), (std::vector<std::string>{"[0000000001] Raktár", "10", "4", "6"}))
        << "an area the reading no longer has keeps its row";

    firms.ShowVehicles({{false, "[0000000007] Acme", 2}});
    ASSERT_EQ(firms.List()->GetItemCount(), 1);
    EXPECT_EQ(Row(*firms.List(), 0), (std::vector<std::string>{"[0000000007] Acme", "2"}));
    EXPECT_EQ(firms.SummaryText(), QStringLiteral("2"));
}

// The monitor thread reads the server only for a panel the operator sees.
TEST_F(LivePanels, TheMonitorIsToldWhetherAnOccupancyPanelIsShown) {
    EXPECT_FALSE(ReadMonitorInputs().areaPanelShown);
    EXPECT_FALSE(ReadMonitorInputs().firmPanelShown);
    areas.show();
    EXPECT_TRUE(ReadMonitorInputs().areaPanelShown);
    EXPECT_FALSE(ReadMonitorInputs().firmPanelShown);
    firms.show();
    areas.ItemAs<QAbstractButton>(CDockedPanel::kIdClose)->click();
    EXPECT_FALSE(ReadMonitorInputs().areaPanelShown);
    EXPECT_TRUE(ReadMonitorInputs().firmPanelShown);
    {
        CFirmVehiclesDlg gone(&window);
        gone.show();
    }
    EXPECT_FALSE(g_firmPanelShown) << "a panel destroyed while shown is no longer read for";
}

TEST(ScreenReaderNames, ThePaintedHeaderAndThePanelsCloseButtonsAreNamed) {
    g_viewTitle = "Eseménynapló";
    CMainWindowClient client;
    client.resize(800, 600);
    client.grab();
    EXPECT_EQ(client.HeaderBand()->accessibleName(), QStringLiteral("Fejléc"));
    EXPECT_EQ(client.HeaderBand()->accessibleDescription(), QStringLiteral("Eseménynapló"));
    EXPECT_EQ(client.HeaderBand()->geometry(), QRect(0, 0, 800, 48));
    EXPECT_TRUE(client.HeaderBand()->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "presses on the band still move the window";
    g_viewTitle.clear();

    CUserInfoDlg userInfo;
    CAreaCapacityDlg areas;
    for (const plat::DialogBase* panel : std::initializer_list<const plat::DialogBase*>{&userInfo, &areas}) {
        const QWidget* close = panel->Item(CDockedPanel::kIdClose);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->accessibleName(), QStringLiteral("Bezárás")) << panel->metaObject()->className();
    }
}

} // namespace
