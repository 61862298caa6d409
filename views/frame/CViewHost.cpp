/*
 * Fills the main list for the selected view and saves its edits. Fill makes the view's definition
 * and resets the list with its popup. A definition that fills on the slot then opens the session,
 * inserts the columns, prepares, and reads the count and the rows with progress notices. Any other
 * definition only inserts the columns and prepares. Editors and the cell lock are added when
 * editing is allowed. The definition made last stays in m_current, and SavePendingEdits asks it
 * for the save section.
 */
#include "views/frame/CViewHost.h"

#include "common/CLanguageTable.h"
#include "common/LoadTimer.h"
#include "common/OperatorSession.h"
#include "common/SafeFormat.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/ChoiceListReading.h"
#include "views/frame/ColumnSettings.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/SaveFrame.h"
#include "views/frame/SaveSection.h"
#include "views/frame/ViewCatalogue.h"
#include "views/frame/ViewDefinition.h"
#include "views/frame/ViewRegistry.h"

namespace {

// Looks a key up in the language table; it is handed as the text lookup to the popup settings.
std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

} // namespace

CViewHost::CViewHost(CMyListCtrl& list, IMessageSink& messages) : m_list(list), m_messages(messages) {}

CViewHost::~CViewHost() = default;

void CViewHost::Fill(int view, ISqlSession& session, const FilterBarSnapshot& bar,
                     const std::string& filterSql, const std::string& columnSettings) {
    // The view and definition are replaced before anything can fail, so a failed fill still leaves
    // the host on the new view. A view without a definition leaves m_current null.
    m_view = view;
    m_current = MakeViewDefinition(view);
    if (m_current == nullptr) {
        const ViewCatalogueEntry* entry = CatalogueEntry(view);
        // Without a definition the list is reset empty, titled from the catalogue entry (an empty
        // key when the view is not catalogued) and given the operator's edit right for the view.
        m_list.Reset(ListPopupSettings::ForView(Text, entry != nullptr ? entry->titleKey : "",
                                                MayEditView(view, g_editRights)));
        return;
    }
    ViewDefinition& definition = *m_current;
    m_list.Reset(definition.Popup(Text));
    ViewFill fill{session, m_messages, bar, filterSql};
    if (definition.FillsOnSlot()) {
        FillOnSlot(definition, fill, columnSettings);
    } else {
        InsertColumns(definition, columnSettings);
        definition.Prepare(fill);
    }
    if (definition.MayEdit()) {
        m_list.SetColumnEditors(definition.Editors());
        m_list.SetCellLockedCallback(definition.CellLock());
    }
    // AfterFill runs even when the fill on the slot stopped at a connection or slot error.
    definition.AfterFill(m_list);
}

void CViewHost::FillOnSlot(ViewDefinition& definition, ViewFill& fill, const std::string& columnSettings) {
    ISqlSession& session = fill.session;
    const ISqlSession::OpenResult opened = session.Open();
    // Without a connection the list gets no columns at all. With a connection but no slot, the
    // columns are inserted first, so the empty list still shows its layout.
    if (opened == ISqlSession::OpenResult::kNoConnection) {
        m_messages.ShowError(Text("message_errorConnect"));
        return;
    }
    InsertColumns(definition, columnSettings);
    if (opened == ISqlSession::OpenResult::kNoSlot) {
        m_messages.ShowError(Text("message_errorSQLConnect"));
        return;
    }
    const SqlSessionCloser closer(session);
    definition.Prepare(fill);
    // An empty select statement means there are no rows to read. The count is read first so that
    // the row pass knows its total.
    if (!definition.SelectStatement(fill).empty())
        ReadRows(definition, fill, ReadTotal(definition, fill));
}

void CViewHost::InsertColumns(const ViewDefinition& definition, const std::string& columnSettings) {
    const std::vector<ViewColumn> columns = definition.Columns();
    for (int index = 0; index < static_cast<int>(columns.size()); ++index) {
        const ViewColumn& column = columns[static_cast<std::size_t>(index)];
        // StartWidth receives the saved width for this column index, or -1 when none is saved, and
        // returns the width to use.
        const int width = definition.StartWidth(index, GetSavedColumnWidth(columnSettings, m_view, index));
        m_list.InsertColumnWithId(index, {ColumnCaption(column), column.align, width}, column.defaultWidth,
                                  column.columnId);
    }
    m_list.SetConfigurableColumns(definition.ConfigurableColumns());
    // The saved order is applied last because it is checked against the list's column count, so
    // every column must already be inserted.
    ApplySavedColumnOrder(columnSettings, m_view, m_list);
}

int CViewHost::ReadTotal(const ViewDefinition& definition, ViewFill& fill) {
    const std::string count = definition.CountStatement(fill);
    if (count.empty())
        return 0;
    int total = 0;
    bool first = true;
    // Only field 0 of the first row is taken; any later rows are ignored.
    const ISqlSession::ReadResult result = fill.session.Read(count, [&](const ResultRow& row) {
        if (first)
            total = row.Signed(0);
        first = false;
    });
    ShowReadFailure(m_messages, result);
    // A failed count shows its error and gives a total of 0, which turns progress notices off for
    // the rows.
    return result == ISqlSession::ReadResult::kRead ? definition.TotalOfCount(total, fill) : 0;
}

void CViewHost::ReadRows(const ViewDefinition& definition, ViewFill& fill, int total) {
    // Repaints stay off while rows are inserted one by one, and are turned back on whatever the
    // read result.
    m_list.setUpdatesEnabled(false);
    StartLoadTimer();
    int loaded = 0;
    int shownPercent = 0;
    const ISqlSession::ReadResult result =
        fill.session.Read(definition.SelectStatement(fill), [&](const ResultRow& fields) {
            MappedRow mapped;
            definition.MapRow(fields, mapped);
            const int row = m_list.InsertItem(m_list.GetItemCount(), {});
            for (const auto& [columnId, text] : mapped.cells)
                m_list.SetItemTextById(row, columnId, text);
            // A zero tag or zero flags means none. Flags are ORed into the item data the inserted
            // row already has.
            if (mapped.tag != 0)
                m_list.SetRowTag(row, mapped.tag);
            if (mapped.flags != 0)
                m_list.SetRowFlags(row, m_list.GetItemData(row) | mapped.flags);
            ++loaded;
            if (total <= 0)
                return;
            // The product is computed in long long so that loaded * 100 cannot overflow int. With
            // a total of 200, the first notice comes at row 2 (1 percent) and the next at row 4 (2
            // percent), so there is at most one notice per percent.
            const int percent = static_cast<int>(static_cast<long long>(loaded) * 100 / total);
            if (percent > shownPercent) {
                shownPercent = percent;
                m_messages.ShowNotice(
                    FormatText(Text("message_loadingPercent"),
                               {percent, static_cast<double>(GetLoadTimerSeconds()),
                                static_cast<double>(EstimateRemainingSeconds(loaded, total))}));
            }
        });
    m_list.setUpdatesEnabled(true);
    ShowReadFailure(m_messages, result);
    // The empty-result notice needs a successful read, so a failed read shows only its error.
    if (result == ISqlSession::ReadResult::kRead && m_list.GetItemCount() == 0 &&
        definition.ReportsEmptyResult())
        m_messages.ShowNotice(definition.EmptyResultText());
}

bool CViewHost::SavePendingEdits(int view, ISqlSession& session, IPrompter& prompter,
                                 std::string& columnSettings, std::uint32_t operatorId) {
    CListCtrlRows rows(m_list);
    SaveFrameInputs inputs{view,
                           rows,
                           session,
                           prompter,
                           m_messages,
                           ViewNeighbours(),
                           columnSettings,
                           operatorId,
                           [this](int shown) -> std::unique_ptr<SaveSection> {
                               // The section comes only from the definition of the view shown. For
                               // any other view, or before any fill, the factory returns null.
                               if (m_current != nullptr && m_current->View() == shown)
                                   return m_current->MakeSaveSection();
                               return nullptr;
                           }};
    return SavePendingEditsFrame(inputs);
}
