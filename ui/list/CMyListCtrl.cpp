/*
 * Shows a table of text rows as a QTableView over a CListModel, with a self-painted CMyHeaderCtrl
 * header, painted scroll bars that live beside it in its parent, sorting, row flags, in-place
 * editing, a right-click menu, and reports. Callers change rows, texts, flags and columns through
 * this class, which forwards each change to the model; the Qt selection model holds the selection.
 * Editing keeps one CCellEditBox at a time, tracked by m_editBox, m_editRow, m_editColumn and
 * m_editMasked, and EndEdit must run before the row under an open box is removed or moved. Model
 * signals and font, style and direction changes mark a full layout as owed, while rows appended
 * below the visible rows let doItemsLayout skip that work.
 */
#include "ui/list/CMyListCtrl.h"

#include "platform/qt/IMenuChooser.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/QtColor.h"
#include "ui/list/CCellEditBox.h"
#include "ui/list/CListItemDelegate.h"
#include "ui/list/CListModel.h"
#include "ui/list/CListReport.h"
#include "ui/list/CMyHeaderCtrl.h"
#include "ui/list/ChoiceMenu.h"
#include "ui/list/ColumnAlignQt.h"
#include "ui/list/ColumnLayoutText.h"
#include "ui/list/HeaderGeometry.h"
#include "ui/list/ListCellText.h"
#include "ui/list/ListColours.h"
#include "ui/list/ListGeometry.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListRowFlags.h"
#include "ui/scrollbars/CSkinHorizontalScrollbar.h"
#include "ui/scrollbars/CSkinVerticleScrollbar.h"

#include <algorithm>
#include <optional>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

CMyListCtrl::CMyListCtrl(QWidget* parent)
    : QTableView(parent), m_model(new CListModel(this)), m_header(new CMyHeaderCtrl(this)),
      m_delegate(new CListItemDelegate(this)) {
    setModel(m_model);
    m_header->SetOwner(this);
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    // The hidden vertical header still holds the row height: with Fixed mode every row takes the
    // default size that UpdateRowHeight sets.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt's own editors never open; editing runs through the mouse handlers below and CCellEditBox.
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
    // Horizontal scrolling counts pixels, so EnsureColumnVisible can set the bar from section
    // positions; vertical scrolling counts rows, which doItemsLayout relies on when it compares
    // the bar's value.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    // The viewport fills its whole area with kListBackground, including the space below the last
    // row.
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Base, plat::ToQColor(kListBackground));
    viewport()->setPalette(background);
    viewport()->setAutoFillBackground(true);
    // The row height is set from the font before any row exists.
    UpdateRowHeight();

    // sectionClicked carries only the column; the modifiers come from the header, which records
    // them when the left button is released.
    connect(m_header, &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column, m_header->LastClickModifiers()); });
    // Each of these changes can move rows or columns that are already on screen, so the next
    // layout must be a full one rather than the shortcut in doItemsLayout.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &CMyListCtrl::OweFullLayout);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &CMyListCtrl::OweFullLayout);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &CMyListCtrl::OweFullLayout);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &CMyListCtrl::OweFullLayout);
    connect(m_model, &QAbstractItemModel::columnsMoved, this, &CMyListCtrl::OweFullLayout);
    // The hidden Qt bars still keep range and position; every change in either one redraws the
    // painted thumbs.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &CMyListCtrl::UpdateSkinThumbs);
        connect(bar, &QScrollBar::rangeChanged, this, &CMyListCtrl::UpdateSkinThumbs);
    }
    // The bars go into whatever parent the list has now; event() builds them again into a new
    // parent on ParentChange.
    CreateSkinScrollBars();
}

CMyListCtrl::~CMyListCtrl() {
    EndEdit(EditEnd::Escape); // nothing is announced from a list that is going away
    // The bars live in the parent, not in the list: they go with the list.
    delete m_verticalBar.data();
    delete m_horizontalBar.data();
}

// --- set-up ----------------------------------------------------------------------------------------

void CMyListCtrl::Reset(const ListPopupSettings& popup) {
    EndEdit(EditEnd::Escape); // the rows it belongs to are going
    m_popup = popup;
    // Without a lock callback no cell counts as locked.
    m_cellLocked = nullptr;
    m_editors.clear();
    // All 32 bits set: every column starts configurable.
    m_configurableColumns = 0xFFFFFFFFu;
    m_model->DeleteAllRows();
    m_model->RemoveAllColumns();
}

// The model decides the final index; a negative result means no column was added. The section
// takes the description's width, or the default when that width is negative: width -1 with default
// 80 gives a section of 80. Resize modes are applied again because the mask goes by position and
// later columns have just shifted.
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

// The header is repainted because captions use this callback while column ids are shown (see
// GetHeaderText).
void CMyListCtrl::SetColumnNameCallback(ColumnNameCallback callback) {
    m_columnName = std::move(callback);
    m_header->viewport()->update();
}

void CMyListCtrl::SetShowColumnIds(bool show) {
    m_showColumnIds = show;
    m_header->viewport()->update();
}

// Bit n of the mask stands for column n.
void CMyListCtrl::SetConfigurableColumns(std::uint32_t mask) {
    m_configurableColumns = mask;
    ApplyColumnResizeModes();
}

// Example: mask 0b101 makes columns 0 and 2 configurable, column 1 fixed, and column 40 free.
bool CMyListCtrl::IsColumnConfigurable(int column) const {
    // The mask covers the first 32 columns; any column beyond stays free.
    if (column < 0)
        return false;
    return column >= 32 || (m_configurableColumns & (1u << column)) != 0;
}

// Interactive lets the operator drag a configurable column's width; Fixed prevents that for the
// others.
void CMyListCtrl::ApplyColumnResizeModes() {
    for (int column = 0; column < GetColumnCount(); ++column)
        m_header->setSectionResizeMode(column, IsColumnConfigurable(column) ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
}

// --- rows ------------------------------------------------------------------------------------------

int CMyListCtrl::GetItemCount() const {
    return m_model->Rows().RowCount();
}

// Negative positions are refused, and the text goes into column 0. An open edit box follows its
// row: while editing row 5, inserting at 3 moves the edit row to 6.
int CMyListCtrl::InsertItem(int row, std::string_view text) {
    if (row < 0)
        return -1;
    const int inserted = m_model->InsertRow(row);
    if (m_editBox && inserted <= m_editRow)
        ++m_editRow; // the edit box stays with its row
    m_model->SetText(inserted, 0, text);
    return inserted;
}

// Deleting the edited row closes the box without committing. EndEdit clears m_editBox, so the
// shift below never runs for that row; deleting a row above the box moves the edit row up by one.
bool CMyListCtrl::DeleteItem(int row) {
    if (m_editBox && row == m_editRow)
        EndEdit(EditEnd::Escape); // nowhere left to write the text
    if (m_editBox && row < m_editRow)
        --m_editRow;
    return m_model->DeleteRow(row);
}

void CMyListCtrl::DeleteAllItems() {
    EndEdit(EditEnd::Escape);
    m_model->DeleteAllRows();
}

// Returns an owned copy of the text that CellText reads from the model.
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

std::uint32_t CMyListCtrl::GetRowTag(int row) const {
    return m_model->Rows().Tag(row);
}

bool CMyListCtrl::SetRowTag(int row, std::uint32_t tag) {
    return m_model->SetRowTag(row, tag);
}

// --- row flags -------------------------------------------------------------------------------------

bool CMyListCtrl::SetRowFlags(int row, std::uint32_t newItemData) {
    return m_model->SetRowFlags(row, newItemData);
}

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

// Zero is returned for an index that is not a column; elsewhere a width of 0 is how a column is
// hidden.
int CMyListCtrl::GetColumnWidth(int column) const {
    return m_model->Columns().IsColumn(column) ? m_header->sectionSize(column) : 0;
}

// Negative widths are clamped to 0, which hides the column.
void CMyListCtrl::SetColumnWidth(int column, int width) {
    if (m_model->Columns().IsColumn(column))
        m_header->resizeSection(column, std::max(0, width));
}

int CMyListCtrl::GetDefaultColumnWidth(int column) const {
    return m_model->Columns().DefaultWidthAt(column);
}

// Returns the larger of two widths. The caption needs the header's text origin, the caption's
// advance in the header font, the one-pixel shadow and the narrow right inset. Each cell needs its
// advance in the list font plus the text inset and the narrow right inset. Example: with a caption
// 50 px wide and a 70 px cell, the cell wins when 70 + kTextInset exceeds origin + 50 + 1.
int CMyListCtrl::ColumnWidthForTexts(const std::string& caption,
                                     const std::vector<std::string>& cells) const {
    // The caption's black shadow lies a pixel right of it; a cell's text may use the narrow right margin.
    constexpr int kShadow = 1;
    const QFontMetrics headerMetrics(m_header->Font());
    int width = HeaderTextOrigin(QRect(), false).x() +
                headerMetrics.horizontalAdvance(QString::fromStdString(caption)) + kShadow +
                CListItemDelegate::kNarrowRightInset;
    for (const std::string& cell : cells)
        width = std::max(width, fontMetrics().horizontalAdvance(QString::fromStdString(cell)) +
                                    CListItemDelegate::kTextInset + CListItemDelegate::kNarrowRightInset);
    return width;
}

// Indexes outside the columns give an empty caption here and left alignment below.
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

// The model flips the greyed state, and both the header and the rows are repainted.
void CMyListCtrl::ToggleColumnGreyed(int column) {
    if (!m_model->Columns().IsColumn(column))
        return;
    m_model->ToggleGreyed(column);
    RepaintHeaderAndRows();
}

// While ids are shown, the caption is replaced by the id form built with the name callback.
std::string CMyListCtrl::GetHeaderText(int column) const {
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

// Selection ranges can share rows, so the rows are sorted and duplicates removed: ranges 2–4 and
// 3–5 give 2, 3, 4, 5 in ascending order.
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

// Rows outside the list are never reported as selected.
bool CMyListCtrl::IsRowSelected(int row) const {
    return m_model->Rows().IsRow(row) && selectionModel()->isRowSelected(row, QModelIndex());
}

// A row is selected through its column-0 index with the Rows flag, so a list with no columns
// cannot select. AnnounceRows runs before the index is built, as it does in EnsureRowVisible and
// GetCellRect.
void CMyListCtrl::SetRowSelected(int row, bool selected) {
    if (!m_model->Rows().IsRow(row) || GetColumnCount() == 0)
        return;
    m_model->AnnounceRows();
    selectionModel()->select(m_model->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void CMyListCtrl::SelectAllRows() {
    m_model->AnnounceRows();
    selectAll();
}

// Only the selection is cleared; the current index stays where it is.
void CMyListCtrl::DeselectAll() {
    selectionModel()->clearSelection();
}

// The index uses the leftmost visible column (0 when none lies at x 0), so scrolling to the row
// leaves the horizontal position alone.
void CMyListCtrl::EnsureRowVisible(int row) {
    if (!m_model->Rows().IsRow(row) || GetColumnCount() == 0)
        return;
    m_model->AnnounceRows();
    scrollTo(m_model->index(row, std::max(0, columnAt(0))), QAbstractItemView::EnsureVisible);
}

// --- geometry --------------------------------------------------------------------------------------

bool CMyListCtrl::GetCellRect(int row, int column, QRect& rect) const {
    if (!m_model->Rows().IsRow(row) || !m_model->Columns().IsColumn(column))
        return false;
    m_model->AnnounceRows();
    rect = visualRect(m_model->index(row, column));
    return true;
}

// ColumnScrollPosition compares the section's unscrolled position and size with the current pixel
// offset and viewport width, and returns a new offset or nothing. The result is true for any
// existing column, whether or not the list scrolled.
bool CMyListCtrl::EnsureColumnVisible(int column, bool acceptPartial) {
    if (!m_model->Columns().IsColumn(column))
        return false;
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

void CMyListCtrl::CreateSkinScrollBars() {
    // The bars are the list's neighbours in its parent, so that they can lie outside its rectangle.
    QWidget* parent = parentWidget();
    // Each bar is created only once and later moved into a new parent when needed. Without a
    // parent a bar is a top-level widget, so the visibility test keeps it hidden.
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

// The bars are siblings of the list, so its geometry() is in their parent's coordinates and places
// them directly.
void CMyListCtrl::PositionSkinScrollBars() {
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

// With every row fixed, the default section size is the height of every row.
int CMyListCtrl::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void CMyListCtrl::UpdateRowHeight() {
    // A row holds one line of the list's font with a little air, as the report lists show it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

// --- sorting ---------------------------------------------------------------------------------------

void CMyListCtrl::OnColumnClick(int column, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    if ((modifiers & both) == both) {
        ShowColumnInfo();
        return;
    }
    if (m_sortingEnabled && m_model->Columns().IsColumn(column))
        SortBy(column);
}

// The edit box is closed before rows move. The old column's arrow is cleared. Clicking the sorted
// column flips the direction, and a new column starts ascending: clicking column 2 while column 1
// is sorted gives ascending, and clicking 2 again gives descending. The sorter computes the new
// row order from the current rows, the model applies it, and the arrow is set last.
void CMyListCtrl::SortBy(int column) {
    EndEdit(EditEnd::ClickOutside);
    m_model->SetSortArrow(m_sortColumn, HEADER_ARROW_NONE);
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    m_model->SetSortIndexes();
    m_model->Reorder(m_sorter.SortedOrder(m_model->Rows(), column, m_sortAscending));
    m_model->SetSortArrow(column, m_sortAscending ? HEADER_ARROW_ASCENDING : HEADER_ARROW_DESCENDING);
}

// Lists every column's id. If the operator answers Yes, the same lines go to the clipboard.
void CMyListCtrl::ShowColumnInfo() {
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

// With no lock callback set, no cell is locked.
bool CMyListCtrl::IsCellLocked(int row, int column) {
    return m_cellLocked && m_cellLocked(*this, row, column);
}

// A cell is masked when its column has a password editor and the row lacks ROWFLAG_SHOW_PASSWORD.
bool CMyListCtrl::IsMaskedPasswordCell(int row, int column) const {
    const ColumnEditor* editor = GetColumnEditor(column);
    return editor && editor->kind == EDITOR_PASSWORD && (GetItemData(row) & ROWFLAG_SHOW_PASSWORD) == 0;
}

// --- delete marks ----------------------------------------------------------------------------------

void CMyListCtrl::SetDeleteMarkNotify(int commandId, CommandHandler handler) {
    m_deleteMarkCommand = commandId;
    m_deleteMarkHandler = std::move(handler);
}

// XOR toggles the delete flag, so a second press unmarks. For each selected row in ascending
// order, the row and its previous item data are stored before the handler runs. The handler gets
// the command only when both an id and a handler are set.
void CMyListCtrl::ToggleDeleteMarks() {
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
    // The menu key and Shift+F10 open the right-click menu at the current row, so that the keyboard
    // reaches its commands too.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        // The menu opens 4 px into the current row at its vertical middle, or at (4, 4) when there
        // is no current index.
        const QRect current = visualRect(currentIndex());
        ShowPopupMenu(current.isValid() ? QPoint(current.left() + 4, current.center().y()) : QPoint(4, 4));
        return;
    }
    QTableView::keyPressEvent(event);
}

// The bars are placed from the list's geometry, so every resize and move places them again.
void CMyListCtrl::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PositionSkinScrollBars();
}

void CMyListCtrl::moveEvent(QMoveEvent* event) {
    QTableView::moveEvent(event);
    PositionSkinScrollBars();
}

// Bars without a parent stay hidden, matching CreateSkinScrollBars.
void CMyListCtrl::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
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

// This runs inside QTableView::event, after event() has already marked a full layout as owed for
// the font change.
void CMyListCtrl::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

// ParentChange is handled after the base class, so parentWidget() already returns the new parent.
bool CMyListCtrl::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        OweFullLayout();
        break;
    default:
        break;
    }
    const bool handled = QTableView::event(event);
    if (event->type() == QEvent::ParentChange)
        CreateSkinScrollBars();
    return handled;
}

// Rows appended after the last visible row only set a flag. Example: rows 0–19 on screen, 50 rows,
// append 50–52: start 50 is past row 19 and end 52 is the last row, so no full layout is owed.
// When the rows do not fill the viewport, rowAt gives -1 and a full layout is owed.
void CMyListCtrl::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    const int lastRowOnScreen = rowAt(viewport()->height() - 1);
    const bool appendedUnseen =
        end == m_model->rowCount() - 1 && lastRowOnScreen >= 0 && lastRowOnScreen < start;
    if (appendedUnseen)
        m_unseenRowsAppended = true;
    else
        OweFullLayout();
}

// The full layout is marked before the base class reacts to the removal.
void CMyListCtrl::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    OweFullLayout();
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void CMyListCtrl::reset() {
    OweFullLayout();
    QTableView::reset();
}

// Both flags are cleared on every call. When only unseen rows were appended, refreshing the
// geometries updates the scroll range; if the vertical position stays the same, the visible rows
// are unchanged and the full layout is skipped. If the position moved, the full layout runs.
void CMyListCtrl::doItemsLayout() {
    const bool onlyUnseenRows = m_unseenRowsAppended && !m_fullLayoutOwed;
    m_unseenRowsAppended = false;
    m_fullLayoutOwed = false;
    if (onlyUnseenRows) {
        const int scrolled = verticalScrollBar()->value();
        updateGeometries();
        if (verticalScrollBar()->value() == scrolled)
            return;
    }
    QTableView::doItemsLayout();
}

// --- in-place editing ------------------------------------------------------------------------------

void CMyListCtrl::SetCellEditNotify(int commandId, CommandHandler handler) {
    m_cellEditCommand = commandId;
    m_cellEditHandler = std::move(handler);
}

// The edited cell is stored before the handler runs, and UndoCellEdit later restores into it.
void CMyListCtrl::NotifyCellEdited(int row, int column) {
    m_editedRow = row;
    m_editedColumn = column;
    if (m_cellEditCommand != 0 && m_cellEditHandler)
        m_cellEditHandler(m_cellEditCommand);
}

// Saves one cell's text and its row's item data, replacing whatever was saved before.
void CMyListCtrl::RememberForUndo(int row, int column) {
    m_undoItemData = GetItemData(row);
    m_undoText = GetItemText(row, column);
}

// Restores the saved text and the whole saved item data, or does nothing if the edited row no
// longer exists.
void CMyListCtrl::UndoCellEdit() {
    if (!m_model->Rows().IsRow(m_editedRow))
        return;
    SetItemText(m_editedRow, m_editedColumn, m_undoText);
    SetRowFlags(m_editedRow, m_undoItemData);
}

bool CMyListCtrl::IsEditing() const {
    return !m_editBox.isNull();
}

CCellEditBox* CMyListCtrl::GetEditBox() const {
    return m_editBox.data();
}

// Scrolls the edit row into view before moving focus back to the box.
void CMyListCtrl::FocusEditor() {
    if (!m_editBox)
        return;
    EnsureRowVisible(m_editRow);
    m_editBox->setFocus(Qt::OtherFocusReason);
}

void CMyListCtrl::OpenCellEditor(int row, int column) {
    OpenCellEditorAt(row, column, std::nullopt);
}

// Returns an empty rect when the cell does not exist. The left edge of column + 1 in the viewport
// is passed when that column exists, and CellEditRect builds the box's rectangle from it.
QRect CMyListCtrl::EditRectFor(int row, int column) const {
    QRect cell;
    if (!GetCellRect(row, column, cell))
        return {};
    std::optional<int> nextLeft;
    if (column + 1 < GetColumnCount())
        nextLeft = m_header->sectionViewportPosition(column + 1);
    return CellEditRect(cell, column, nextLeft);
}

void CMyListCtrl::OpenCellEditorAt(int row, int column, const std::optional<QPoint>& click) {
    // The open box is committed to its own cell before the new cell is taken.
    EndEdit(EditEnd::ClickOutside);
    // The target cell is recorded even when the checks below open nothing.
    m_editRow = row;
    m_editColumn = column;

    const ColumnEditor* editor = GetColumnEditor(column);
    if (!m_model->Rows().IsRow(row) || !m_model->Columns().IsColumn(column) || !editor ||
        editor->kind == EDITOR_NONE || IsCellLocked(row, column))
        return;
    // Copies: the owner's callbacks below may replace the editors.
    const ColumnEditor chosenEditor = *editor;
    m_editRect = EditRectFor(row, column);
    const int selected = GetSelectedCount();
    const ColumnEditorKind kind = chosenEditor.kind;

    // A box opens for a password editor when at most one row is selected, and for text-or-choice
    // when exactly one is. Example: with three rows selected, text-or-choice opens no box and goes
    // straight to the menu.
    if ((kind == EDITOR_PASSWORD || (kind == EDITOR_TEXT_OR_CHOICE && selected == 1)) && selected <= 1)
        CreateEditBox(row, column, chosenEditor, click);

    // The choice callback is called with choice -1 before the menu, and may change the item list
    // it is given.
    std::vector<std::string> items = chosenEditor.items;
    if (chosenEditor.choiceCallback)
        chosenEditor.choiceCallback(*this, row, column, items, -1);
    // Choice editors always offer a menu; text-or-choice does so with more than one item or
    // several selected rows. An empty list shows nothing.
    const bool offersMenu =
        kind == EDITOR_CHOICE || (kind == EDITOR_TEXT_OR_CHOICE && (items.size() > 1 || selected > 1));
    if (!offersMenu || items.empty())
        return;

    const std::string cellText = GetItemText(row, column);
    // For text-or-choice, the first entry is replaced by the cell's current text, or by a single
    // space when the cell is empty.
    if (kind == EDITOR_TEXT_OR_CHOICE)
        items[0] = cellText.empty() ? std::string(" ") : cellText;
    // The menu's chunk size follows the screen height, or 0 when no screen is found.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    plat::PopupMenu menu = BuildChoiceMenu(items, cellText, ChoiceMenuChunkSize(screenHeight));
    menu.SetName(GetColumnCaption(column));
    // The menu opens at the bottom-left corner of the edit rectangle, in global coordinates.
    const QPoint corner =
        viewport()->mapToGlobal(QPoint(m_editRect.left(), m_editRect.top() + m_editRect.height()));
    const unsigned chosen = plat::CurrentMenuChooser().Choose(this, menu, corner);
    if (chosen == 0 || chosen > items.size() || GetSelectedCount() == 0)
        return; // nothing chosen: an open edit box stays for typing
    // The menu numbers entries from 1: a result of 3 applies items[2].
    ApplyChoice(column, items, static_cast<int>(chosen) - 1, chosenEditor.choiceCallback);
    EndEdit(EditEnd::Escape);
}

// Visits the selected rows in ascending order. The text comes from the callback given the choice
// index, or from the chosen item, and is passed through StoredChoiceText. A row whose text would
// not change gets no flag and no notice; each changed row is marked edited and reported once.
void CMyListCtrl::ApplyChoice(int column, std::vector<std::string>& items, int choice,
                              const ColumnChoiceCallback& callback) {
    for (int row : GetSelectedRows()) {
        // A locked cell of another selected row keeps its text, as it would against a click of its own.
        if (!m_model->Rows().IsRow(row) || IsCellLocked(row, column))
            continue;
        RememberForUndo(row, column);
        std::string text =
            callback ? callback(*this, row, column, items, choice) : items[static_cast<std::size_t>(choice)];
        text = StoredChoiceText(std::move(text));
        if (text == m_undoText)
            continue;
        SetItemText(row, column, text);
        SetRowFlags(row, MarkEditedRow(GetItemData(row)));
        NotifyCellEdited(row, column);
    }
}

void CMyListCtrl::CreateEditBox(int row, int column, const ColumnEditor& editor,
                                const std::optional<QPoint>& click) {
    // The cell's text and row data are saved for undo before the box shows anything.
    RememberForUndo(row, column);
    m_editMasked = editor.kind == EDITOR_PASSWORD && (GetItemData(row) & ROWFLAG_SHOW_PASSWORD) == 0;
    // The box is a child of the viewport, so the edit rectangle in viewport coordinates places it
    // directly.
    auto* box = new CCellEditBox(viewport(), editor.numeric, editor.upperCase);
    box->setAccessibleName(QString::fromStdString(GetColumnCaption(column)));
    box->setAlignment(ToQtAlignment(GetColumnAlign(column)) | Qt::AlignVCenter);
    if (m_editMasked)
        box->setEchoMode(QLineEdit::Password);
    box->setFont(font());
    if (editor.maxLength > 0)
        box->setMaxLength(editor.maxLength);
    // A masked box opens empty rather than showing the stored password.
    box->setText(m_editMasked ? QString() : QString::fromStdString(m_undoText));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, plat::ToQColor(kEditBoxText));
    // The background colour depends on the row's flags and its index.
    palette.setColor(QPalette::Base, plat::ToQColor(EditBoxBackground(GetItemData(row), row)));
    box->setPalette(palette);
    box->setGeometry(m_editRect);
    // m_editBox is set before the signals are connected, so a focus loss right away still finds
    // the box to close.
    m_editBox = box;
    connect(box, &CCellEditBox::EditKeyPressed, this, &CMyListCtrl::OnEditKey);
    connect(box, &CCellEditBox::FocusLost, this, [this] { EndEdit(EditEnd::FocusLost); });
    connect(box, &CCellEditBox::CharacterRefused, this, &CMyListCtrl::InputRefused);
    box->show();
    box->setFocus(Qt::MouseFocusReason);
    // The caret lands where the operator clicked.
    if (click)
        box->setCursorPosition(box->cursorPositionAt(box->mapFrom(viewport(), *click)));
}

// m_editBox is cleared and the box disconnected before anything else. A second call, for example
// from the FocusLost signal while the box hides, then returns at once. CommitsOnEnd decides from
// the end kind and masking whether the text is written.
void CMyListCtrl::EndEdit(EditEnd end) {
    if (!m_editBox)
        return;
    CCellEditBox* box = m_editBox.data();
    m_editBox = nullptr;
    box->disconnect(this);
    if (CommitsOnEnd(end, m_editMasked))
        CommitEditText(box->text().toStdString(), box->IsTyped());
    // Focus is read before hiding, because hiding moves it. It returns to the list only if the box
    // had it and the end was not a focus loss, since focus has then already gone elsewhere.
    const bool hadFocus = box->hasFocus();
    box->hide();
    box->deleteLater(); // it may be in the middle of its own key handling
    if (hadFocus && end != EditEnd::FocusLost)
        setFocus(Qt::OtherFocusReason);
}

void CMyListCtrl::CommitEditText(const std::string& text, bool typed) {
    // A blind password box opens empty: Enter without typing keeps the stored password instead of
    // wiping it.
    if (m_editMasked && !typed)
        return;
    // The row or column may have gone while the box was open. Unchanged text produces no flag and
    // no notice.
    if (!m_model->Rows().IsRow(m_editRow) || !m_model->Columns().IsColumn(m_editColumn))
        return;
    if (text == CellText(m_editRow, m_editColumn))
        return;
    SetItemText(m_editRow, m_editColumn, text);
    SetRowFlags(m_editRow, MarkEditedRow(GetItemData(m_editRow)));
    NotifyCellEdited(m_editRow, m_editColumn);
}

// Enter and Escape both close the box with their own end kind. KeyMovesEditor decides which other
// keys move the box, given masking. A move commits the old cell, scrolls the target fully into
// view and opens the editor there.
void CMyListCtrl::OnEditKey(EditKey key) {
    if (key == EditKey::Enter || key == EditKey::Escape) {
        EndEdit(key == EditKey::Enter ? EditEnd::Enter : EditEnd::Escape);
        return;
    }
    if (!KeyMovesEditor(key, m_editMasked))
        return;
    const std::optional<CellPosition> target =
        NavigationTarget(key, {m_editRow, m_editColumn}, GetItemCount(), GetColumnCount());
    if (!target)
        return; // at the edge of the list the box stays open with its text
    EndEdit(EditEnd::Move);
    EnsureRowVisible(target->row);
    EnsureColumnVisible(target->column, false);
    OpenCellEditorAt(target->row, target->column, std::nullopt);
}

void CMyListCtrl::EndEditOnOutsideClick() {
    EndEdit(EditEnd::ClickOutside);
}

// The last shape is cached in m_cursorShape, so the viewport cursor is set only when it changes.
// Outside any cell it is the arrow.
void CMyListCtrl::UpdateCursor(const QPoint& viewportPosition) {
    const QModelIndex cell = indexAt(viewportPosition);
    CellCursor shape = CellCursor::Arrow;
    if (cell.isValid())
        shape = CursorForCell(GetColumnEditor(cell.column()), IsCellLocked(cell.row(), cell.column()),
                              GetSelectedCount());
    if (static_cast<int>(shape) == m_cursorShape)
        return;
    m_cursorShape = static_cast<int>(shape);
    switch (shape) {
    case CellCursor::Arrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    case CellCursor::IBeam:
        viewport()->setCursor(Qt::IBeamCursor);
        break;
    case CellCursor::Hand:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    }
}

void CMyListCtrl::mousePressEvent(QMouseEvent* event) {
    // Any press first closes an open edit box.
    EndEdit(EditEnd::ClickOutside);
    m_pressOpenedEditor = false;
    const QPoint position = event->position().toPoint();
    const QModelIndex cell = indexAt(position);
    if (event->button() == Qt::LeftButton && cell.isValid() && IsRowSelected(cell.row())) {
        // A choice on a row of the selection opens at once and leaves the selection as it is, so
        // that the choice applies to every selected row.
        const ColumnEditor* editor = GetColumnEditor(cell.column());
        if (editor && editor->IsChoice() && !IsCellLocked(cell.row(), cell.column())) {
            m_pressOpenedEditor = true;
            event->accept();
            OpenCellEditorAt(cell.row(), cell.column(), position);
            return;
        }
    }
    // Only a left press records its cell, as a persistent index so it follows rows that move.
    // Other buttons clear it.
    m_pressedCell = event->button() == Qt::LeftButton ? QPersistentModelIndex(cell) : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
}

// A release after a press that opened a choice menu is swallowed, so the base class does not
// change the selection.
void CMyListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_pressOpenedEditor) {
        m_pressOpenedEditor = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    // A left release opens the editor only when the press was on the same cell; OpenCellEditorAt
    // does nothing for cells without an editor. A right release shows the menu after the base
    // class has handled the click.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex cell = indexAt(position);
        const bool sameCell = cell.isValid() && QPersistentModelIndex(cell) == m_pressedCell;
        m_pressedCell = QPersistentModelIndex();
        if (sameCell)
            OpenCellEditorAt(cell.row(), cell.column(), position);
    } else if (event->button() == Qt::RightButton) {
        ShowPopupMenu(position);
    }
}

// Mouse tracking is on, so the cursor follows moves even with no button held.
void CMyListCtrl::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    UpdateCursor(event->position().toPoint());
}

void CMyListCtrl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The edit box follows its cell through scrolling and column resizing.
    if (m_editBox) {
        const QRect rect = EditRectFor(m_editRow, m_editColumn);
        // Comparing with the last rectangle avoids calling setGeometry on every paint; an invalid
        // rect leaves the box where it was.
        if (rect.isValid() && rect != m_editRect) {
            m_editRect = rect;
            m_editBox->setGeometry(rect);
        }
    }
}

// --- popup menu and column layout ------------------------------------------------------------------

void CMyListCtrl::ShowPopupMenu(const QPoint& viewportPosition) {
    const int row = rowAt(viewportPosition.y());
    ListPopupContext context;
    context.onRow = m_model->Rows().IsRow(row);
    context.rowItemData = context.onRow ? GetItemData(row) : 0;
    const std::vector<int> order = GetColumnOrder();
    for (int index : order)
        context.columns.push_back(
            {index, GetColumnCaption(index), GetColumnWidth(index), IsColumnConfigurable(index)});
    plat::PopupMenu menu = BuildListPopupMenu(m_popup, context);
    menu.SetName("Helyi menü");
    const unsigned command =
        plat::CurrentMenuChooser().Choose(this, menu, viewport()->mapToGlobal(viewportPosition));
    if (command != 0)
        ExecutePopupCommand(command, context.onRow ? row : -1);
}

void CMyListCtrl::ExecutePopupCommand(unsigned command, int clickedRow) {
    using namespace ListPopupCommand;
    const auto columnCount = static_cast<unsigned>(GetColumnCount());
    // Inserting from a click off any row puts one new row at the end.
    if (command == kInsert) {
        InsertRowsFromPopup(clickedRow < 0);
    } else if (command == kMarkToDelete) {
        ToggleDeleteMarks();
    } else if (command == kDontSaveChanges) {
        // XOR toggles the changed flag on each selected row.
        for (int row : GetSelectedRows())
            SetRowFlags(row, GetItemData(row) ^ ROWFLAG_CHANGED);
    } else if (command == kSaveReport) {
        SaveReport(m_popup.emptyReportText, m_popup.saveDialogTitle, m_popup.reportTitle);
    } else if (command == kAllColumns) {
        // If any configurable column has a width above zero, every column is hidden; otherwise
        // every column gets its default width. Example: widths 0, 0, 50 with column 2 configurable
        // hide all three.
        bool anyShown = false;
        for (int column = 0; column < GetColumnCount(); ++column)
            anyShown = anyShown || (IsColumnConfigurable(column) && GetColumnWidth(column) > 0);
        SetAllColumnWidths(anyShown);
    } else if (command > kAllColumns && command < kAllColumns + 1 + columnCount) {
        const int column = static_cast<int>(command - kToggleColumn);
        SetColumnWidth(column, GetColumnWidth(column) < 1 ? GetDefaultColumnWidth(column) : 0);
    } else if (command >= kMoveLeft && command < kMoveLeft + columnCount) {
        const int position = static_cast<int>(command - kMoveLeft);
        if (position > 0)
            SwapDisplayPositions(position - 1, position);
    } else if (command >= kMoveRight && command < kMoveRight + columnCount) {
        const int position = static_cast<int>(command - kMoveRight);
        if (position + 1 < GetColumnCount())
            SwapDisplayPositions(position, position + 1);
    } else if (command == kResetColumns) {
        // Updates stay off while every width and the order are reset, so the list repaints once at
        // the end.
        setUpdatesEnabled(false);
        std::vector<int> identity(static_cast<std::size_t>(GetColumnCount()));
        for (int column = 0; column < GetColumnCount(); ++column) {
            SetColumnWidth(column, GetDefaultColumnWidth(column));
            identity[static_cast<std::size_t>(column)] = column;
        }
        SetColumnOrder(identity);
        setUpdatesEnabled(true);
        RepaintHeaderAndRows();
    }
}

void CMyListCtrl::SetAllColumnWidths(bool hide) {
    setUpdatesEnabled(false);
    for (int column = 0; column < GetColumnCount(); ++column)
        SetColumnWidth(column, hide ? 0 : GetDefaultColumnWidth(column));
    setUpdatesEnabled(true);
    RepaintHeaderAndRows();
}

// Swaps two display positions: order [2, 0, 1] with positions 0 and 1 becomes [0, 2, 1].
void CMyListCtrl::SwapDisplayPositions(int first, int second) {
    std::vector<int> order = GetColumnOrder();
    std::swap(order[static_cast<std::size_t>(first)], order[static_cast<std::size_t>(second)]);
    SetColumnOrder(order);
}

// Without belowRows, a blank row goes in at each selected row's position, above it; with belowRows
// or no selection, one row goes at the end. Each new row's item data becomes ROWFLAG_CHANGED
// alone, and the insert callback hears of it.
void CMyListCtrl::InsertRowsFromPopup(bool belowRows) {
    std::vector<int> positions = GetSelectedRows();
    if (belowRows || positions.empty())
        positions = {GetItemCount()};
    // From the last to the first, so that the positions still to come stay valid.
    std::sort(positions.rbegin(), positions.rend());
    for (int position : positions) {
        const int row = InsertItem(position, "");
        if (row < 0)
            continue;
        SetRowFlags(row, ROWFLAG_CHANGED);
        if (m_rowInserted)
            m_rowInserted(*this, row);
    }
}

// Widths are listed by logical column, including hidden columns at 0.
std::string CMyListCtrl::GetColumnWidthsString() const {
    std::vector<int> widths;
    for (int column = 0; column < GetColumnCount(); ++column)
        widths.push_back(GetColumnWidth(column));
    return FormatColumnWidths(widths);
}

std::string CMyListCtrl::GetColumnOrderString() const {
    return FormatColumnOrder(GetColumnOrder());
}

// Entry i is the logical column shown at display position i.
std::vector<int> CMyListCtrl::GetColumnOrder() const {
    std::vector<int> order;
    for (int position = 0; position < GetColumnCount(); ++position)
        order.push_back(m_header->logicalIndex(position));
    return order;
}

bool CMyListCtrl::SetColumnOrder(const std::vector<int>& order) {
    // A stored order that does not name every column exactly once would leave the header half moved.
    if (!IsCompleteColumnOrder(order, GetColumnCount()))
        return false;
    // Each pass moves the wanted column from wherever it is to its position. Moving from a later
    // position shifts only later positions, so the ones already placed stay put. Example: order
    // [2, 0, 1] from the identity moves column 2 from position 2 to 0, which also gives 0 and 1
    // their places.
    for (int position = 0; position < static_cast<int>(order.size()); ++position)
        m_header->moveSection(m_header->visualIndex(order[static_cast<std::size_t>(position)]), position);
    RepaintHeaderAndRows();
    return true;
}

// --- report and printing ---------------------------------------------------------------------------

std::string CMyListCtrl::DisplayText(int row, int column) const {
    // The text as the list shows it, masked in password cells of rows that do not show passwords.
    const std::string_view text = CellText(row, column);
    return IsMaskedPasswordCell(row, column) ? MaskedPasswordText(text) : std::string(text);
}

// Table building, saving and printing all go to CListReport, which is handed this list.
ReportTable CMyListCtrl::MakeReportTable(const std::string& title) const {
    return CListReport::MakeReportTable(*this, title);
}

void CMyListCtrl::SaveReport(const std::string& emptyReportText, const std::string& saveDialogTitle,
                             const std::string& reportTitle) {
    CListReport(*this).SaveReport(emptyReportText, saveDialogTitle, reportTitle);
}

void CMyListCtrl::Print(int fontSizePoints, const std::string& emptyListText,
                        const std::string& noPrinterText, const std::string& title, bool useDefaultPrinter) {
    CListReport(*this).Print(fontSizePoints, emptyListText, noPrinterText, title, useDefaultPrinter);
}

bool CMyListCtrl::PrintTo(QPrinter& printer, int fontSizePoints, const std::string& emptyListText,
                          const std::string& title) {
    return CListReport(*this).PrintTo(printer, fontSizePoints, emptyListText, title);
}
