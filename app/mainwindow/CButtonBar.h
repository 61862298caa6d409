#pragma once

#include <string>
#include <vector>

#include <QPointer>
#include <QSize>

class CToolButton;
class QWidget;

// One view button of the bar: shown only when the operator may see its view.
struct CButtonBarItem {
    QPointer<CToolButton> window;
    int controlId = 0;
    int iconId = 0;
    bool visible = false;
    std::string tooltip;
};

// The main window's bar of view buttons, laid out in rows under the header band when that is the
// flatter arrangement, else in columns at the left edge. Hidden items take no place.
class CButtonBar {
public:
    // Takes the items (replacing earlier ones), gives each button its icon and tooltip.
    void Create(QWidget* owner, std::vector<CButtonBarItem> items, int itemWidth, int itemHeight,
                int iconWidth, int iconHeight);
    const std::vector<CButtonBarItem>& Items() const { return m_items; }
    // The first item whose view may be seen, or null.
    const CButtonBarItem* FirstVisibleItem() const;
    // The index of the item whose button this is; 0 when none is.
    int IndexOfWindow(const QWidget* window) const;

    QSize GetRowLayoutSize(int width) const;
    QSize GetColumnLayoutSize(int height) const;
    // Rows when they are less tall than the columns would be wide; a tie gives columns.
    bool FitsHorizontally(int width, int height) const;
    void LayoutHorizontal(int x, int y, int width);
    void LayoutVertical(int x, int y, int height);
    // The size of the last layout.
    QSize GetSize() const { return m_size; }
    bool IsVertical() const { return !m_horizontal; }

private:
    int VisibleCount() const;
    void Layout(int x, int y, int perLine, bool rows);

    std::vector<CButtonBarItem> m_items;
    int m_itemWidth = 48;
    int m_itemHeight = 48;
    QSize m_size;
    bool m_horizontal = false;
};

// The one button bar of the main window, owned by the application's long-lived objects.
extern CButtonBar* g_buttonBar;
