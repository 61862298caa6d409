/*
 * Builds the department validator panel: the record's id and name fields above a two-column list
 * of validator users and levels. LoadRecord reloads the validators of the department in the id
 * field. It shows them read-only at first and makes the list editable, with choice editors for
 * users and levels, only after a complete load. SaveValidators settles pending edits: it stops
 * while a cell editor is open, skips saving when nothing is pending or the load was incomplete,
 * asks the operator, and replaces the department's validator set. The list keeps its size offset
 * from the panel's as the panel is resized.
 */
#include "editors/departments/CDepartmentEditDlg.h"

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/departments/DepartmentValidators.h"
#include "editors/frame/EditorSavers.h"
#include "editors/frame/PendingEditsQuestion.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/SaveFrame.h"

#include <QResizeEvent>

QPointer<CDepartmentEditDlg> g_departmentEditDlg;

namespace {

constexpr int kSlot = 0;
constexpr int kUserColumnWidth = 370;
constexpr int kLevelColumnWidth = 160;
// The list gives up this much of its width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 12;

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

// 376×325 dialog units converted to the panel's pixel size.
QSize PanelSize() {
    return plat::DluRectToPixels(0, 0, 376, 325).size();
}

} // namespace

CDepartmentEditDlg::CDepartmentEditDlg(QWidget* owner)
    : CRecordPanel(owner, PanelSize()), m_list(new CMyListCtrl(this)) {
    setWindowTitle(QStringLiteral("Állománycsoport érvényesítői"));
    AddRecordField(kIdRecordId, QStringLiteral("Azonosító:"), plat::DluRectToPixels(7, 7, 34, 12),
                   plat::DluRectToPixels(43, 7, 54, 12));
    AddRecordField(kIdRecordName, QStringLiteral("Név:"), plat::DluRectToPixels(105, 7, 34, 12),
                   plat::DluRectToPixels(141, 7, 217, 12));
    const QRect listPlace = plat::DluRectToPixels(7, 25, 362, 293);
    m_list->setGeometry(listPlace.adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_list->setAccessibleName(QStringLiteral("Érvényesítők"));
    RegisterItem(kIdList, m_list);
    // Built read-only at first; LoadDepartment rebuilds it as editable only after a complete load.
    PrepareList(false);
    // The tab order follows the reading order; the "×" comes last.
    setTabOrder(Item(kIdRecordId), Item(kIdRecordName));
    setTabOrder(Item(kIdRecordName), m_list);
    setTabOrder(m_list, Item(kIdClose));
    MakeResizable();
    // Taken after MakeResizable, so resizeEvent changes the list by exactly as much as the panel
    // changed.
    m_builtSize = size();
    m_builtListSize = m_list->size();
}

CDepartmentEditDlg::~CDepartmentEditDlg() = default;

void CDepartmentEditDlg::PrepareList(bool editable) {
    // Runs again on every load, first read-only and then editable if the load is complete. Sorting
    // stays off, so rows keep their loaded order.
    ListPopupSettings popup = ListPopupSettings::ForView(Text, "title_8_departments", editable);
    popup.dontSaveEnabled = false;
    m_list->Reset(popup);
    m_list->EnableSorting(false);
    // Column ids come from DepartmentValidators, so the replacement built from the rows finds the
    // user and level cells.
    m_list->InsertColumnWithId(0, {Text("validator_user"), ColumnAlign::Left, kUserColumnWidth},
                               kUserColumnWidth, DepartmentValidators::kUserColumn);
    m_list->InsertColumnWithId(1, {Text("validator_level"), ColumnAlign::Left, kLevelColumnWidth},
                               kLevelColumnWidth, DepartmentValidators::kLevelColumn);
}

bool CDepartmentEditDlg::LoadRecord() {
    LoadDepartment();
    // Reports success to the panel whatever LoadDepartment returned.
    return true;
}

bool CDepartmentEditDlg::LoadDepartment() {
    // The department id is read again from the id field on every load.
    m_departmentId = plat::LeadingUint32(RecordIdText());
    // Cleared before loading, so a failed or partial load makes SaveValidators drop the edits
    // instead of storing them.
    m_loadComplete = false;
    PrepareList(false);
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    const DepartmentValidators::Loaded loaded =
        DepartmentValidators::Load(session, prompter, m_departmentId, g_operatorFirmId);
    m_loadComplete = loaded.complete;
    if (m_loadComplete) {
        // Rebuilding the list gives it editable columns. Users are chosen from the loaded user
        // list, and levels from LevelChoices.
        PrepareList(true);
        m_list->SetColumnEditors({ColumnEditor::Choice(loaded.users.Texts()),
                                  ColumnEditor::Choice(DepartmentValidators::LevelChoices().Texts())});
    }
    for (const DepartmentValidators::Row& row : loaded.rows) {
        // Rows are appended in load order: the user in column 0 and the level in column 1.
        const int index = m_list->InsertItem(m_list->GetItemCount(), row.user);
        m_list->SetItemText(index, 1, row.level);
    }
    return m_loadComplete;
}

bool CDepartmentEditDlg::SaveValidators() {
    CListCtrlRows rows(*m_list);
    CMessageBoxPrompter prompter(this);
    // An open cell editor stops the save, and false keeps the panel with its edits.
    if (StopForOpenCellEditor(rows, prompter))
        return false;
    // With nothing pending or an incomplete load, the flags are cleared and nothing is written,
    // and the panel may go on.
    if (rows.ChangedCount() + rows.MarkedCount() == 0 || !m_loadComplete) {
        m_list->ClearAllRowFlags();
        return true;
    }
    // kKeep returns false so the edits stay; kDrop clears the flags without writing.
    switch (AskAboutPendingEdits(prompter, rows.ChangedCount(), rows.MarkedCount())) {
    case PendingEdits::kKeep:
        return false;
    case PendingEdits::kDrop:
        m_list->ClearAllRowFlags();
        return true;
    case PendingEdits::kSave:
        break;
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    EditorSaveContext context{session, prompter};
    const EditorSaveResult result =
        ReplaceSet(context, DepartmentValidators::Replacement(m_departmentId, rows));
    // A failed store keeps the row flags, so the same edits can be saved again.
    if (!result.stored)
        return false;
    ShowSavedNotice(prompter, result);
    m_list->ClearAllRowFlags();
    return true;
}

// Example: built at 560×440 with the list at 500×380, a panel grown to 600×500 gives the list
// 540×440.
void CDepartmentEditDlg::resizeEvent(QResizeEvent* event) {
    CRecordPanel::resizeEvent(event);
    // A default QSize is invalid until the constructor records the built size, so resizes during
    // construction leave the list alone.
    if (m_builtSize.isValid())
        m_list->resize(m_builtListSize + (event->size() - m_builtSize));
}
