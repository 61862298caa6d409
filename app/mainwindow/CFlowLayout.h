#pragma once

#include <vector>

#include <QPoint>

class QWidget;

// Places the view widgets under the main list in rows that stack upward from the window's bottom
// edge, the first row on top; the first row is shorter by a reserve (the clock's place). The widgets
// are moved, without resizing, when the layout goes.
class CFlowLayout {
public:
    CFlowLayout(int x, int y, int width, int reserve, int horizontalGap, int verticalGap);
    ~CFlowLayout();
    CFlowLayout(const CFlowLayout&) = delete;
    CFlowLayout& operator=(const CFlowLayout&) = delete;

    // A missing widget, or a hidden one unless includeHidden, takes no place.
    void Add(QWidget* window, int extraGap, bool includeHidden = false);
    int TotalHeight() const { return m_totalHeight; }
    int CurrentX() const { return m_currentX; }
    // Where the widget will go (the rows' final places); (0, 0) for a widget not added.
    QPoint PlannedPosition(const QWidget* window) const;
    // Moves every place planned so far: a container whose own place follows from the rows' height lays
    // them out above y 0 and shifts them into its own coordinates once the height is known.
    void Shift(int dx, int dy);

private:
    struct Placed {
        QWidget* window;
        int x;
        int y;
    };

    int m_startX;
    int m_currentX;
    int m_currentY;
    int m_rowLimit;
    int m_fullWidth;
    int m_totalHeight = 0;
    int m_rowHeight = 0;
    int m_horizontalGap;
    int m_verticalGap;
    std::vector<Placed> m_placed;
};
