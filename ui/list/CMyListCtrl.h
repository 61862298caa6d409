#pragma once

#include "ui/list/CListColumns.h"
#include "ui/list/CListRowSorter.h"
#include "ui/list/ColumnEditor.h"
#include "ui/list/ColumnInfoText.h"
#include "ui/list/InPlaceEditRules.h"
#include "ui/list/ListPopupSettings.h"
#include "ui/list/ListReportWriter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QTableView>

class CCellEditBox;
class CListItemDelegate;
class CListModel;
class CMyHeaderCtrl;
class CSkinScrollBar;
class QPrinter;

// How a view describes a column when it inserts it: a width below 0 takes the default width.
struct ListColumnDescription {
    std::string text;
    ColumnAlign align = ColumnAlign::Left;
    int width = -1;
};

// The list of every view, editor and panel: one row per record, one column per field, cells edited
// in place, rows marked for saving or deletion by the flags in their item data, columns addressed by
// column id. A table view over a row store, painted by one delegate; its header and its two painted
// scroll bars belong to it. UI thread only: another thread reaches it through queued calls.
class CMyListCtrl : public QTableView {
    Q_OBJECT

public:
    using CellLockedCallback = std::function<bool(CMyListCtrl& list, int row, int column)>;
    using RowInsertedCallback = std::function<void(CMyListCtrl& list, int row)>;
    // The owner's handler of a list notification, called synchronously with the registered id.
    using CommandHandler = std::function<void(int commandId)>;

    explicit CMyListCtrl(QWidget* parent = nullptr);
    ~CMyListCtrl() override;

    // --- set-up, at the start of every fill ---------------------------------------------------------
    // Stores the popup settings; drops the cell-locked callback, the editors, every row and column;
    // every column becomes configurable. Sort state, the other callbacks and the notifications stay.
    void Reset(const ListPopupSettings& popup);
    const ListPopupSettings& GetPopupSettings() const { return m_popup; }
    // Returns the new column's index or -1.
    int InsertColumnWithId(int index, const ListColumnDescription& column, int defaultWidth, int columnId);
    int GetColumnIndexById(int columnId) const;
    int GetColumnIdAt(int index) const;
    std::string GetItemTextById(int row, int columnId) const;
    bool SetItemTextById(int row, int columnId, std::string_view text);

    void SetCellLockedCallback(CellLockedCallback callback) { m_cellLocked = std::move(callback); }
    void SetRowInsertedCallback(RowInsertedCallback callback) { m_rowInserted = std::move(callback); }
    void SetColumnNameCallback(ColumnNameCallback callback);
    const ColumnNameCallback& GetColumnNameCallback() const { return m_columnName; }
    void SetShowColumnIds(bool show);
    bool IsShowingColumnIds() const { return m_showColumnIds; }
    void EnableSorting(bool enable) { m_sortingEnabled = enable; }
    // Bit i for column index i: a clear bit keeps the operator from sizing or hiding that column.
    void SetConfigurableColumns(std::uint32_t mask);
    std::uint32_t GetConfigurableColumns() const { return m_configurableColumns; }
    bool IsColumnConfigurable(int column) const;

    // --- rows -------------------------------------------------------------------------------------
    int GetItemCount() const;
    // A new row with item data 0 and `text` in its first cell; returns its index or -1.
    int InsertItem(int row, std::string_view text);
    bool DeleteItem(int row);
    void DeleteAllItems();
    std::string GetItemText(int row, int column) const;
    std::string_view CellText(int row, int column) const;
    bool SetItemText(int row, int column, std::string_view text);
    std::uint32_t GetItemData(int row) const;
    // The owner's number kept with the row through sorting (CListRows::Tag); 0 for a row given none.
    std::uint32_t GetRowTag(int row) const;
    bool SetRowTag(int row, std::uint32_t tag);

    // --- row flags --------------------------------------------------------------------------------
    // Every flag change that must keep the changed and marked counts true goes through here.
    bool SetRowFlags(int row, std::uint32_t newItemData);
    void SetRowChanged(int row);
    void SetRowHighlightDark(int row);
    void SetRowHighlightGreen(int row);
    void SetRowHighlightAmber(int row);
    void SetRowHighlightRed(int row);
    void ClearAllRowFlags();
    int GetChangedRowCount() const;
    int GetMarkedRowCount() const;

    // --- columns ----------------------------------------------------------------------------------
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    int GetDefaultColumnWidth(int column) const;
    // The width a column needs to show its caption (in the header's font, unsorted) and each of these
    // cell texts whole (in the list's font): for columns of dates, times and ids, which must read whole.
    int ColumnWidthForTexts(const std::string& caption, const std::vector<std::string>& cells) const;
    std::string GetColumnCaption(int column) const;
    ColumnAlign GetColumnAlign(int column) const;
    // The header item's state: sort arrow in bits 0-1, greyed in bit 2.
    std::uint32_t GetHeaderItemState(int column) const;
    bool IsColumnGreyed(int column) const;
    void ToggleColumnGreyed(int column);
    // The caption the header shows: the column's own, or index and id name while ids are shown.
    std::string GetHeaderText(int column) const;

    // --- selection --------------------------------------------------------------------------------
    int GetSelectedCount() const;
    // Ascending.
    std::vector<int> GetSelectedRows() const;
    bool IsRowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    void SelectAllRows();
    void DeselectAll();
    void EnsureRowVisible(int row);

    // --- geometry ---------------------------------------------------------------------------------
    // The cell's rectangle in the list's viewport; false outside the rows or columns.
    bool GetCellRect(int row, int column, QRect& rect) const;
    // Scrolls a column into view; false for a column outside the header.
    bool EnsureColumnVisible(int column, bool acceptPartial);
    CSkinScrollBar* GetSkinScrollBar(Qt::Orientation orientation) const;
    // Places the painted bars at the list's right and bottom edges in the parent and updates them.
    void PositionSkinScrollBars();
    CMyHeaderCtrl* GetHeaderCtrl() const { return m_header; }

    // --- sorting ----------------------------------------------------------------------------------
    // A click on a header item: sorts by that column, a second click on it reverses the order. With
    // Ctrl and Shift held it offers the columns' ids for the clipboard instead.
    void OnColumnClick(int column, Qt::KeyboardModifiers modifiers);
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }

    // --- editors ----------------------------------------------------------------------------------
    void SetColumnEditors(std::vector<ColumnEditor> editors);
    void SetColumnEditor(int column, ColumnEditor editor);
    // Null for a column without an editor entry.
    const ColumnEditor* GetColumnEditor(int column) const;
    bool IsCellLocked(int row, int column);
    // A password cell of a row that may not show its passwords: drawn and exported as asterisks.
    bool IsMaskedPasswordCell(int row, int column) const;

    // --- in-place editing ---------------------------------------------------------------------------
    // Registers the owner's handler of finished cell edits (command 0 or no handler: none). The
    // handler runs synchronously: inside it the owner may look at the edit and undo it.
    void SetCellEditNotify(int commandId, CommandHandler handler);
    void NotifyCellEdited(int row, int column);
    int GetEditedRow() const { return m_editedRow; }
    int GetEditedColumn() const { return m_editedColumn; }
    std::uint32_t GetEditedRowPreviousData() const { return m_undoItemData; }
    const std::string& GetEditedCellPreviousText() const { return m_undoText; }
    // Puts the last announced cell's text and its row's item data back as they were before the edit.
    void UndoCellEdit();
    bool IsEditing() const;
    // Scrolls the edited row into view and gives the edit box the keyboard.
    void FocusEditor();
    // What a click on the cell does: opens its edit box or its choice menu.
    void OpenCellEditor(int row, int column);
    // A click elsewhere while a cell is typed into ends the edit (the header calls this too).
    void EndEditOnOutsideClick();
    CCellEditBox* GetEditBox() const;

    // --- popup menu and column layout ---------------------------------------------------------------
    // The right-click menu at a point of the rows' area, and what its command does.
    void ShowPopupMenu(const QPoint& viewportPosition);
    void ExecutePopupCommand(unsigned command, int clickedRow);
    std::string GetColumnWidthsString() const;
    std::string GetColumnOrderString() const;
    // The column index shown at each display position.
    std::vector<int> GetColumnOrder() const;
    // Applies an order that names every column once; false otherwise.
    bool SetColumnOrder(const std::vector<int>& order);

    // --- report and printing (the work is CListReport's) -------------------------------------------
    // Saves the rows (only the selected ones when more than one is selected) as an HTML or CSV file
    // that the operator names.
    void SaveReport(const std::string& emptyReportText, const std::string& saveDialogTitle,
                    const std::string& reportTitle);
    // The visible, not greyed columns in display order and the rows the report takes, as shown.
    ReportTable MakeReportTable(const std::string& title) const;
    // Prints the list on the default printer (or one the operator picks).
    void Print(int fontSizePoints, const std::string& emptyListText, const std::string& noPrinterText,
               const std::string& title, bool useDefaultPrinter);
    // Prints on a printer already set up; false when the printer failed.
    bool PrintTo(QPrinter& printer, int fontSizePoints, const std::string& emptyListText,
                 const std::string& title);
    // The text a cell shows: a masked password as asterisks.
    std::string DisplayText(int row, int column) const;

    // --- delete marks -----------------------------------------------------------------------------
    void SetDeleteMarkNotify(int commandId, CommandHandler handler);
    // Toggles the delete mark of every selected row, announcing each to the registered owner.
    void ToggleDeleteMarks();
    int GetDeleteMarkRow() const { return m_deleteMarkRow; }
    std::uint32_t GetDeleteMarkPreviousData() const { return m_deleteMarkPreviousData; }

    int RowHeight() const;

Q_SIGNALS:
    // The cell being typed into refused a character (a letter in a digits-only column): the owner
    // tells the operator why nothing appeared.
    void InputRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void doItemsLayout() override;
    void reset() override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void CreateSkinScrollBars();
    void UpdateSkinThumbs();
    void UpdateRowHeight();
    void ApplyColumnResizeModes();
    void ShowColumnInfo();
    void SortBy(int column);
    void RepaintHeaderAndRows();
    void OweFullLayout() { m_fullLayoutOwed = true; }

    void OpenCellEditorAt(int row, int column, const std::optional<QPoint>& click);
    QRect EditRectFor(int row, int column) const;
    void CreateEditBox(int row, int column, const ColumnEditor& editor, const std::optional<QPoint>& click);
    void ApplyChoice(int column, std::vector<std::string>& items, int choice,
                     const ColumnChoiceCallback& callback);
    void EndEdit(EditEnd end);
    void CommitEditText(const std::string& text, bool typed);
    void OnEditKey(EditKey key);
    void RememberForUndo(int row, int column);
    void UpdateCursor(const QPoint& viewportPosition);
    void InsertRowsFromPopup(bool belowRows);
    void SetAllColumnWidths(bool hide);
    void SwapDisplayPositions(int first, int second);

    CListModel* m_model;
    CMyHeaderCtrl* m_header;
    CListItemDelegate* m_delegate;
    QPointer<CSkinScrollBar> m_verticalBar;
    QPointer<CSkinScrollBar> m_horizontalBar;
    CListRowSorter m_sorter;

    ListPopupSettings m_popup;
    CellLockedCallback m_cellLocked;
    RowInsertedCallback m_rowInserted;
    ColumnNameCallback m_columnName;
    bool m_showColumnIds = false;
    std::uint32_t m_configurableColumns = 0xFFFFFFFFu;
    std::vector<ColumnEditor> m_editors;

    // Rows appended below the last one on screen change only the scroll range: the layout they cause
    // leaves the rows on screen unpainted, unless anything else changed since the last layout. A list
    // filled page by page would otherwise paint its whole screen again for every page.
    bool m_unseenRowsAppended = false;
    bool m_fullLayoutOwed = false;

    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_sortingEnabled = true;

    // The cell being typed into, and the list as it was when the edit began.
    QPointer<CCellEditBox> m_editBox;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_editMasked = false;
    QRect m_editRect;
    // The last announced edit and what it replaced.
    int m_cellEditCommand = 0;
    CommandHandler m_cellEditHandler;
    int m_editedRow = -1;
    int m_editedColumn = -1;
    std::uint32_t m_undoItemData = 0;
    std::string m_undoText;
    // A left press that opened a choice at once must not open the editor again at its release.
    QPersistentModelIndex m_pressedCell;
    bool m_pressOpenedEditor = false;
    int m_cursorShape = -1;

    int m_deleteMarkCommand = 0;
    CommandHandler m_deleteMarkHandler;
    int m_deleteMarkRow = -1;
    std::uint32_t m_deleteMarkPreviousData = 0;
};
