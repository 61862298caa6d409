#include "app/mainwindow/CButtonBar.h"
#include "app/mainwindow/CFlowLayout.h"
#include "ui/buttons/CToolButton.h"

#include <gtest/gtest.h>
#include <memory>

#include <QWidget>

namespace {

class ButtonBarTest : public ::testing::Test {
protected:
    // A bar of `count` buttons of which those in `visible` may be seen.
    void Build(int count, const std::vector<int>& visible) {
        std::vector<CButtonBarItem> items;
        for (int i = 0; i < count; ++i) {
            CButtonBarItem item;
            item.window = new CToolButton(&m_owner);
            item.controlId = 1002 + i;
            item.visible = std::find(visible.begin(), visible.end(), i) != visible.end();
            items.push_back(std::move(item));
        }
        m_bar.Create(&m_owner, std::move(items), 48, 48, 32, 32);
    }
    QRect Geometry(int index) const {
        return m_bar.Items()[static_cast<std::size_t>(index)].window->geometry();
    }

    QWidget m_owner;
    CButtonBar m_bar;
};

TEST_F(ButtonBarTest, RowsWrapAndHiddenButtonsTakeNoPlace) {
    Build(6, {0, 2, 3, 4, 5});
    m_owner.show();
    // 150 pixels hold three buttons a row: five visible buttons take two rows.
    EXPECT_EQ(m_bar.GetRowLayoutSize(150), QSize(144, 96));
    EXPECT_EQ(m_bar.GetRowLayoutSize(1000), QSize(240, 48));
    m_bar.LayoutHorizontal(0, 48, 150);
    EXPECT_FALSE(m_bar.IsVertical());
    EXPECT_EQ(m_bar.GetSize(), QSize(144, 96));
    EXPECT_FALSE(m_bar.Items()[1].window->isVisible());
    EXPECT_EQ(Geometry(0), QRect(0, 48, 48, 48));
    EXPECT_EQ(Geometry(2), QRect(48, 48, 48, 48));
    EXPECT_EQ(Geometry(4), QRect(0, 96, 48, 48));
    EXPECT_EQ(m_bar.FirstVisibleItem(), &m_bar.Items()[0]);
    EXPECT_EQ(m_bar.IndexOfWindow(m_bar.Items()[3].window), 3);
    EXPECT_EQ(m_bar.IndexOfWindow(&m_owner), 0);
}

TEST_F(ButtonBarTest, ColumnsWinTiesAndTooLowWindowsStillHoldOnePerColumn) {
    Build(4, {0, 1, 2, 3});
    // Width 96: rows are 2 x 48 = 96 high; height 96: columns are 2 x 48 = 96 wide. A tie gives columns.
    EXPECT_FALSE(m_bar.FitsHorizontally(96, 96));
    EXPECT_TRUE(m_bar.FitsHorizontally(200, 96));
    m_bar.LayoutVertical(0, 48, 96);
    EXPECT_TRUE(m_bar.IsVertical());
    EXPECT_EQ(Geometry(1), QRect(0, 96, 48, 48));
    EXPECT_EQ(Geometry(2), QRect(48, 48, 48, 48));
    EXPECT_EQ(m_bar.GetColumnLayoutSize(10), QSize(4 * 48, 48)) << "no division by zero";
}

TEST_F(ButtonBarTest, NoVisibleViewMeansNoFirstItem) {
    Build(3, {});
    EXPECT_EQ(m_bar.FirstVisibleItem(), nullptr);
}

TEST(FlowLayout, RowsStackUpwardAndTheFirstRowLeavesTheReserveFree) {
    QWidget window;
    window.resize(800, 600);
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 5; ++i) {
        auto* widget = new QWidget(&window);
        widget->resize(100, i == 1 ? 30 : 21);
        widgets.push_back(widget);
    }
    auto* hidden = new QWidget(&window);
    hidden->resize(100, 21);
    hidden->hide();
    window.show();
    {
        // Width 400, reserve 200: the first row takes 200 pixels (one widget of 104), the others 400.
        CFlowLayout flow(10, 500, 400, 200, 2, 4);
        for (QWidget* widget : widgets)
            flow.Add(widget, 2);
        flow.Add(hidden, 0);
        EXPECT_EQ(flow.TotalHeight(), 25 + 34 + 25);
        EXPECT_EQ(flow.PlannedPosition(widgets[4]), QPoint(10, 475));
    }
    // Top to bottom: the first widget alone, three widgets (one 30 high), the last; all above y 500.
    EXPECT_EQ(widgets[0]->pos(), QPoint(10, 416));
    EXPECT_EQ(widgets[1]->pos(), QPoint(10, 441));
    EXPECT_EQ(widgets[2]->pos(), QPoint(114, 441));
    EXPECT_EQ(widgets[3]->pos(), QPoint(218, 441));
    EXPECT_EQ(widgets[4]->pos(), QPoint(10, 475));
    EXPECT_EQ(hidden->pos(), QPoint(0, 0)) << "a hidden widget is not placed";
}

TEST(FlowLayout, RowsPlannedAboveZeroShiftIntoTheirContainer) {
    QWidget window;
    auto* first = new QWidget(&window);
    auto* second = new QWidget(&window);
    first->resize(100, 21);
    second->resize(100, 21);
    {
        // Two rows of 25 above y 0, then moved down by their height: the container's own coordinates.
        CFlowLayout flow(0, 0, 300, 200, 2, 4);
        flow.Add(first, 0);
        flow.Add(second, 0);
        flow.Shift(5, flow.TotalHeight());
        EXPECT_EQ(flow.PlannedPosition(second), QPoint(5, 25));
    }
    EXPECT_EQ(first->pos(), QPoint(5, 0));
    EXPECT_EQ(second->pos(), QPoint(5, 25));
}

// Rows or columns: the bar goes in rows when they are less tall than the columns would be wide; a tie
// gives columns. 48 x 48 buttons.
TEST_F(ButtonBarTest, RowsOrColumnsAsATable) {
    struct Case {
        int visible;
        int width;
        int height;
        QSize rows;
        QSize columns;
        bool horizontal;
    };
    const Case cases[] = {
        {17, 1024, 600, {816, 48}, {96, 576}, true},
        // One row of all 17 is exactly 816 wide; a column of all is as tall: columns.
        {17, 816, 1000, {816, 48}, {48, 816}, false},
        // Just too narrow for one row: two rows are taller than the one column is wide.
        {17, 815, 1000, {768, 96}, {48, 816}, false},
        // A low window needs three columns; two rows are the flatter arrangement then.
        {17, 815, 400, {768, 96}, {144, 384}, true},
        {17, 400, 600, {384, 144}, {96, 576}, false},
        // Narrower and lower than a button: one per row, one per column.
        {3, 10, 10, {48, 144}, {144, 48}, false},
        {1, 48, 48, {48, 48}, {48, 48}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> visible;
        for (int i = 0; i < c.visible; ++i)
            visible.push_back(i);
        Build(17, visible);
        SCOPED_TRACE(std::to_string(c.visible) + " in " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        EXPECT_EQ(m_bar.GetRowLayoutSize(c.width), c.rows);
        EXPECT_EQ(m_bar.GetColumnLayoutSize(c.height), c.columns);
        EXPECT_EQ(m_bar.FitsHorizontally(c.width, c.height), c.horizontal);
    }
}

// The rows under the list as a table: widgets of given sizes and extra gaps flow into rows, the first
// row shorter by the reserve, and stack upward so that the last row ends at the flow's y.
TEST(FlowLayout, RowsAsATable) {
    struct Widget {
        QSize size;
        int extraGap;
        bool hidden;
        bool includeHidden;
        QPoint expected; // (0, 0): not placed
    };
    struct Case {
        const char* name;
        int width;
        int reserve;
        std::vector<Widget> widgets;
        int totalHeight;
    };
    const Case cases[] = {
        {"the first row is 192 shorter than the others",
         600,
         192,
         {{{200, 21}, 4, false, false, {10, 425}},
          {{200, 21}, 4, false, false, {10, 450}},
          {{200, 21}, 4, false, false, {216, 450}},
          {{200, 21}, 4, false, false, {10, 475}},
          {{200, 21}, 4, false, false, {216, 475}}},
         75},
        {"a hidden widget kept in the flow holds its room; another takes none",
         600,
         0,
         {{{100, 21}, 0, false, false, {10, 475}},
          {{100, 21}, 0, true, true, {112, 475}},
          {{100, 21}, 0, true, false, {0, 0}},
          {{100, 21}, 0, false, false, {214, 475}}},
         25},
        {"the tallest widget sets its row's height",
         300,
         0,
         {{{140, 21}, 0, false, false, {10, 431}},
          {{140, 40}, 0, false, false, {152, 431}},
          {{140, 21}, 0, false, false, {10, 475}}},
         44 + 25},
        {"a widget wider than the row still gets a row of its own",
         200,
         100,
         {{{250, 21}, 0, false, false, {10, 450}}, {{250, 21}, 0, false, false, {10, 475}}},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        std::vector<QWidget*> widgets;
        for (const Widget& spec : c.widgets) {
            auto* widget = new QWidget(&window);
            widget->resize(spec.size);
            widget->setHidden(spec.hidden);
            widgets.push_back(widget);
        }
        int total = 0;
        {
            CFlowLayout flow(10, 500, c.width, c.reserve, 2, 4);
            for (std::size_t i = 0; i < widgets.size(); ++i)
                flow.Add(widgets[i], c.widgets[i].extraGap, c.widgets[i].includeHidden);
            total = flow.TotalHeight();
        }
        EXPECT_EQ(total, c.totalHeight);
        for (std::size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(widgets[i]->pos(), c.widgets[i].expected) << "widget " << i;
    }
}

} // namespace
