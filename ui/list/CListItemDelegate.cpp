/*
 * Paints and measures list cells by asking the owning list for text, flags, alignment and row
 * height. TextRoom chooses where the text goes. The same choice decides whether a text is
 * shortened when painted and whether helpEvent shows it as a tip, so the tip appears exactly when
 * the cell cannot show its text in full.
 */
#include "ui/list/CListItemDelegate.h"

#include "platform/qt/QtColor.h"
#include "ui/WindowHelpers.h"
#include "ui/controls/PlainToolTip.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ColumnAlignQt.h"
#include "ui/list/ListCellText.h"
#include "ui/list/ListColours.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Both sides are inset by kTextInset; the height is the whole cell.
QRect TextRect(const QRect& cell) {
    return cell.adjusted(CListItemDelegate::kTextInset, 0, -CListItemDelegate::kTextInset, 0);
}

} // namespace

// Example: in a 70-pixel cell the inset room is 58 and the roomy one 62. A 60-pixel text gets the
// roomy room and shows whole, while a 65-pixel text falls back to the inset room and is shortened.
QRect CListItemDelegate::TextRoom(const QRect& cell, int textWidth) {
    const QRect inset = TextRect(cell);
    if (textWidth <= inset.width())
        return inset;
    const QRect roomy = cell.adjusted(kTextInset, 0, -kNarrowRightInset, 0);
    return textWidth <= roomy.width() ? roomy : inset;
}

CListItemDelegate::CListItemDelegate(CMyListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

// Password cells always come back masked and whole. Other texts are drawn whole only when
// IsLongCellText says so, and are then cut off at the cell edge instead of being shortened.
QString CListItemDelegate::DisplayText(int row, int column, bool* whole) const {
    const std::string_view text = m_list->CellText(row, column);
    if (m_list->IsMaskedPasswordCell(row, column)) {
        *whole = true;
        return QString::fromStdString(MaskedPasswordText(text));
    }
    *whole = IsLongCellText(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void CListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int row = index.row();
    const int column = index.column();
    const CellColours colours =
        PickCellColours(m_list->GetItemData(row), row, column, m_list->IsColumnGreyed(column),
                        m_list->IsCellLocked(row, column));
    // Selected rows show in the system's selection colours over all their cells, whatever their flags.
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                       : plat::ToQColor(colours.background);
    const QColor foreground = selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                                       : plat::ToQColor(colours.text);
    // The background is filled before the focus mark and the text, so both draw on top of it.
    painter->fillRect(option.rect, background);
    // The current cell of a list that has the focus, when the operator moves with the keyboard.
    PaintKeyboardFocus(*painter, *m_list, option.rect.adjusted(0, 0, -1, -1),
                       (option.state & QStyle::State_HasFocus) != 0);

    bool whole = false;
    QString text = DisplayText(row, column, &whole);
    // Empty cells still get their background and focus mark.
    if (text.isEmpty())
        return;
    // The room is chosen from the full text's width, before any shortening.
    const QRect textRect = TextRoom(option.rect, option.fontMetrics.horizontalAdvance(text));
    if (!whole)
        text = option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
    // Clip, font and pen are restored so they do not carry over to the next cell painted with this
    // painter; the clip keeps whole texts inside the cell.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(foreground);
    painter->drawText(textRect,
                      static_cast<int>(ToQtAlignment(m_list->GetColumnAlign(column)) | Qt::AlignVCenter |
                                       Qt::TextSingleLine),
                      text);
    painter->restore();
}

QSize CListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    bool whole = false;
    const QString text = DisplayText(index.row(), index.column(), &whole);
    // The width fits the full text between both insets. The height is the list's row height,
    // whatever the font.
    return {option.fontMetrics.horizontalAdvance(text) + 2 * kTextInset, m_list->RowHeight()};
}

bool CListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only tooltip events on a real cell are handled here; every other help event goes to the base
    // delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    bool whole = false;
    const QString text = DisplayText(index.row(), index.column(), &whole);
    const int textWidth = option.fontMetrics.horizontalAdvance(text);
    // The same width test as in paint, so a tip shows only for text that is shortened or clipped;
    // otherwise any tip still showing is hidden.
    if (textWidth > TextRoom(option.rect, textWidth).width())
        QToolTip::showText(event->globalPos(), PlainToolTipText(text), view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}
