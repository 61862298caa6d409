/*
 * A Qt table view over a CListModel, with its own header, item delegate and painted scroll bars
 * standing in for the built-in ones. Rows are addressed by position and columns by index, or by a
 * column id that the model's columns translate to an index. Each row's state is a set of flag bits
 * in its item data (changed, delete mark, highlights, password shown), and every change to them
 * goes through SetRowFlags. A header click either sorts through CListRowSorter and the model's
 * Reorder, or, with Ctrl and Shift held, shows the column ids. The painted bars live in the list's
 * parent: they are made at construction and moved again on a parent change, placed on every
 * resize, move and show, and their thumbs follow the hidden built-in bars.
 */
#include "CMyListCtrl.h"

#include "CListItemDelegate.h"
#include "CListModel.h"
#include "CMyHeaderCtrl.h"
#include "CSkinHorizontalScrollbar.h"
#include "CSkinVerticleScrollbar.h"
#include "IMessageBox.h"
#include "ListColours.h"
#include "ListGeometry.h"
#include "ListRowFlags.h"
#include "QtColor.h"

#include <algorithm>
#include <optional>

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

// The model, header and delegate are made as children of the list, so Qt deletes them along with
// it.
CMyListCtrl::CMyListCtrl(QWidget* parent)
    : QTableView(parent), m_model(new CListModel(this)), m_header(new CMyHeaderCtrl(this)),
      m_delegate(new CListItemDelegate(this)) {
    setModel(m_model);
    m_header->SetOwner(this);
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    // The vertical header stays hidden but still sets the row height: every section is fixed, and
    // the minimum of 1 lets the height from UpdateRowHeight hold even when it is below the
    // header's default minimum.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No trigger opens Qt's own cell editors; the editors for columns are kept in m_editors
    // instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false); // the list sorts its own rows: views address rows by position
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    // The painted bars replace the list's own; the hidden ones still keep range and position.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Horizontal scrolling moves by pixels, while vertical scrolling steps whole rows, so the
    // vertical bar's value counts rows.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Base, plat::ToQColor(kListBackground));
    viewport()->setPalette(background);
    viewport()->setAutoFillBackground(true);
    // This is run again on every font change, in changeEvent.
    UpdateRowHeight();

    // The header passes along the modifiers it recorded with the click, which is what lets
    // Ctrl+Shift+click show the column info instead of sorting.
    connect(m_header, &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column, m_header->LastClickModifiers()); });
    // The built-in bars are hidden but keep scrolling, so any change to their value or range must
    // repaint the painted thumbs.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &CMyListCtrl::UpdateSkinThumbs);
        connect(bar, &QScrollBar::rangeChanged, this, &CMyListCtrl::UpdateSkinThumbs);
    }
    // At construction the parent may still be null; the bars are then made without one, kept
    // hidden, and moved on the first ParentChange.
    CreateSkinScrollBars();
}

CMyListCtrl::~CMyListCtrl() {
    // The bars live in the parent, not in the list: they go with the list.
    delete m_verticalBar.data();
    delete m_horizontalBar.data();
}

// --- set-up ----------------------------------------------------------------------------------------

void CMyListCtrl::Reset(const ListPopupSettings& popup) {
    // After this the list is empty: the lock test and the editors are gone, and every column
    // counts as configurable again.
    m_popup = popup;
    m_cellLocked = nullptr;
    m_editors.clear();
    m_configurableColumns = 0xFFFFFFFFu;
    m_model->DeleteAllRows();
    m_model->RemoveAllColumns();
}

// A negative column.width means the column takes defaultWidth. The return is -1 when the model
// refuses the insert.
int CMyListCtrl::InsertColumnWithId(int index, const ListColumnDescription& column, int defaultWidth,
                                    int columnId) {
    CListColumns::Column added;
    added.caption = column.text;
    added.align = column.align;
    added.defaultWidth = defaultWidth;
    added.columnId = columnId;
    const int inserted = m_model->InsertColumn(index, std::move(added));
    if (inserted < 0)
        return -1;
    m_header->resizeSection(inserted, column.width < 0 ? defaultWidth : column.width);
    // The configurable mask is by position, so an insert shifts which columns it covers; the
    // resize modes are reapplied to every column.
    ApplyColumnResizeModes();
    return inserted;
}

int CMyListCtrl::GetColumnIndexById(int columnId) const {
    return m_model->Columns().IndexOfId(columnId);
}

int CMyListCtrl::GetColumnIdAt(int index) const {
    return m_model->Columns().IdAt(index);
}

std::string CMyListCtrl::GetItemTextById(int row, int columnId) const {
    return GetItemText(row, GetColumnIndexById(columnId));
}

bool CMyListCtrl::SetItemTextById(int row, int columnId, std::string_view text) {
    return SetItemText(row, GetColumnIndexById(columnId), text);
}

// With ids shown, the header texts come from this callback, so the header is repainted.
void CMyListCtrl::SetColumnNameCallback(ColumnNameCallback callback) {
    m_columnName = std::move(callback);
    m_header->viewport()->update();
}

void CMyListCtrl::SetShowColumnIds(bool show) {
    m_showColumnIds = show;
    m_header->viewport()->update();
}

void CMyListCtrl::SetConfigurableColumns(std::uint32_t mask) {
    m_configurableColumns = mask;
    ApplyColumnResizeModes();
}

bool CMyListCtrl::IsColumnConfigurable(int column) const {
    // The mask covers the first 32 columns; any column beyond stays free.
    if (column < 0)
        return false;
    // For example, with mask 0b101, column 1 is Fixed, column 2 is Interactive, and column 40 is
    // always Interactive.
    return column >= 32 || (m_configurableColumns & (1u << column)) != 0;
}

void CMyListCtrl::ApplyColumnResizeModes() {
    for (int column = 0; column < GetColumnCount(); ++column)
        m_header->setSectionResizeMode(column, IsColumnConfigurable(column) ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
}

// --- rows ------------------------------------------------------------------------------------------

int CMyListCtrl::GetItemCount() const {
    return m_model->Rows().RowCount();
}

// The text goes into column 0 of the row the model reports as inserted, which is also the value
// returned.
int CMyListCtrl::InsertItem(int row, std::string_view text) {
    if (row < 0)
        return -1;
    const int inserted = m_model->InsertRow(row);
    m_model->SetText(inserted, 0, text);
    return inserted;
}

bool CMyListCtrl::DeleteItem(int row) {
    return m_model->DeleteRow(row);
}

void CMyListCtrl::DeleteAllItems() {
    m_model->DeleteAllRows();
}

std::string CMyListCtrl::GetItemText(int row, int column) const {
    return std::string(CellText(row, column));
}

std::string_view CMyListCtrl::CellText(int row, int column) const {
    return m_model->Rows().Text(row, column);
}

bool CMyListCtrl::SetItemText(int row, int column, std::string_view text) {
    return m_model->SetText(row, column, text);
}

std::uint32_t CMyListCtrl::GetItemData(int row) const {
    return m_model->Rows().ItemData(row);
}

// --- row flags -------------------------------------------------------------------------------------

bool CMyListCtrl::SetRowFlags(int row, std::uint32_t newItemData) {
    return m_model->SetRowFlags(row, newItemData);
}

// Each of these setters ORs one flag into the row's item data and keeps the others. None clears a
// single flag; ClearAllRowFlags resets the flags of all rows.
void CMyListCtrl::SetRowChanged(int row) {
    SetRowFlags(row, GetItemData(row) | ROWFLAG_CHANGED);
}

void CMyListCtrl::SetRowHighlightDark(int row) {
    SetRowFlags(row, GetItemData(row) | ROWFLAG_DARK);
}

void CMyListCtrl::SetRowHighlightGreen(int row) {
    SetRowFlags(row, GetItemData(row) | ROWFLAG_GREEN);
}

void CMyListCtrl::SetRowHighlightAmber(int row) {
    SetRowFlags(row, GetItemData(row) | ROWFLAG_AMBER);
}

void CMyListCtrl::SetRowHighlightRed(int row) {
    SetRowFlags(row, GetItemData(row) | ROWFLAG_RED);
}

void CMyListCtrl::ClearAllRowFlags() {
    m_model->ClearAllRowFlags();
}

int CMyListCtrl::GetChangedRowCount() const {
    return m_model->Rows().ChangedRowCount();
}

int CMyListCtrl::GetMarkedRowCount() const {
    return m_model->Rows().MarkedRowCount();
}

// --- columns ---------------------------------------------------------------------------------------

int CMyListCtrl::GetColumnCount() const {
    return m_model->Columns().Count();
}

int CMyListCtrl::GetColumnWidth(int column) const {
    // A column that does not exist reports a width of 0.
    return m_model->Columns().IsColumn(column) ? m_header->sectionSize(column) : 0;
}

void CMyListCtrl::SetColumnWidth(int column, int width) {
    // A negative width is stored as 0, and a column that does not exist is ignored.
    if (m_model->Columns().IsColumn(column))
        m_header->resizeSection(column, std::max(0, width));
}

int CMyListCtrl::GetDefaultColumnWidth(int column) const {
    return m_model->Columns().DefaultWidthAt(column);
}

std::string CMyListCtrl::GetColumnCaption(int column) const {
    return m_model->Columns().IsColumn(column) ? m_model->Columns().At(column).caption : std::string();
}

ColumnAlign CMyListCtrl::GetColumnAlign(int column) const {
    return m_model->Columns().IsColumn(column) ? m_model->Columns().At(column).align : ColumnAlign::Left;
}

std::uint32_t CMyListCtrl::GetHeaderItemState(int column) const {
    return m_model->Columns().HeaderState(column);
}

bool CMyListCtrl::IsColumnGreyed(int column) const {
    return m_model->Columns().IsGreyed(column);
}

void CMyListCtrl::ToggleColumnGreyed(int column) {
    if (!m_model->Columns().IsColumn(column))
        return;
    m_model->ToggleGreyed(column);
    RepaintHeaderAndRows();
}

std::string CMyListCtrl::GetHeaderText(int column) const {
    // With ids shown, the header text is built from the position, the id and the name callback
    // rather than from the caption.
    if (m_showColumnIds)
        return ColumnIdCaption(column, GetColumnIdAt(column), m_columnName);
    return GetColumnCaption(column);
}

void CMyListCtrl::RepaintHeaderAndRows() {
    m_header->viewport()->update();
    viewport()->update();
}

// --- selection -------------------------------------------------------------------------------------

int CMyListCtrl::GetSelectedCount() const {
    return static_cast<int>(GetSelectedRows().size());
}

// Selection ranges may overlap, so the rows are sorted and duplicates dropped. For example, ranges
// over rows 2–4 and 3–5 give 2, 3, 4, 5.
std::vector<int> CMyListCtrl::GetSelectedRows() const {
    std::vector<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool CMyListCtrl::IsRowSelected(int row) const {
    return m_model->Rows().IsRow(row) && selectionModel()->isRowSelected(row, QModelIndex());
}

void CMyListCtrl::SetRowSelected(int row, bool selected) {
    // A selection needs a model index, so a list with no columns ignores this.
    if (!m_model->Rows().IsRow(row) || GetColumnCount() == 0)
        return;
    selectionModel()->select(m_model->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void CMyListCtrl::SelectAllRows() {
    selectAll();
}

void CMyListCtrl::DeselectAll() {
    selectionModel()->clearSelection();
}

void CMyListCtrl::EnsureRowVisible(int row) {
    // The row is scrolled to in the leftmost visible column, so the horizontal position stays as
    // it is; when columnAt gives -1, column 0 is used.
    if (m_model->Rows().IsRow(row) && GetColumnCount() > 0)
        scrollTo(m_model->index(row, std::max(0, columnAt(0))), QAbstractItemView::EnsureVisible);
}

// --- geometry --------------------------------------------------------------------------------------

bool CMyListCtrl::GetCellRect(int row, int column, QRect& rect) const {
    // When this returns false, rect is left untouched.
    if (!m_model->Rows().IsRow(row) || !m_model->Columns().IsColumn(column))
        return false;
    rect = visualRect(m_model->index(row, column));
    return true;
}

bool CMyListCtrl::EnsureColumnVisible(int column, bool acceptPartial) {
    if (!m_model->Columns().IsColumn(column))
        return false;
    // ColumnScrollPosition gives no value when the column needs no scrolling. The return is true
    // for any existing column, whether or not it scrolled.
    const std::optional<int> position =
        ColumnScrollPosition(m_header->sectionPosition(column), m_header->sectionSize(column),
                             horizontalScrollBar()->value(), viewport()->width(), acceptPartial);
    if (position)
        horizontalScrollBar()->setValue(*position);
    return true;
}

CSkinScrollBar* CMyListCtrl::GetSkinScrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? m_verticalBar.data() : m_horizontalBar.data();
}

// This also runs on ParentChange. Each bar is made only once and then moved to the new parent, and
// it is visible only when there is a parent and the list itself is not hidden.
void CMyListCtrl::CreateSkinScrollBars() {
    // The bars are the list's neighbours in its parent, so that they can lie outside its rectangle.
    QWidget* parent = parentWidget();
    if (!m_verticalBar)
        m_verticalBar = new CSkinVerticleScrollbar(parent);
    if (!m_horizontalBar)
        m_horizontalBar = new CSkinHorizontalScrollbar(parent);
    for (CSkinScrollBar* bar : {m_verticalBar.data(), m_horizontalBar.data()}) {
        if (bar->parentWidget() != parent)
            bar->setParent(parent);
        bar->SetOwner(this);
        bar->setVisible(parent != nullptr && !isHidden());
    }
    PositionSkinScrollBars();
}

void CMyListCtrl::PositionSkinScrollBars() {
    // geometry() is in the parent's coordinates, the same ones the bars use, since they share that
    // parent.
    if (m_verticalBar)
        m_verticalBar->setGeometry(VerticalSkinBarRect(geometry()));
    if (m_horizontalBar)
        m_horizontalBar->setGeometry(HorizontalSkinBarRect(geometry()));
    UpdateSkinThumbs();
}

void CMyListCtrl::UpdateSkinThumbs() {
    if (m_verticalBar)
        m_verticalBar->UpdateThumb();
    if (m_horizontalBar)
        m_horizontalBar->UpdateThumb();
}

int CMyListCtrl::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void CMyListCtrl::UpdateRowHeight() {
    // A row holds one line of the list's font with a little air, as the report lists show it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

// --- sorting ---------------------------------------------------------------------------------------

void CMyListCtrl::OnColumnClick(int column, Qt::KeyboardModifiers modifiers) {
    // Only Ctrl and Shift together show the column info; Ctrl alone or Shift alone still sorts.
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    if ((modifiers & both) == both) {
        ShowColumnInfo();
        return;
    }
    if (m_sortingEnabled && m_model->Columns().IsColumn(column))
        SortBy(column);
}

void CMyListCtrl::SortBy(int column) {
    // The old arrow must be cleared before m_sortColumn is overwritten. Clicking the same column
    // again flips the direction, and a new column starts ascending: clicking column 2 sorts up,
    // clicking it again sorts down, then clicking column 3 sorts up.
    m_model->SetSortArrow(m_sortColumn, HEADER_ARROW_NONE);
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    m_model->SetSortIndexes();
    m_model->Reorder(m_sorter.SortedOrder(m_model->Rows(), column, m_sortAscending));
    m_model->SetSortArrow(column, m_sortAscending ? HEADER_ARROW_ASCENDING : HEADER_ARROW_DESCENDING);
}

void CMyListCtrl::ShowColumnInfo() {
    // The ids are listed in column order. Answering Yes copies the same lines to the clipboard.
    std::vector<int> ids;
    for (int column = 0; column < GetColumnCount(); ++column)
        ids.push_back(GetColumnIdAt(column));
    const std::string lines = ColumnInfoLines(ids, m_columnName);
    const plat::MessageAnswer answer =
        plat::ShowMessage(this, ColumnInfoQuestion(lines), std::string(), plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question, 1);
    if (answer == plat::MessageAnswer::Yes)
        QGuiApplication::clipboard()->setText(QString::fromStdString(lines));
}

// --- editors ---------------------------------------------------------------------------------------

void CMyListCtrl::SetColumnEditors(std::vector<ColumnEditor> editors) {
    m_editors = std::move(editors);
    viewport()->update();
}

// This only replaces an editor that already exists and never grows the list, so SetColumnEditors
// must come first.
void CMyListCtrl::SetColumnEditor(int column, ColumnEditor editor) {
    if (column < 0 || static_cast<std::size_t>(column) >= m_editors.size())
        return;
    m_editors[static_cast<std::size_t>(column)] = std::move(editor);
    viewport()->update();
}

const ColumnEditor* CMyListCtrl::GetColumnEditor(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= m_editors.size())
        return nullptr;
    return &m_editors[static_cast<std::size_t>(column)];
}

bool CMyListCtrl::IsCellLocked(int row, int column) {
    // Without a lock callback, no cell is locked.
    return m_cellLocked && m_cellLocked(*this, row, column);
}

bool CMyListCtrl::IsMaskedPasswordCell(int row, int column) const {
    const ColumnEditor* editor = GetColumnEditor(column);
    // A password column's cell is masked unless its row carries ROWFLAG_SHOW_PASSWORD.
    return editor && editor->kind == EDITOR_PASSWORD && (GetItemData(row) & ROWFLAG_SHOW_PASSWORD) == 0;
}

// --- delete marks ----------------------------------------------------------------------------------

void CMyListCtrl::SetDeleteMarkNotify(int commandId, CommandHandler handler) {
    // When the command id is 0 or the handler is empty, marking sends no notification.
    m_deleteMarkCommand = commandId;
    m_deleteMarkHandler = std::move(handler);
}

void CMyListCtrl::ToggleDeleteMarks() {
    // XOR flips each selected row on its own, so in a mixed selection the marked rows lose the
    // mark and the others gain it. The row and its data from before the flip are stored first, and
    // the handler is called once per row.
    for (int row : GetSelectedRows()) {
        m_deleteMarkRow = row;
        m_deleteMarkPreviousData = GetItemData(row);
        SetRowFlags(row, m_deleteMarkPreviousData ^ ROWFLAG_DELETE);
        if (m_deleteMarkCommand != 0 && m_deleteMarkHandler)
            m_deleteMarkHandler(m_deleteMarkCommand);
    }
}

// --- events ----------------------------------------------------------------------------------------

void CMyListCtrl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+A, a plain Escape and a plain Delete end here and are not passed to the table. Delete
    // is consumed even when marking is off or nothing is selected.
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAllRows();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        DeselectAll();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (m_popup.markEnabled && GetSelectedCount() > 0)
            ToggleDeleteMarks();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CMyListCtrl::resizeEvent(QResizeEvent* event) {
    // The bars are placed from the list's geometry, so they move whenever it resizes or moves.
    QTableView::resizeEvent(event);
    PositionSkinScrollBars();
}

void CMyListCtrl::moveEvent(QMoveEvent* event) {
    QTableView::moveEvent(event);
    PositionSkinScrollBars();
}

void CMyListCtrl::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Only bars that have a parent are shown; without one they stay hidden.
    for (CSkinScrollBar* bar : {m_verticalBar.data(), m_horizontalBar.data()})
        if (bar && bar->parentWidget())
            bar->show();
    PositionSkinScrollBars();
}

void CMyListCtrl::hideEvent(QHideEvent* event) {
    QTableView::hideEvent(event);
    if (!isHidden())
        return; // the window around the list went, not the list: the bars go with the window
    for (CSkinScrollBar* bar : {m_verticalBar.data(), m_horizontalBar.data()})
        if (bar)
            bar->hide();
}

void CMyListCtrl::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

bool CMyListCtrl::event(QEvent* event) {
    // The base handling runs first. On a parent change the bars follow the list into its new
    // parent.
    const bool handled = QTableView::event(event);
    if (event->type() == QEvent::ParentChange)
        CreateSkinScrollBars();
    return handled;
}
