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

    // The text a cell shows, and whether it is drawn whole (clipped) rather than shortened.
    QString DisplayText(int row, int column, bool* whole) const;

private:
    CMyListCtrl* m_list;
};
