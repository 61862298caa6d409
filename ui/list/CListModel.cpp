/*
 * Table model over CListRows and CListColumns. Cell and flag changes, and rows appended at the
 * end, are not told to the view at once. They are gathered and sent from one queued call, and
 * m_announcedRows is the row count the view has been told, which can lag behind the stored rows.
 * Every change that moves rows or columns first calls AnnounceAll, so that the view's counts match
 * the storage before Qt's begin/end notifications are issued.
 */
#include "ui/list/CListModel.h"

#include "ui/list/ColumnAlignQt.h"
#include "ui/list/ListRowFlags.h"

#include <algorithm>

CListModel::CListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CListModel::rowCount(const QModelIndex& parent) const {
    // The announced count, not the stored one: appended rows stay hidden from the view until
    // AnnounceRows.
    return parent.isValid() ? 0 : m_announcedRows;
}

int CListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns.Count();
}

QVariant CListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string_view text = m_rows.Text(index.row(), index.column());
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQtAlignment(m_columns.At(index.column()).align) | Qt::AlignVCenter);
    return {};
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !m_columns.IsColumn(section))
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_columns.At(section).caption);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQtAlignment(m_columns.At(section).align) | Qt::AlignVCenter);
    return {};
}

void CListModel::RowChanged(int row) {
    MarkChanged(row, row);
}

void CListModel::MarkChanged(int firstRow, int lastRow) {
    // Changes in rows the view has not been told of are dropped. With 100 rows announced, a change
    // to 98..150 keeps 98..99, and one to 120..130 keeps nothing.
    lastRow = std::min(lastRow, m_announcedRows - 1);
    if (firstRow > lastRow)
        return;
    // Pending ranges merge into one span: row 5 then row 20 gives 5..20, including the unchanged
    // rows between.
    if (m_changesPending) {
        m_firstChangedRow = std::min(m_firstChangedRow, firstRow);
        m_lastChangedRow = std::max(m_lastChangedRow, lastRow);
        return;
    }
    m_changesPending = true;
    m_firstChangedRow = firstRow;
    m_lastChangedRow = lastRow;
    ScheduleAnnouncement();
}

void CListModel::ScheduleAnnouncement() {
    // At most one queued call is waiting at a time; later requests ride on it.
    if (m_announcementScheduled)
        return;
    m_announcementScheduled = true;
    // The queued call runs after the current code has returned to the event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared first so that changes marked afterwards schedule a new call.
            m_announcementScheduled = false;
            AnnounceAll();
        },
        Qt::QueuedConnection);
}

void CListModel::AnnounceAll() {
    // Rows come first, so the change range is clamped against the count the view now has.
    AnnounceRows();
    AnnounceChanges();
}

void CListModel::AnnounceRows() {
    const int count = m_rows.RowCount();
    if (m_announcedRows >= count)
        return;
    // One insert for all the waiting rows: with 100 announced and 350 stored, rows 100..349.
    beginInsertRows(QModelIndex(), m_announcedRows, count - 1);
    m_announcedRows = count;
    endInsertRows();
}

void CListModel::AnnounceChanges() {
    if (!m_changesPending)
        return;
    m_changesPending = false;
    // Clamped again because rows may have been deleted since the range was marked.
    const int lastRow = std::min(m_lastChangedRow, m_announcedRows - 1);
    // With no columns there is no valid index to send.
    if (m_firstChangedRow <= lastRow && m_columns.Count() > 0)
        Q_EMIT dataChanged(index(m_firstChangedRow, 0), index(lastRow, m_columns.Count() - 1));
}

int CListModel::InsertRow(int row) {
    row = std::clamp(row, 0, m_rows.RowCount());
    // Appending only stores the row and schedules; the view learns of it with the others.
    if (row == m_rows.RowCount()) {
        m_rows.InsertRow(row);
        ScheduleAnnouncement();
        return row;
    }
    // Rows inserted earlier in the middle must be announced first, or the row numbers given to
    // beginInsertRows would not match what the view holds.
    AnnounceAll(); // the rows after the insert move
    beginInsertRows(QModelIndex(), row, row);
    m_rows.InsertRow(row);
    ++m_announcedRows;
    endInsertRows();
    return row;
}

bool CListModel::DeleteRow(int row) {
    if (!m_rows.IsRow(row))
        return false;
    // After AnnounceAll every stored row is announced, so the announced count can be lowered by
    // one safely.
    AnnounceAll();
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.DeleteRow(row);
    --m_announcedRows;
    endRemoveRows();
    return true;
}

void CListModel::DeleteAllRows() {
    // The reset repaints everything, so any pending range is dropped; a queued call already
    // waiting then finds nothing to do.
    m_changesPending = false;
    beginResetModel();
    m_rows.DeleteAllRows();
    m_announcedRows = 0;
    endResetModel();
}

bool CListModel::SetText(int row, int column, std::string_view text) {
    if (!m_columns.IsColumn(column))
        return false;
    bool changed = false;
    if (!m_rows.SetText(row, column, text, &changed))
        return false;
    // Only a real change of text is marked, so rewriting the same text repaints nothing.
    if (changed)
        MarkChanged(row, row);
    return true;
}

bool CListModel::SetRowFlags(int row, std::uint32_t itemData) {
    if (!m_rows.IsRow(row))
        return false;
    const std::uint32_t previous = m_rows.ItemData(row);
    m_rows.SetRowFlags(row, itemData);
    // The sort index alone changes nothing on screen.
    if ((previous ^ itemData) & ROWFLAG_ALL_FLAGS)
        RowChanged(row);
    return true;
}

void CListModel::ClearAllRowFlags() {
    m_rows.ClearAllRowFlags();
    // With no rows the range is 0..-1, and MarkChanged ignores it.
    MarkChanged(0, m_rows.RowCount() - 1);
}

void CListModel::SetSortIndexes() {
    m_rows.NumberRows();
}

void CListModel::Reorder(const std::vector<int>& order) {
    // An order of the wrong length is ignored without notice.
    if (order.size() != static_cast<std::size_t>(m_rows.RowCount()))
        return;
    AnnounceAll();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    if (!before.isEmpty()) {
        // newPosition is the inverse of order. For order {2,0,1} it becomes {1,2,0}, so a
        // persistent index on row 0 moves to row 1.
        std::vector<int> newPosition(order.size());
        for (std::size_t position = 0; position < order.size(); ++position)
            newPosition[static_cast<std::size_t>(order[position])] = static_cast<int>(position);
        after.reserve(before.size());
        for (const QModelIndex& old : before)
            after.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
    }
    // Storage is reordered between layoutAboutToBeChanged and layoutChanged, as the view expects.
    m_rows.Reorder(order);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CListModel::InsertColumn(int index, CListColumns::Column column) {
    if (index < 0)
        return -1;
    // Clamped here as CListColumns::Insert does, so beginInsertColumns receives the index the
    // column really takes.
    index = std::min(index, m_columns.Count());
    AnnounceAll();
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.Insert(index, std::move(column));
    m_rows.InsertColumn(index);
    endInsertColumns();
    return index;
}

void CListModel::RemoveAllColumns() {
    m_changesPending = false;
    beginResetModel();
    m_columns.Clear();
    m_rows.RemoveAllColumns();
    // Rows are kept, and the reset tells the view of all of them, including appends still waiting.
    m_announcedRows = m_rows.RowCount();
    endResetModel();
}

void CListModel::SetHeaderState(int column, std::uint32_t state) {
    // An unchanged state emits no headerDataChanged.
    if (!m_columns.IsColumn(column) || m_columns.HeaderState(column) == state)
        return;
    m_columns.SetHeaderState(column, state);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void CListModel::SetSortArrow(int column, std::uint32_t arrow) {
    SetHeaderState(column,
                   (m_columns.HeaderState(column) & ~HEADER_ARROW_MASK) | (arrow & HEADER_ARROW_MASK));
}

void CListModel::ToggleGreyed(int column) {
    SetHeaderState(column, m_columns.HeaderState(column) ^ HEADER_GREYED);
}
