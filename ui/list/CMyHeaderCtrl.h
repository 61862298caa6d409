#pragma once

#include <QFont>
#include <QHeaderView>

class CMyListCtrl;

// The column header of a list, painted completely by itself: bevelled cells in the program's colours,
// white captions over a black shadow, the sort arrow on a pressed-looking cell, greyed columns in
// black. A right click greys or restores a column (a greyed column stays out of reports); with Ctrl
// and Shift it shows the column's identity instead.
class CMyHeaderCtrl : public QHeaderView {
    Q_OBJECT

public:
    explicit CMyHeaderCtrl(QWidget* parent = nullptr);

    void SetOwner(CMyListCtrl* owner) { m_owner = owner; }
    CMyListCtrl* Owner() const { return m_owner; }

    // The modifiers held when the last left click was released: a click with Ctrl and Shift asks for
    // the column information instead of sorting.
    Qt::KeyboardModifiers LastClickModifiers() const { return m_lastClickModifiers; }

    QSize sizeHint() const override;
    // The captions' font.
    const QFont& Font() const { return m_font; }

    static constexpr int kHeight = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a quick pair arrives as a double click: for the right button it counts as
    // a click of its own, so two quick right clicks grey and restore.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnRightClick(const QPoint& position, Qt::KeyboardModifiers modifiers);
    void ShowColumnIdentity(int column);

    CMyListCtrl* m_owner = nullptr;
    QFont m_font;
    Qt::KeyboardModifiers m_lastClickModifiers;
};
