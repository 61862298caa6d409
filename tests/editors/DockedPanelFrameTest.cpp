// The one frame of every docked panel: where a press drags, sizes or belongs to the panel's own part,
// where each corner docks, what closing does, and that Enter and Escape close nothing.
#include "editors/departments/CDepartmentEditDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/registration/CGuestClientDlg.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/buttons/PanelFrameHit.h"
#include "ui/buttons/PanelPlacement.h"
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

TEST(DockedPanelFrame, APressMovesSizesOrBelongsToAnExcludedArea) {
    const QSize size(300, 200);
    const std::vector<QRect> photo = {QRect(100, 50, 80, 100)};
    struct Case {
        QPoint point;
        bool resizable;
        PanelFrameHit hit;
    };
    const Case cases[] = {
        {{150, 100}, false, PanelFrameHit::kClient}, // the excluded photo
        {{150, 100}, true, PanelFrameHit::kClient},
        {{1, 1}, false, PanelFrameHit::kMove}, // a fixed panel only moves, even at its edges
        {{299, 199}, false, PanelFrameHit::kMove},
        {{20, 20}, true, PanelFrameHit::kMove},
        // Eight pixels or less inside the right edge size; nine move.
        {{292, 100}, true, PanelFrameHit::kRight},
        {{291, 100}, true, PanelFrameHit::kMove},
        {{7, 100}, true, PanelFrameHit::kLeft},
        {{8, 100}, true, PanelFrameHit::kMove},
        {{150, 7}, true, PanelFrameHit::kTop},
        {{150, 8}, true, PanelFrameHit::kMove},
        {{150, 192}, true, PanelFrameHit::kBottom},
        {{150, 191}, true, PanelFrameHit::kMove},
        {{0, 0}, true, PanelFrameHit::kTopLeft},
        {{299, 3}, true, PanelFrameHit::kTopRight},
        {{3, 199}, true, PanelFrameHit::kBottomLeft},
        {{295, 195}, true, PanelFrameHit::kBottomRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestPanelFrame(c.point, size, c.resizable, photo), c.hit)
            << c.point.x() << "," << c.point.y() << (c.resizable ? " resizable" : " fixed");
    }
    EXPECT_EQ(PanelFrameEdges(PanelFrameHit::kBottomRight), Qt::BottomEdge | Qt::RightEdge);
    EXPECT_EQ(PanelFrameEdges(PanelFrameHit::kMove), Qt::Edges());
}

TEST(DockedPanelFrame, EachCornerMeetsItsCornerOfTheListPixelOnPixel) {
    const QRect list(100, 50, 800, 600); // right 899, bottom 649
    const QSize panel(200, 150);
    struct Case {
        DockCorner corner;
        QPoint topLeft;
    };
    const Case cases[] = {
        {DockCorner::BottomRight, {700, 500}},
        {DockCorner::BottomLeft, {100, 500}},
        {DockCorner::TopRightUnderHeader, {700, 70}},
        {DockCorner::Centre, {400, 275}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDockedPanel::DockedPosition(c.corner, list, panel), c.topLeft)
            << static_cast<int>(c.corner);
}

TEST(DockedPanelFrame, APanelThatWouldLieOnAnothersCaptionStepsAside) {
    // The demo site's main window maximised on a 1600x1000 screen: its list, and the live panels and
    // the guest payment panel docked against it.
    const QRect demoScreen(0, 0, 1600, 1000);
    const QRect list(48, 67, 1540, 896);
    const QRect areas(1128, 87, 460, 330);
    const QRect doors(1128, 417, 460, 320);
    const QRect payment(48, 482, 1233, 481);
    struct Case {
        const char* name;
        DockCorner corner;
        QRect panel;
        std::vector<QRect> others;
        QPoint placed;
        QRect area = QRect(0, 0, 1920, 1080);
        QRect list = QRect(0, 0, 1920, 1080);
        std::vector<QRect> above = {}; // opened after it, shown over it
    };
    const Case cases[] = {
        {"nothing in the way",
         DockCorner::BottomRight,
         {1500, 500, 300, 500},
         {{100, 600, 800, 400}},
         {1500, 500}},
        {"one corner for two: beside the first",
         DockCorner::BottomRight,
         {1500, 500, 300, 500},
         {{1500, 500, 300, 500}},
         {1200, 500}},
        {"the live panel over a tall one's caption",
         DockCorner::TopRightUnderHeader,
         {1560, 120, 240, 200},
         {{1500, 100, 300, 900}},
         {1260, 120}},
        {"past two panels in turn",
         DockCorner::BottomRight,
         {1500, 500, 300, 500},
         {{1500, 500, 300, 500}, {1200, 600, 300, 400}},
         {900, 500}},
        {"the payment panel steps right",
         DockCorner::BottomLeft,
         {100, 500, 1200, 480},
         {{100, 400, 300, 580}},
         {400, 500}},
        {"no room beside: above it",
         DockCorner::BottomRight,
         {10, 700, 300, 300},
         {{10, 800, 300, 200}},
         {10, 500}},
        {"a corner below the screen's edge: wholly onto the screen",
         DockCorner::BottomRight,
         {1500, 900, 300, 300},
         {},
         {1500, 780}},
        {"the firm vehicles panel, whose steps lead below the list: the free room over the list",
         DockCorner::TopRightUnderHeader,
         {1128, 417, 460, 330},
         {areas, doors, payment},
         {668, 152},
         demoScreen,
         list},
        {"no free room and no step clears the caption below: beside it, over the others' bodies",
         DockCorner::BottomRight,
         {400, 350, 400, 450},
         {{0, 0, 1000, 400}, {0, 400, 500, 400}},
         {500, 350},
         {0, 0, 1000, 800},
         {0, 0, 1000, 800}},
        {"the ticket panel, with every place on a caption: over the list, on no close box, nearest",
         DockCorner::BottomRight,
         {1252, 375, 336, 588},
         {areas, doors, payment},
         {792, 375},
         demoScreen,
         list},
        {"docking again under one opened after it: kept where that one leaves its caption free",
         DockCorner::TopRightUnderHeader,
         {600, 20, 400, 300},
         {},
         {600, 20},
         {0, 0, 1000, 800},
         {0, 0, 1000, 800},
         {{0, 200, 1000, 600}}},
        {"docking again where one opened after it would hide its caption: the caption just over it",
         DockCorner::TopRightUnderHeader,
         {600, 300, 400, 300},
         {},
         {600, 170},
         {0, 0, 1000, 800},
         {0, 0, 1000, 800},
         {{0, 200, 1000, 600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint placed =
            PanelPlacement::ClearOfCaptions(c.corner, c.panel, c.others, c.above, c.list, c.area);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(c.area.contains(QRect(placed, c.panel.size())));
    }
}

// Where the "×" of each of these panels lies: 22 pixels square, 4 inside the top-right corner.
QRect CloseButtonOf(const QRect& panel) {
    return {panel.right() - 25, panel.top() + 4, 22, 22};
}

// A ticket desk's panels opened one after the other on the demo site's main window, each docking at
// its corner against the panels opened before it: on a 1600x1000 screen and on a 1366x768 one, whose
// list is too short for the live panels under each other. Each panel stays wholly on the screen and
// over the list (not over the main window's own controls), and none covers the "×" of one opened
// before it, which it lies above.
TEST(DockedPanelFrame, PanelsOpenedOneAfterAnotherStandOnTheScreenWithEveryCloseButtonFree) {
    struct Opening {
        const char* name;
        DockCorner corner;
        QRect docked;
    };
    struct Desk {
        const char* name;
        QRect screen;
        QRect list;
        std::vector<Opening> openings;
    };
    const Desk desks[] = {
        {"1600x1000",
         {0, 0, 1600, 1000},
         {48, 67, 1540, 896},
         {{"area capacity", DockCorner::TopRightUnderHeader, {1128, 87, 460, 330}},
          {"manual door opening", DockCorner::TopRightUnderHeader, {1128, 417, 460, 320}},
          {"guest payment", DockCorner::BottomLeft, {48, 482, 1233, 481}},
          {"ticket issuing", DockCorner::BottomRight, {1252, 375, 336, 588}},
          {"registration", DockCorner::BottomRight, {1252, 427, 336, 536}},
          {"firm vehicles", DockCorner::TopRightUnderHeader, {1128, 417, 460, 330}}}},
        {"1366x768",
         {0, 0, 1366, 768},
         {0, 115, 1354, 616},
         {{"area capacity", DockCorner::TopRightUnderHeader, {894, 135, 460, 330}},
          {"manual door opening", DockCorner::TopRightUnderHeader, {434, 135, 460, 320}},
          {"guest payment", DockCorner::BottomLeft, {0, 250, 1233, 481}},
          {"ticket issuing", DockCorner::BottomRight, {1018, 143, 336, 588}},
          {"registration", DockCorner::BottomRight, {1018, 195, 336, 536}},
          {"firm vehicles", DockCorner::TopRightUnderHeader, {434, 135, 460, 330}}}},
    };
    for (const Desk& desk : desks) {
        SCOPED_TRACE(desk.name);
        std::vector<QRect> open;
        std::vector<const char*> names;
        for (const Opening& opening : desk.openings) {
            const QPoint placed = PanelPlacement::ClearOfCaptions(opening.corner, opening.docked, open, {},
                                                                  desk.list, desk.screen);
            const QRect panel(placed, opening.docked.size());
            EXPECT_TRUE(desk.screen.contains(panel)) << opening.name;
            EXPECT_TRUE(desk.list.contains(panel)) << opening.name;
            for (std::size_t below = 0; below < open.size(); ++below) {
                EXPECT_FALSE(panel.intersects(CloseButtonOf(open[below])))
                    << opening.name << " on the close button of " << names[below];
            }
            open.push_back(panel);
            names.push_back(opening.name);
        }
    }
}

TEST(DockedPanelFrame, ACaptionOffTheScreensComesBackOntoTheNearest) {
    const std::vector<QRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(PanelPlacement::CaptionOnScreen({1400, -330, 1233, 481}, screens), QRect(687, 0, 1233, 481))
        << "the guest payment panel lost above the screen";
    EXPECT_EQ(PanelPlacement::CaptionOnScreen({100, 1070, 300, 400}, screens), QRect(100, 1050, 300, 400));
    EXPECT_EQ(PanelPlacement::CaptionOnScreen({2000, 500, 300, 400}, screens), QRect(2000, 500, 300, 400))
        << "wholly on the second screen";
    EXPECT_EQ(PanelPlacement::CaptionOnScreen({100, 900, 300, 400}, screens), QRect(100, 900, 300, 400))
        << "a body below the screen's edge keeps its place while its caption shows";
}

TEST(DockedPanelFrame, APanelOnNoScreenComesWhollyOntoTheNearest) {
    const std::vector<QRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(PanelPlacement::OntoAScreen({1800, 1000, 300, 200}, screens), QRect(1800, 1000, 300, 200))
        << "partly shown";
    EXPECT_EQ(PanelPlacement::OntoAScreen({3200, 500, 300, 200}, screens), QRect(2900, 500, 300, 200))
        << "a pixel past the last screen's right edge";
    EXPECT_EQ(PanelPlacement::OntoAScreen({3300, 1100, 300, 200}, screens), QRect(2900, 824, 300, 200));
    EXPECT_EQ(PanelPlacement::OntoAScreen({-500, 100, 300, 200}, screens), QRect(0, 100, 300, 200));
    EXPECT_EQ(PanelPlacement::OntoAScreen({-500, 100, 300, 200}, {}), QRect(-500, 100, 300, 200))
        << "no screens";
}

// A panel whose closing asks its question: answered from a script.
class QuestioningPanel final : public CDockedPanel {
public:
    explicit QuestioningPanel(QWidget* owner)
        : CDockedPanel(owner, QSize(300, 200), DockCorner::BottomRight), field(new QLineEdit(this)) {
        field->setGeometry(20, 40, 200, 22);
        AddCloseButton();
    }
    QLineEdit* field;
    bool keepEdits = false;
    int asked = 0;

protected:
    bool SettlePendingEdits() override {
        ++asked;
        return !keepEdits;
    }
};

class DockedPanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    MainWindowWithList window;
    // Panels that read their lists when shown tell that no server is connected.
    plat::ScriptedMessageBox boxes;
};

TEST_F(DockedPanelWindow, ClosingSettlesThePanelsEditsFirstAndEnterAndEscapeCloseNothing) {
    QuestioningPanel panel(&window);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.field->setFocus();
    QTest::keyClick(panel.field, Qt::Key_Return);
    QTest::keyClick(panel.field, Qt::Key_Escape);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.asked, 0);

    panel.keepEdits = true;
    panel.ItemAs<QAbstractButton>(CDockedPanel::kIdClose)->click();
    EXPECT_FALSE(panel.close()) << "the window manager's close asks too";
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.asked, 2);
    EXPECT_FALSE(panel.CloseSettled());

    panel.keepEdits = false;
    EXPECT_TRUE(panel.CloseSettled());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.CloseSettled()) << "a hidden panel has nothing to settle";
    EXPECT_EQ(panel.asked, 4);
}

// The two issuing panels stay when the window manager closes them; the guest payment panel and the
// record editors go.
TEST_F(DockedPanelWindow, OnlyTheIssuingPanelsIgnoreTheWindowManagersClose) {
    CBarcodeClientDlg tickets(&window);
    CGuestClientDlg guestCards(&window);
    CGuestInfoDlg payment(&window);
    CDepartmentEditDlg departments(&window);
    for (CDockedPanel* panel :
         std::initializer_list<CDockedPanel*>{&tickets, &guestCards, &payment, &departments}) {
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        const bool issuing = panel == &tickets || panel == &guestCards;
        panel->close();
        EXPECT_EQ(panel->isVisible(), issuing) << panel->metaObject()->className();
        auto* close = panel->ItemAs<QAbstractButton>(CDockedPanel::kIdClose);
        ASSERT_NE(close, nullptr) << panel->metaObject()->className();
        close->click();
        EXPECT_FALSE(panel->isVisible()) << panel->metaObject()->className();
    }
}

// The department panel is sized from the band along its edges, never below its built size, and its
// list and "×" follow; a press nine pixels inside moves it.
TEST_F(DockedPanelWindow, AResizablePanelIsSizedFromItsEdgeBandAndMovedInside) {
    CDepartmentEditDlg panel(&window);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.move(200, 150);
    const QSize built = panel.size();
    const QSize builtList = panel.List()->size();
    const int y = panel.height() / 2;

    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(panel.width() - 8, y));
    QTest::mouseMove(&panel, QPoint(panel.width() - 8 + 40, y));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(panel.width() - 8, y));
    EXPECT_EQ(panel.size(), built + QSize(40, 0));
    EXPECT_EQ(panel.pos(), QPoint(200, 150));
    EXPECT_EQ(panel.List()->size(), builtList + QSize(40, 0));
    const QWidget* close = panel.Item(CDockedPanel::kIdClose);
    EXPECT_EQ(panel.width() - close->geometry().right() - 1, close->y()) << "the × keeps its corner";

    const int width = panel.width();
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(width - 9, y));
    QTest::mouseMove(&panel, QPoint(width - 9 + 30, y + 10));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(width - 9, y));
    EXPECT_EQ(panel.size().width(), width);
    EXPECT_EQ(panel.pos(), QPoint(230, 160));

    // The left edge cannot take the panel below the size it was built with.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(3, y));
    QTest::mouseMove(&panel, QPoint(3 + 500, y));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(3, y));
    EXPECT_EQ(panel.size(), built);
    EXPECT_EQ(panel.geometry().right(), 230 + width - 1) << "the right edge stays where it was";
}

} // namespace

namespace {

// A click on a panel's body, however quick and however much the hand shakes under the drag distance,
// leaves it where it is; a drag moves it.
TEST_F(DockedPanelWindow, OnlyADragMovesAPanel) {
    CGuestInfoDlg payment(&window);
    payment.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&payment));
    const QPoint docked = payment.pos();
    const QPoint body(payment.width() / 2, payment.height() - 6);
    for (int click = 0; click < 6; ++click) {
        QTest::mousePress(&payment, Qt::LeftButton, {}, body);
        QTest::mouseMove(&payment, body + QPoint(1, -1));
        QTest::mouseRelease(&payment, Qt::LeftButton, {}, body + QPoint(1, -1));
    }
    QTest::mouseDClick(&payment, Qt::LeftButton, {}, body);
    EXPECT_EQ(payment.pos(), docked);

    QTest::mousePress(&payment, Qt::LeftButton, {}, body);
    QTest::mouseMove(&payment, body + QPoint(-60, -40));
    QTest::mouseRelease(&payment, Qt::LeftButton, {}, body + QPoint(-60, -40));
    EXPECT_EQ(payment.pos(), docked + QPoint(-60, -40));

    // Moved with its caption above the screen: it comes back so that its "×" can be reached.
    payment.move(1400, -330);
    QCoreApplication::processEvents();
    const QRect screen = payment.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(PanelPlacement::CaptionOf(payment.geometry())))
        << payment.geometry().x() << "," << payment.geometry().y();
}

// A panel of the live panels' size and corner (the area capacity panel).
class LiveLikePanel final : public CDockedPanel {
public:
    explicit LiveLikePanel(QWidget* owner)
        : CDockedPanel(owner, QSize(460, 330), DockCorner::TopRightUnderHeader) {
        AddCloseButton();
    }
};

// The live panel, then the ticket, registration and payment panels opened on a maximised main window:
// none lies on another's caption and close box. The payment panel, too wide to stand beside the rest
// on the screen, opens above them, clear of their captions.
TEST_F(DockedPanelWindow, PanelsOpenTogetherLeaveEachOthersCaptionFree) {
    window.setGeometry(0, 30, 1920, 1000);
    window.list->setGeometry(10, 110, 1900, 860);
    QCoreApplication::processEvents();
    LiveLikePanel live(&window);
    CBarcodeClientDlg tickets(&window);
    CGuestClientDlg guestCards(&window);
    CGuestInfoDlg payment(&window);
    std::vector<CDockedPanel*> open;
    for (CDockedPanel* panel : std::initializer_list<CDockedPanel*>{&live, &tickets, &guestCards, &payment}) {
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        for (const CDockedPanel* earlier : open) {
            EXPECT_FALSE(panel->geometry().intersects(PanelPlacement::CaptionOf(earlier->geometry())))
                << panel->metaObject()->className() << " on " << earlier->metaObject()->className();
            if (panel != &payment) {
                EXPECT_FALSE(PanelPlacement::CoverEachOthersCaption(panel->geometry(), earlier->geometry()))
                    << panel->metaObject()->className() << " and " << earlier->metaObject()->className();
            }
        }
        open.push_back(panel);
    }
    EXPECT_EQ(live.geometry().topRight(), window.DockedTopRight()) << "the first keeps its corner";
    EXPECT_EQ(payment.geometry().bottomLeft(), window.ListOnScreen().bottomLeft());

    // Closed and opened again, the registration panel still finds its place clear of the others.
    guestCards.ItemAs<QAbstractButton>(CDockedPanel::kIdClose)->click();
    guestCards.show();
    EXPECT_FALSE(PanelPlacement::CoverEachOthersCaption(guestCards.geometry(), tickets.geometry()));
    EXPECT_FALSE(guestCards.geometry().intersects(PanelPlacement::CaptionOf(payment.geometry())));
}

} // namespace
