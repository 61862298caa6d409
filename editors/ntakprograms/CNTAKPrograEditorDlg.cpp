/*
 * A window holding one editable list of programs. OnInitDialog builds the columns from kColumns,
 * loads the choices and rows through NtakPrograms::Load, and sets one editor per column.
 * OnCellEdited cleans the sub-program cell after an edit. OnClose asks about pending edits, drops
 * referenced deletions, saves the flagged rows, clears their flags and ends the window. FitList
 * keeps the list sized to the window.
 */
#include "editors/ntakprograms/CNTAKPrograEditorDlg.h"

#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "editors/frame/EditorSavers.h"
#include "editors/ntakprograms/NtakPrograms.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/SaveFrame.h"

#include <QPainter>

namespace {

// Slot 0 of the server connection serves both the load and the save.
constexpr int kSlot = 0;
constexpr int kCellEditedCommand = 200;
// The list gives up this much of its width and height to its painted scroll bars.
constexpr int kScrollBarRoom = 12;

struct ProgramColumn {
    const char* captionKey;
    int width;
};
// One entry per column, in NtakPrograms column order: a language key for the caption and a width.
// An entry's position in this table is also its column id.
constexpr ProgramColumn kColumns[NtakPrograms::kColumnCount] = {{"report_10_identifier", 70},
                                                                {"report_10_name", 200},
                                                                {"ntak_programType", 200},
                                                                {"ntak_programCategory", 200},
                                                                {"ntak_programFrequency", 200},
                                                                {"report_10_validFrom", 120},
                                                                {"report_10_validTo", 120},
                                                                {"ntak_programLocation", 200},
                                                                {"ntak_programLocationPostalCode", 120},
                                                                {"ntak_subProgramIdList", 200},
                                                                {"ntak_programLastModified", 120},
                                                                {"ntak_programActive", 120}};

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

} // namespace

CNTAKPrograEditorDlg::CNTAKPrograEditorDlg(QWidget* parent)
    : plat::DialogBase(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowMaximizeButtonHint),
      m_list(new CMyListCtrl(this)) {
    setWindowTitle(QStringLiteral("dialog_NTAKProgramEditor"));
    resize(plat::DluRectToPixels(0, 0, 409, 256).size());
    const QRect listPlace = plat::DluRectToPixels(7, 7, 395, 242);
    // Only the top-left corner is kept: FitList reuses its x as the left, right and bottom margin,
    // so the width and height given here are not used afterwards.
    m_listOrigin = listPlace.topLeft();
    m_list->setAccessibleName(QStringLiteral("NTAK programok"));
    RegisterItem(kIdList, m_list);
    m_list->SetCellEditNotify(kCellEditedCommand, [this](int) { OnCellEdited(); });
    FitList();
    TranslateWindow(g_languageTable, this);
}

CNTAKPrograEditorDlg::~CNTAKPrograEditorDlg() = default;

void CNTAKPrograEditorDlg::OnInitDialog() {
    m_list->Reset(ListPopupSettings::ForView(Text, "dialog_NTAKProgramEditor", true));
    for (int column = 0; column < NtakPrograms::kColumnCount; ++column) {
        const ProgramColumn& description = kColumns[column];
        // Each column's id equals its index, so GetColumnIdAt in OnCellEdited yields NtakPrograms
        // column constants.
        m_list->InsertColumnWithId(column,
                                   {Text(description.captionKey), ColumnAlign::Left, description.width},
                                   description.width, column);
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    // A failed open or read has already shown its box; the list then gets whatever rows were read.
    const NtakPrograms::Loaded loaded = NtakPrograms::Load(session, prompter);
    for (const NtakPrograms::Row& row : loaded.rows) {
        const int index = m_list->InsertItem(m_list->GetItemCount(), row[0]);
        for (int column = 1; column < NtakPrograms::kColumnCount; ++column)
            m_list->SetItemText(index, column, row[static_cast<std::size_t>(column)]);
    }
    // Editors follow column order. The id and last-modified columns get none; the three reference
    // columns choose among the loaded ChoiceList texts. Start and end take up to 19 characters,
    // and active chooses between YesNoText of 0 and 1.
    m_list->SetColumnEditors(
        {ColumnEditor::None(), ColumnEditor::Text(256, false, false),
         ColumnEditor::Choice(loaded.types.Texts()), ColumnEditor::Choice(loaded.categories.Texts()),
         ColumnEditor::Choice(loaded.frequencies.Texts()), ColumnEditor::TextOrChoice(19, false, false, {}),
         ColumnEditor::TextOrChoice(19, false, false, {}), ColumnEditor::Text(256, false, false),
         ColumnEditor::Text(16, false, false), ColumnEditor::Text(1024, false, false), ColumnEditor::None(),
         ColumnEditor::Choice(std::vector<std::string>{YesNoText(0), YesNoText(1)})});
}

void CNTAKPrograEditorDlg::OnCellEdited() {
    const int row = m_list->GetEditedRow();
    // Only an edit of the sub-program column on a real row is cleaned; for example "12;;a 7"
    // becomes "12,7".
    if (m_list->GetColumnIdAt(m_list->GetEditedColumn()) != NtakPrograms::kSubPrograms || row < 0)
        return;
    const std::string cell = m_list->GetItemText(row, NtakPrograms::kSubPrograms);
    const std::string sanitised = NtakPrograms::SanitiseSubPrograms(cell);
    if (sanitised != cell)
        m_list->SetItemText(row, NtakPrograms::kSubPrograms, sanitised);
}

void CNTAKPrograEditorDlg::OnClose() {
    CListCtrlRows rows(*m_list);
    CMessageBoxPrompter prompter(this);
    // When StopForOpenCellEditor returns true, the window stays open.
    if (StopForOpenCellEditor(rows, prompter))
        return;
    // With no changed or marked rows, the window ends at once without a question.
    if (rows.ChangedCount() + rows.MarkedCount() == 0) {
        EndDialog(plat::kIdCancel);
        return;
    }
    const std::string question =
        FormatText(Text("message_saveChanges"),
                   {static_cast<unsigned>(rows.ChangedCount()), static_cast<unsigned>(rows.MarkedCount())});
    switch (prompter.AskYesNoCancel(question)) {
    case IPrompter::Answer::kCancel:
        return;
    case IPrompter::Answer::kNo:
        EndDialog(plat::kIdCancel);
        return;
    case IPrompter::Answer::kYes:
        break;
    }
    CServerSqlSession session(g_serverConnection, kSlot);
    // Referenced deletions are unmarked, or the save abandoned, before the changes are collected,
    // so Changes no longer treats those rows as deletions.
    if (!NtakPrograms::SettleReferencedDeletions(session, prompter, rows))
        return;
    EditorSaveContext context{session, prompter};
    const FlaggedRowsResult result = SaveFlaggedRows(context, NtakPrograms::Changes(rows));
    // A failed save has shown its box; the window stays open with its edits pending.
    if (!result.stored)
        return;
    ClearStoredFlags(rows, result.changes);
    ShowSavedNotice(prompter, result);
    EndDialog(plat::kIdCancel);
}

void CNTAKPrograEditorDlg::FitList() {
    const int margin = m_listOrigin.x();
    // The width loses both side margins and the scroll-bar room. The height loses the top offset,
    // one margin and the scroll-bar room.
    m_list->setGeometry(margin, m_listOrigin.y(), width() - 2 * margin - kScrollBarRoom,
                        height() - m_listOrigin.y() - margin - kScrollBarRoom);
}

void CNTAKPrograEditorDlg::resizeEvent(QResizeEvent* event) {
    plat::DialogBase::resizeEvent(event);
    FitList();
    update();
}

void CNTAKPrograEditorDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CDockedPanel::PaintPanelBackground(painter, size());
}
