#pragma once

#include <QStyledItemDelegate>

class CMyListCtrl;

// Paints every cell of a list: the background by the row's flags and position, the text in the
// column's alignment, password cells as asterisks, long texts whole.
class CListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CListItemDelegate(CMyListCtrl* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Shows a shortened cell's whole text as a tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Left and right inset of a cell's text.
    static constexpr int kTextInset = 6;
    // The right margin a text may use when it misses the inset by little.
    static constexpr int kNarrowRightInset = 2;
    // Where a text of this width is drawn in the cell: between the insets, or, when it misses them
    // only on the right (a ten-digit id in its 70-pixel column), up to the narrow right margin, so
    // that it shows whole; otherwise it is shortened between the insets.
    static QRect TextRoom(const QRect& cell, int textWidth);

    // The text a cell shows, and whether it is drawn whole (clipped) rather than shortened.
    QString DisplayText(int row, int column, bool* whole) const;

private:
    CMyListCtrl* m_list;
};
