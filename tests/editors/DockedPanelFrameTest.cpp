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
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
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
