#pragma once

#include "ui/list/CListColumns.h"
#include "ui/list/CListRows.h"

#include <QAbstractTableModel>

// The table model of a list control: the row storage and the columns, with every change announced
// to the view. The list control is the only writer; the view and its painting delegate read.
class CListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const CListRows& Rows() const { return m_rows; }
    const CListColumns& Columns() const { return m_columns; }

    // Rows appended at the end reach the view together (see AnnounceRows); any other insert at once.
    int InsertRow(int row);
    bool DeleteRow(int row);
    void DeleteAllRows();
    bool SetText(int row, int column, std::string_view text);
    bool SetRowFlags(int row, std::uint32_t itemData);
    // The row's tag is not shown: setting it repaints nothing.
    bool SetRowTag(int row, std::uint32_t tag) { return m_rows.SetTag(row, tag); }
    void ClearAllRowFlags();
    // Sort indexes are rewritten before every sort without repainting anything.
    void SetSortIndexes();
    // Moves the rows into `order` (new position i takes the row at order[i]); selection and current
    // row move with their rows.
    void Reorder(const std::vector<int>& order);

    int InsertColumn(int index, CListColumns::Column column);
    void RemoveAllColumns();
    void SetHeaderState(int column, std::uint32_t state);
    void SetSortArrow(int column, std::uint32_t arrow);
    void ToggleGreyed(int column);

    // Appended rows are announced to the view as one range once control returns to the event loop,
    // or before anything else moves rows: a fill of a hundred thousand rows then costs the view one
    // announcement per page, not one per row. Until then rowCount() leaves them out; whoever
    // addresses such a row through a model index announces them first.
    void AnnounceRows();

private:
    void RowChanged(int row);
    // Cell and flag changes are announced as one range, once control returns to the event loop (or
    // before the rows move): a fill of many thousand cells then costs the view one repaint, not one
    // notification per cell. Rows the view has not been told of yet need no announcement.
    void MarkChanged(int firstRow, int lastRow);
    void AnnounceChanges();
    // Everything waiting: the appended rows, then the changed range.
    void AnnounceAll();
    void ScheduleAnnouncement();

    CListRows m_rows;
    CListColumns m_columns;
    int m_announcedRows = 0;
    bool m_announcementScheduled = false;
    bool m_changesPending = false;
    int m_firstChangedRow = 0;
    int m_lastChangedRow = 0;
};
