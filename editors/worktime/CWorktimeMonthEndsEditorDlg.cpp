/*
 * Edits the month-end dates of one year in a list with a year picker above it. LoadYear rebuilds
 * the list's columns and rows from the server for the picked year and records that year in
 * m_storedYear. A year change or a cancel first runs SaveChanges, which settles the list's flagged
 * rows and mirrors each stored change back into the list. If the operator keeps the edits, the
 * picker returns to the stored year and the dialog stays open.
 */
#include "editors/worktime/CWorktimeMonthEndsEditorDlg.h"

#include "common/CLanguageTable.h"
#include "editors/frame/FlaggedListSettling.h"
#include "editors/frame/PendingEditsQuestion.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/controls/ControlTextFit.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CellTexts.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr int kSlot = 0;
constexpr int kScrollBarRoom = 12;
constexpr int kIdColumnWidth = 70;
constexpr int kDateColumnWidth = 140;
constexpr int kDateLength = 10;
// The command id the list reports with each finished cell edit.
constexpr int kDateEditedCommand = 1;

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

} // namespace

CWorktimeMonthEndsEditorDlg::CWorktimeMonthEndsEditorDlg(QWidget* parent)
    : plat::DialogBase(parent), m_session(g_serverConnection, kSlot), m_prompter(this),
      m_year(new QDateEdit(this)), m_list(new CMyListCtrl(this)) {
    setWindowTitle(QStringLiteral("dialog_worktimeMonthEndsEditor"));
    setFixedSize(plat::DluRectToPixels(0, 0, 167, 193).size());
    auto* label = new PlainLabel(QStringLiteral("Év:"), this);
    label->setGeometry(plat::DluRectToPixels(7, 9, 20, 10));
    CDockedPanel::PaintAsStatic(label);
    m_year->setGeometry(plat::DluRectToPixels(30, 7, 60, 14));
    m_year->setDisplayFormat(QStringLiteral("yyyy"));
    m_year->setDate(QDate::currentDate());
    m_year->setAccessibleName(QStringLiteral("Év"));
    m_list->setGeometry(
        plat::DluRectToPixels(7, 26, 153, 160).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_list->setAccessibleName(QStringLiteral("Hónapzárások"));
    RegisterItem(kIdYear, m_year);
    RegisterItem(kIdList, m_list);
    setTabOrder(m_year, m_list);
    // Every date change, including the month or day, arrives here; OnYearChanged returns at once
    // when the year is the same.
    connect(m_year, &QDateEdit::dateChanged, this, [this] { OnYearChanged(); });
}

CWorktimeMonthEndsEditorDlg::~CWorktimeMonthEndsEditorDlg() = default;

void CWorktimeMonthEndsEditorDlg::OnInitDialog() {
    LoadYear();
    TranslateWindow(g_languageTable, this);
    // The title is measured after translation, because the translated title is the one shown.
    FitToTitle();
    FitControlsToTexts(*this);
}

void CWorktimeMonthEndsEditorDlg::FitToTitle() {
    // The window manager's title bar shows the title beside its own buttons and icon.
    constexpr int kTitleBarRoom = 120;
    const int wanted = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarRoom;
    // For example, a 300-pixel title plus 120 is 420; in a 340-pixel dialog the list widens by 80
    // and the dialog becomes 420 wide.
    if (wanted <= width())
        return;
    m_list->resize(m_list->width() + wanted - width(), m_list->height());
    setFixedWidth(wanted);
}

void CWorktimeMonthEndsEditorDlg::LoadYear() {
    // Each year change runs LoadYear again, so the reset drops the old rows and columns before
    // both are added back.
    ListPopupSettings popup = ListPopupSettings::ForView(Text, "dialog_worktimeMonthEndsEditor", true);
    m_list->Reset(popup);
    m_list->EnableSorting(false);
    m_list->InsertColumnWithId(kMonthEndIdColumn,
                               {Text("report_10_identifier"), ColumnAlign::Left, kIdColumnWidth},
                               kIdColumnWidth, kMonthEndIdColumn);
    m_list->InsertColumnWithId(kMonthEndDateColumn,
                               {Text("report_5_date"), ColumnAlign::Left, kDateColumnWidth}, kDateColumnWidth,
                               kMonthEndDateColumn);
    // Only the date column can be edited, with at most 10 characters.
    m_list->SetColumnEditors({ColumnEditor::None(), ColumnEditor::Text(kDateLength, false, false)});
    m_list->SetCellEditNotify(kDateEditedCommand, [this](int) { OnDateEdited(); });
    // The year is recorded before the rows load, so OnYearChanged compares against the year the
    // list shows.
    m_storedYear = m_year->date().year();
    for (const MonthEnd& monthEnd : LoadMonthEnds(m_session, m_storedYear)) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), IdText(monthEnd.id));
        m_list->SetItemText(row, kMonthEndDateColumn, monthEnd.date);
    }
}

void CWorktimeMonthEndsEditorDlg::OnDateEdited() {
    const int row = m_list->GetEditedRow();
    // Edits in any other column pass without a check.
    if (m_list->GetEditedColumn() != kMonthEndDateColumn)
        return;
    const std::string typed = m_list->GetItemText(row, kMonthEndDateColumn);
    if (IsMonthEndDateText(typed))
        return;
    // The cell gets its earlier text back before the refusal is shown.
    m_list->UndoCellEdit();
    m_prompter.Inform(MonthEndRefusedText(typed), false);
}

bool CWorktimeMonthEndsEditorDlg::SaveChanges(bool silent) {
    CListCtrlRows rows(*m_list);
    EditorSaveContext context{m_session, m_prompter};
    ListSettlingAsk ask;
    // When silent is set, there is no question and no notice.
    if (!silent)
        ask.question = PendingEditsQuestionText(rows.ChangedCount(), rows.MarkedCount());
    ask.notice = !silent;
    // A row inserted and left without a date would be stored as no date at all.
    ask.refusal = [&rows]() -> std::optional<std::string> {
        if (const std::optional<std::string> undated = FirstUndatedMonthEnd(rows))
            return MonthEndsNotSavedText(*undated);
        return std::nullopt;
    };
    const ListSettling settling =
        SettleFlaggedList(context, rows, MonthEndStatements(), ask, [this](const StoredRowChange& change) {
            // Deleted and forgotten rows leave the list, and inserted rows show the id the server
            // gave them.
            if (change.kind == RowChangeKind::kDelete || change.kind == RowChangeKind::kForget)
                m_list->DeleteItem(change.row);
            else if (change.kind == RowChangeKind::kInsert)
                m_list->SetItemText(change.row, kMonthEndIdColumn, IdText(change.newId));
        });
    // Only kKept counts as not settled, which makes the callers stay on the year or keep the
    // dialog open.
    return settling != ListSettling::kKept;
}

void CWorktimeMonthEndsEditorDlg::OnYearChanged() {
    if (m_year->date().year() == m_storedYear)
        return;
    if (SaveChanges(false)) {
        LoadYear();
        return;
    }
    // The blocker keeps the reset from running OnYearChanged again. Day 1 exists in every month,
    // so the date is valid in the stored year.
    const QSignalBlocker blocker(m_year);
    m_year->setDate(QDate(m_storedYear, m_year->date().month(), 1));
}

void CWorktimeMonthEndsEditorDlg::OnCancel() {
    // The dialog closes only when the edits were saved or dropped.
    if (SaveChanges(false))
        EndDialog(plat::kIdCancel);
}

void CWorktimeMonthEndsEditorDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CDockedPanel::PaintPanelBackground(painter, size());
}
