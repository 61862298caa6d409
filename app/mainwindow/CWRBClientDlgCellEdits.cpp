// The main window's checks of the main list's in-place edits and deletion marks, and the users view's
// card-learning choices.
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/CellEditChecks.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/monitor/CardLearning.h"
#include "common/CColumnChangeMasks.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "common/TimeUnitSetting.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/operators/ChangedLdapOperators.h"
#include "views/operators/ChangedPasswordOperators.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/worktime/WorktimeCells.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The query slot every server read in this file uses.
constexpr int kUserQuerySlot = 0;
// How long a refusal stays on the message bar, in milliseconds.
constexpr int kMessageMs = 3000;

// Column ids of one card code: the whole code and its site and card parts, rewritten together on
// each accepted edit.
struct CardCodeColumns {
    int code;
    int site;
    int card;
};
constexpr CardCodeColumns kCardCode{USERS_COL_CARDCODE, USERS_COL_CARDCODE_SITE, USERS_COL_CARDCODE_CARD};
constexpr CardCodeColumns kCardCode2{USERS_COL_CARDCODE2, USERS_COL_CARDCODE2_SITE, USERS_COL_CARDCODE2_CARD};

// The message bar shows why, and the cell and its row are as they were before the edit.
void UndoEdit(CMyListCtrl& list, const std::string& text) {
    if (g_messageBar != nullptr)
        g_messageBar->Show(text, true, kMessageMs);
    list.UndoCellEdit();
}

// Every row's text in one column, in row order; an empty list gives an empty vector.
std::vector<std::string> ColumnTexts(const CMyListCtrl& list, int columnId) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemTextById(row, columnId));
    return texts;
}

// Some rows of the operators' table need the server: a failed link counts as the answer that keeps
// the data safe (`linkFailure`), and an unreadable result as `readFailure`.
bool InstallersHaveRow(const std::string& statement, bool linkFailure, bool slotFailure, bool readFailure) {
    CServerSqlSession session(g_serverConnection, kUserQuerySlot);
    // Each way the session can fail returns the fallback its caller chose instead of a lookup
    // answer.
    switch (session.Open()) {
    case ISqlSession::OpenResult::kNoConnection:
        return linkFailure;
    case ISqlSession::OpenResult::kNoSlot:
        return slotFailure;
    case ISqlSession::OpenResult::kOpen:
        break;
    }
    bool found = false;
    // Any returned row counts; only whether one arrived matters.
    const auto read = session.Read(statement, [&found](const ResultRow&) { found = true; });
    // A read that does not end as kRead ignores rows already seen and returns readFailure.
    return read == ISqlSession::ReadResult::kRead ? found : readFailure;
}

// The operator-edit checks' server questions, both limited to firms other than the logged-in
// operator's.
OperatorEditLookups ServerLookups() {
    const std::string firm = std::to_string(g_operatorFirmId);
    OperatorEditLookups lookups;
    // Every failure answers true, so a name counts as taken when the server cannot tell.
    lookups.loginNameTakenElsewhere = [firm](const std::string& name) {
        return InstallersHaveRow("SELECT `name` FROM `installers` WHERE `firmId`!='" + firm +
                                     "' AND `name`='" + EscapeSqlString(name) + "'",
                                 true, true, true);
    };
    // Only a missing connection answers true; no slot or a failed read answers false.
    lookups.supervisorElsewhere = [firm] {
        return InstallersHaveRow("SELECT `rightTemplateId` FROM `installers` WHERE `firmId`!='" + firm +
                                     "' AND `rightTemplateId`=1",
                                 true, false, false);
    };
    return lookups;
}

// False when the edit was refused (and undone).
bool CheckCardCodeEdit(CMyListCtrl& list, int row, int columnId, const CardCodeColumns& columns) {
    // The edited column decides the part; a column that is neither the site nor the card column
    // counts as the code.
    CardCodePart part = CardCodePart::kCode;
    if (columnId == columns.site)
        part = CardCodePart::kSite;
    else if (columnId == columns.card)
        part = CardCodePart::kCard;
    // The code cell's leading unsigned number, the code before this edit, goes with the new text
    // into ApplyCardCodeEdit.
    const std::uint32_t codeBefore = plat::LeadingUint32(list.GetItemTextById(row, columns.code));
    const CardCodeEdit edit = ApplyCardCodeEdit(part, list.GetItemTextById(row, columnId), codeBefore);
    // Without cells the edit is refused: its refusal text is shown and the cell restored.
    if (!edit.cells) {
        UndoEdit(list, edit.refusal);
        return false;
    }
    // All three cells are rewritten from the result, so code, site and card agree after each
    // accepted edit.
    list.SetItemTextById(row, columns.code, std::to_string(edit.cells->code));
    list.SetItemTextById(row, columns.site, std::to_string(edit.cells->site));
    list.SetItemTextById(row, columns.card, std::to_string(edit.cells->card));
    return true;
}

void CheckUsersEdit(CMyListCtrl& list, int row, int column, int columnId) {
    // An edit touches at most one set; a column outside both goes straight to marking the change.
    for (const CardCodeColumns& columns : {kCardCode, kCardCode2}) {
        const bool cardCodeColumn =
            columnId == columns.code || columnId == columns.site || columnId == columns.card;
        // A refused edit changed nothing that the change notice could report.
        if (cardCodeColumn && !CheckCardCodeEdit(list, row, columnId, columns))
            return;
    }
    // Sets the bit for the display column index, not the column id, under the row's record id.
    g_columnChangeMasks.SetBit(ReadRecordId(list.GetItemTextById(row, USERS_COL_ID)),
                               static_cast<unsigned>(column));
}

void CheckWorktimeEdit(CMyListCtrl& list, int row, int columnId) {
    if (columnId != WORKTIME_COL_WORKGROUP && columnId != WORKTIME_COL_RECORD_TYPE)
        return;
    // Either accepted edit stamps the row with the current operator.
    list.SetItemTextById(row, WORKTIME_COL_MODIFIED_BY,
                         OperatorModifiedByText(g_operatorUserId, g_operatorPersonName));
    // A new workgroup also marks the row for full recalculation.
    if (columnId == WORKTIME_COL_WORKGROUP)
        list.SetItemTextById(row, WORKTIME_COL_RECALCULATION, kFullRecalculationText);
}

void CheckParkingTicketEdit(CMyListCtrl& list, int row, int columnId) {
    if (columnId != TICKETS_COL_AMOUNT_OF_BONUS)
        return;
    // A fraction would be cut to its whole part when saved.
    if (!ReadWholeFreeUnits(list.GetItemTextById(row, TICKETS_COL_AMOUNT_OF_BONUS))) {
        UndoEdit(list, kFreeUnitsNotWholeText);
        return;
    }
    // The end of free parking is recomputed from the arrival time and the bonus units, with the
    // configured minutes per unit.
    list.SetItemTextById(row, TICKETS_COL_END_OF_FREE_PARKING,
                         EndOfFreeParking(list.GetItemTextById(row, TICKETS_COL_ARRIVING_TIME),
                                          list.GetItemTextById(row, TICKETS_COL_AMOUNT_OF_BONUS),
                                          g_timeUnitInMins));
}

void CheckOperatorEdit(CMyListCtrl& list, int row, int columnId) {
    OperatorCellEdit edit;
    edit.columnId = columnId;
    edit.row = row;
    // The check gets the cell's previous text and the whole login-name and rights columns, so it
    // can compare the edit against every row.
    edit.previousText = list.GetEditedCellPreviousText();
    edit.loginNames = ColumnTexts(list, INSTALLERS_COL_LOGIN_NAME);
    edit.rightsCells = ColumnTexts(list, INSTALLERS_COL_RIGHTS);
    edit.operatorFirmId = g_operatorFirmId;
    // A returned text means refusal: it is shown and the edit undone; nullopt accepts the edit.
    if (const std::optional<std::string> undo = CheckOperatorCellEdit(edit, ServerLookups())) {
        UndoEdit(list, *undo);
        return;
    }
    const std::string id = list.GetItemTextById(row, INSTALLERS_COL_ID);
    // Only rows already holding an id are noted as changed; rows without one are skipped.
    if (columnId == INSTALLERS_COL_LDAP_USER_NAME && !id.empty())
        NoteChangedLdapOperator(ReadRecordId(id));
    if (columnId == INSTALLERS_COL_PASSWORD && !id.empty())
        NoteChangedPasswordOperator(ReadRecordId(id));
}

void CheckDoorGroupEdit(QWidget* owner, CMyListCtrl& list, int row, int columnId) {
    if (columnId != DOORGROUPS_COL_GUEST_PREFERENCES)
        return;
    // The guest settings are edited in their own panel, never in the cell.
    list.UndoCellEdit();
    // Three outcomes in order: an open editor refuses, a row without id refuses, otherwise the
    // record is opened and the editor is shown only if OpenRecord succeeds.
    if (g_doorGroupGuestEditDlg != nullptr && g_doorGroupGuestEditDlg->isVisible()) {
        plat::ShowMessage(owner,
                          "Előbb fejezze be (zárja be) az aktuálisan szerkesztett ajtócsoport szerkesztését!",
                          "KorvantaClient");
    } else if (list.GetItemTextById(row, DOORGROUPS_COL_ID).empty()) {
        plat::ShowMessage(
            owner,
            "Az ajtócsoport addig nem szerkeszthető, míg nincs azonosítója!\nMentse az adatokat, majd "
            "próbálja újra!",
            "KorvantaClient");
    } else if (g_doorGroupGuestEditDlg != nullptr &&
               g_doorGroupGuestEditDlg->OpenRecord(list.GetItemTextById(row, DOORGROUPS_COL_ID),
                                                   list.GetItemTextById(row, DOORGROUPS_COL_NAME))) {
        g_doorGroupGuestEditDlg->ShowKeepingForeground();
    }
}

} // namespace

// Runs after an in-place edit; row, display column and column id are read back from the list and
// handed to the current view's check. Views without a case accept every edit unchanged.
void CWRBClientDlg::OnCellEdited() {
    const int row = m_list->GetEditedRow();
    const int column = m_list->GetEditedColumn();
    const int columnId = m_list->GetColumnIdAt(column);
    switch (g_currentView) {
    case kViewUsers:
        CheckUsersEdit(*m_list, row, column, columnId);
        // The user editor reloads the row after the check, so it shows the cells as accepted or
        // restored.
        if (g_userEditDlg != nullptr)
            g_userEditDlg->LoadListRow(row);
        break;
    case kViewWorktime:
        CheckWorktimeEdit(*m_list, row, columnId);
        break;
    case kViewValidParkingTickets:
        CheckParkingTicketEdit(*m_list, row, columnId);
        break;
    case kViewOperators:
        CheckOperatorEdit(*m_list, row, columnId);
        break;
    case kViewDoorGroups:
        CheckDoorGroupEdit(this, *m_list, row, columnId);
        break;
    default:
        break;
    }
}

// Only the operators view's admin row reacts: its delete mark is reverted by restoring the row's
// previous flags, with a message.
void CWRBClientDlg::OnDeleteMarkToggled() {
    const int row = m_list->GetDeleteMarkRow();
    if (g_currentView != kViewOperators ||
        m_list->GetItemTextById(row, INSTALLERS_COL_LOGIN_NAME) != kAdminLoginName)
        return;
    if (g_messageBar != nullptr)
        g_messageBar->Show(kAdminNotDeletableText, true, kMessageMs);
    m_list->SetRowFlags(row, m_list->GetDeleteMarkPreviousData());
}

void CWRBClientDlg::ConnectCardLearningChoices() {
    // Without a filter bar there are no combos to connect.
    if (m_filterBar == nullptr)
        return;
    // Only the operator's own choices count, not the ones the view switch makes.
    connect(m_filterBar->CardLearningModeCombo(), &QComboBox::activated, this,
            &CWRBClientDlg::OnCardLearningModeChosen);
    connect(m_filterBar->CardLearningReaderCombo(), &QComboBox::activated, this,
            &CWRBClientDlg::OnCardLearningReaderChosen);
}

// Index 0 or less turns learning off: the reader choice and counter hide, the count resets to 0
// and the layout is redone for the changed visibility.
void CWRBClientDlg::OnCardLearningModeChosen(int index) {
    QComboBox* readers = m_filterBar->CardLearningReaderCombo();
    QLineEdit* counter = m_filterBar->CardLearningCountEdit();
    readers->setVisible(index > 0);
    counter->setVisible(index > 0);
    if (index <= 0) {
        g_cardLearningCount = 0;
        counter->setText(QStringLiteral("0"));
        RecalcLayout();
        return;
    }
    // Any other mode forgets the last seen event and rebuilds the reader list.
    g_cardLearningLastEventId = kUnknownEventId;
    readers->clear();
    // Entry 0 is the prompt with door 0, mirrored by the leading 0 in g_cardLearningReaderDoors,
    // so combo index i matches door entry i.
    readers->addItem(QString::fromUtf8(kChooseReaderText), 0u);
    g_cardLearningReaderDoors = {0};
    CServerSqlSession session(g_serverConnection, kUserQuerySlot);
    // If the session cannot open, only the prompt entry remains.
    if (session.Open() == ISqlSession::OpenResult::kOpen) {
        session.Read(BuildCardLearningReadersStatement(), [readers](const ResultRow& row) {
            const std::uint32_t doorId = row.Unsigned(0);
            readers->addItem(QString::fromStdString(FormatDoorText(doorId, row.Text(1))), doorId);
            g_cardLearningReaderDoors.push_back(doorId);
        });
    }
    // The selection goes back to the prompt, so no reader is chosen yet.
    readers->setCurrentIndex(0);
    RecalcLayout();
}

void CWRBClientDlg::OnCardLearningReaderChosen(int /*index*/) {
    // The chosen index is not read; the newest event id becomes the mark, and it stays
    // kUnknownEventId if the session fails to open.
    g_cardLearningLastEventId = kUnknownEventId;
    CServerSqlSession session(g_serverConnection, kUserQuerySlot);
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    session.Read(BuildNewestEventIdStatement(),
                 [](const ResultRow& row) { g_cardLearningLastEventId = row.Unsigned(0); });
}
