// The main list's double-clicks, which open the record editors of the views, and the row tracking that
// keeps the user editor and the user info panel on the row the operator moves to.
#include "app/mainwindow/AntiPassbackResolution.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainListClicks.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "common/OperatorSession.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/InputObserver.h"
#include "ui/list/CMyListCtrl.h"
#include "views/events/EventRowIds.h"
#include "views/frame/CMessageBarSink.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/worktime/WorktimeCells.h"

namespace {

// Slot of the server connection that the anti-passback resolution opens its session on.
constexpr int kSlot = 0;
// Caption of every message box this file shows.
constexpr const char* kCaption = "KorvantaClient";

// Gives the panel that a view's double-click opens. It gives null for views without one, and also
// while the panel global has not been created yet (CreatePanels fills these globals).
CRecordPanel* RecordPanelOfView(int view) {
    switch (view) {
    case kViewDoorGroups:
        return g_doorGroupEditDlg;
    case kViewWorkGroups:
        return g_workGroupEditDlg;
    case kViewDepartments:
        return g_departmentEditDlg;
    case kViewTimeZones:
        return g_timezoneEditDlg;
    default:
        return nullptr;
    }
}

} // namespace

// Does nothing until the list and a view button exist. A left press passes the row under the
// cursor to TrackMainListRow, and that row is -1 when the press misses every row. The Up and Down
// keys pass -1 because there is no cursor row. A double-click opens an editor only when it hits a
// valid cell.
void CWRBClientDlg::HandleMainListInput(const plat::HookedInput& input) {
    if (m_list == nullptr || m_currentViewButton == nullptr || input.target == nullptr)
        return;
    // Clicks reach the list's rows area; keys the list itself.
    const bool onRows = input.target == m_list->viewport();
    if (onRows && input.button == Qt::LeftButton && input.type == QEvent::MouseButtonDblClick) {
        const QModelIndex hit = m_list->indexAt(input.position);
        // A double-click on the empty part of the rows area gives an invalid index and is ignored.
        if (hit.isValid())
            OnMainListDoubleClick(hit.row(), hit.column());
    } else if (onRows && input.button == Qt::LeftButton && input.type == QEvent::MouseButtonPress) {
        TrackMainListRow(RowMove::kPress, m_list->indexAt(input.position).row());
    } else if (input.target == m_list && input.type == QEvent::KeyPress &&
               (input.key == Qt::Key_Up || input.key == Qt::Key_Down)) {
        TrackMainListRow(input.key == Qt::Key_Up ? RowMove::kUp : RowMove::kDown, -1);
    }
}

// Seen before the list handles the input: the target is the row the selection is about to move to.
void CWRBClientDlg::TrackMainListRow(RowMove move, int rowUnderCursor) {
    // Only the users view and the event list follow the operator's row. Other views keep their
    // panels as they are.
    if (g_currentView != kViewUsers && g_currentView != kViewEventList)
        return;
    // TargetRow works out the row from the kind of move, the row under the cursor, the current row
    // and the row count. When it gives no row, the panels keep what they show.
    const std::optional<int> row =
        TargetRow(move, rowUnderCursor, m_list->currentIndex().row(), m_list->GetItemCount());
    if (!row)
        return;
    // The user editor loads the row even while it is hidden. This lets OpenUserEditor just show it
    // on a double-click.
    if (g_currentView == kViewUsers) {
        if (g_userEditDlg != nullptr)
            g_userEditDlg->LoadListRow(*row);
        return;
    }
    if (g_userInfoDlg == nullptr)
        return;
    // The selection count is read before the list applies this input. With none or several rows
    // selected, the info panel is cleared with empty texts and event id 0.
    if (m_list->GetSelectedCount() != 1) {
        g_userInfoDlg->ShowEventInfo({}, {}, {}, {}, 0);
        return;
    }
    // The cells are read by column id rather than position, so the operator can reorder columns
    // without moving the fields.
    g_userInfoDlg->ShowEventInfo(
        m_list->GetItemTextById(*row, EVENTLIST_COL_NOTE), m_list->GetItemTextById(*row, EVENTLIST_COL_USER),
        m_list->GetItemTextById(*row, EVENTLIST_COL_FIRM),
        m_list->GetItemTextById(*row, EVENTLIST_COL_DEPARTMENT), GetEventRowId(*m_list, *row));
}

void CWRBClientDlg::OnMainListDoubleClick(int row, int column) {
    // Views with their own handling return from the switch. Every other view falls through to the
    // generic record panel table below.
    switch (g_currentView) {
    case kViewUsers:
        if (MayOpenUserEditor(g_viewRights, g_editRights, column))
            OpenUserEditor();
        return;
    case kViewEventList:
        if (HasRight(g_editRights, RightMask::kEventList))
            OnEventRowDoubleClick(row);
        return;
    case kViewWorktime:
        // In the worktime view only the first two columns (0 and 1) open the day editor.
        if (column <= 1)
            OpenWorktimeDay(row);
        return;
    case kViewAntiPassBackErrors:
        if (HasRight(g_editRights, RightMask::kAntiPassback))
            ResolveAntiPassbackRow(row);
        return;
    case kViewFirms:
        // Only column 0 opens the editor, and only when the screen hook is set. The firm id is
        // read from the text of the ID column.
        if (HasRight(g_editRights, RightMask::kFirms) && column == 0 && m_screens.firmParkingLotsEditor)
            m_screens.firmParkingLotsEditor(this, ReadRecordId(m_list->GetItemTextById(row, FIRMS_COL_ID)),
                                            m_list->GetItemTextById(row, FIRMS_COL_NAME));
        return;
    default:
        break;
    }
    // For the remaining views, the table names the edit right and the id column. The clicked
    // column is compared by id, so the click must land on the id column wherever it is shown.
    const RecordPanelOpening* opening = RecordPanelOpeningOf(g_currentView);
    if (opening != nullptr && HasRight(g_editRights, opening->editRight) &&
        m_list->GetColumnIdAt(column) == opening->idColumn)
        OpenRecordPanel(*opening, row);
}

void CWRBClientDlg::OpenUserEditor() {
    // Does nothing when the editor is missing or has no screen.
    if (g_userEditDlg == nullptr || !g_userEditDlg->HasScreen())
        return;
    QWidget* firms = g_userEditDlg->Item(CUserEditDlg::kIdFirmChoice);
    // An operator bound to a firm (g_operatorFirmId not 0) may not change the user's firm, so the
    // choice is disabled.
    if (firms != nullptr && g_operatorFirmId != 0)
        firms->setEnabled(false);
    // The panel already shows the row: the press before the double click tracked it.
    g_userEditDlg->ShowKeepingForeground();
}

// Only one record at a time: a panel that is already visible makes the operator finish first. A
// row whose id cell is empty gets a message instead. When OpenRecord fails, the panel stays
// hidden.
void CWRBClientDlg::OpenRecordPanel(const RecordPanelOpening& opening, int row) {
    CRecordPanel* panel = RecordPanelOfView(opening.view);
    if (panel == nullptr)
        return;
    if (panel->isVisible()) {
        plat::ShowMessage(this, opening.finishFirstText, kCaption);
        return;
    }
    const std::string id = m_list->GetItemTextById(row, opening.idColumn);
    if (id.empty()) {
        plat::ShowMessage(this, opening.noIdYetText, kCaption);
        return;
    }
    if (panel->OpenRecord(id, m_list->GetItemTextById(row, opening.nameColumn)))
        panel->ShowKeepingForeground();
}

void CWRBClientDlg::OpenWorktimeDay(int row) {
    if (!m_screens.worktimeDayEditor)
        return;
    const std::string worker = m_list->GetItemTextById(row, WORKTIME_COL_WORKER);
    WorktimeDayRequest request;
    request.day = m_list->GetItemTextById(row, WORKTIME_COL_DATE);
    // For example, worker text "Lee" and day text "Mon" give the caption "Lee (Mon)".
    request.caption = worker + " (" + request.day + ")";
    // The user id is parsed out of the worker cell text by ReadIdReference.
    request.userId = ReadIdReference(worker);
    request.readOnly = IsWorktimeDayReadOnly(
        g_viewRights, g_editRights, m_list->GetItemTextById(row, WORKTIME_COL_LOCK), g_operatorUserId);
    request.validatingUserId = g_operatorUserId;
    // A day counts as validated when its validated-by cell holds any text.
    request.validated = !m_list->GetItemTextById(row, WORKTIME_COL_VALIDATED_BY).empty();
    const WorktimeDayResult result = m_screens.worktimeDayEditor(this, request);
    // Changed events mark the row as modified by this operator and set it for full recalculation.
    // SetRowChanged flags the row.
    if (result.eventsChanged) {
        m_list->SetItemTextById(row, WORKTIME_COL_MODIFIED_BY,
                                OperatorModifiedByText(g_operatorUserId, g_operatorPersonName));
        m_list->SetItemTextById(row, WORKTIME_COL_RECALCULATION, kFullRecalculationText);
        m_list->SetRowChanged(row);
    }
    // The validation cell is rewritten on its own, whether or not the events changed.
    if (result.validationChanged)
        m_list->SetItemTextById(row, WORKTIME_COL_VALIDATED_BY,
                                ValidatedByText(result.validated, result.validationWithdrawn,
                                                g_operatorUserId, g_operatorPersonName));
}

void CWRBClientDlg::ResolveAntiPassbackRow(int row) {
    const AntiPassbackError error{m_list->GetItemTextById(row, ANTIPASSBACK_COL_USER),
                                  m_list->GetItemTextById(row, ANTIPASSBACK_COL_AREA_SHOULD_STAY),
                                  m_list->GetItemTextById(row, ANTIPASSBACK_COL_AREA_WHERE_STAY)};
    AntiPassbackDecision decision = AntiPassbackDecision::kInStayArea;
    // Yes keeps the default decision (the user is in the area where they should stay), and No
    // chooses the entered area. Cancel, or closing the box, leaves everything untouched.
    switch (plat::ShowMessage(this, AntiPassbackQuestion(error), kCaption, plat::MessageButtons::YesNoCancel,
                              plat::MessageIcon::Question, 2)) {
    case plat::MessageAnswer::Yes:
        break;
    case plat::MessageAnswer::No:
        decision = AntiPassbackDecision::kInEnteredArea;
        break;
    default:
        return;
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    // The row leaves the list only when a message sink exists and the server-side resolution
    // reports success.
    if (m_viewMessages != nullptr &&
        ResolveAntiPassbackError(session, *m_viewMessages, error, decision, PersonText()))
        m_list->DeleteItem(row);
}
