/*
 * Runs the docked work group editor on top of the week panel's load, store, copy and paste cycle.
 * The constructor builds the panel's own third row (pattern buttons and the work and rest day
 * counts) before the shared controls, then registers the day labels those controls create. The
 * week hooks read the seven days with the work group helpers and then read their paid holiday
 * flags on the same session, which colour the day labels. A left double click on a date opens that
 * day's holiday, and the Monday row can be spread over the whole loaded year as a work and rest
 * cycle.
 */
#include "editors/weeks/CWorkGroupEditDlg.h"

#include "editors/frame/EditorMessages.h"
#include "editors/weeks/CEditHoliday.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WorkGroupWeek.h"
#include "editors/weeks/WorkRestYear.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/QtColor.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

#include <string>

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

QPointer<CWorkGroupEditDlg> g_workGroupEditDlg;

namespace {

constexpr int kDateWidth = 70;
constexpr int kTimeWidth = 185;
constexpr int kCodeWidth = 70;
constexpr int kOvertimeCodeWidth = 102;
constexpr const char* kColumnHeaders[WorkGroupWeek::kRuleCells] = {"Peremidő kezdete (ÓÓ:PP)",
                                                                   "1. Törzsidő kezdete (ÓÓ:PP)",
                                                                   "1. Törzsidő vége (ÓÓ:PP)",
                                                                   "2. Törzsidő kezdete (ÓÓ:PP)",
                                                                   "2. Törzsidő vége (ÓÓ:PP)",
                                                                   "Peremidő vége (ÓÓ:PP)",
                                                                   "Eszmei munkaidő kezdete (ÓÓ:PP)",
                                                                   "Eszmei munkaidő vége (ÓÓ:PP)",
                                                                   "Ebédidő hossza (ÓÓ:PP)",
                                                                   "Ebédidő kezdete (ÓÓ:PP)",
                                                                   "Ebédidő vége (ÓÓ:PP)",
                                                                   "Érkezési eltolás (ÓÓ:PP)",
                                                                   "Távozási eltolás (ÓÓ:PP)",
                                                                   "Ebédidő típusa",
                                                                   "Túlóra göngyölítése (ÓÓ:PP)",
                                                                   "Juttatáskód",
                                                                   "Juttatáskód túlóra"};

// A digits-only field registered under its id; the validator also accepts empty text.
QLineEdit* AddDigitsEdit(CDockedPanel& panel, int id, const QString& name, const QRect& place) {
    auto* edit = new QLineEdit(&panel);
    edit->setGeometry(place);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // A cycle longer than the generated range changes nothing, so three digits are enough.
    edit->setMaxLength(WorkRestYear::kMaxDigits);
    edit->setAccessibleName(name);
    panel.RegisterItem(id, edit);
    return edit;
}

} // namespace

// The flags start as seven cleared entries, so that the day labels can be coloured before any week
// is read.
CWorkGroupEditDlg::CWorkGroupEditDlg(QWidget* owner)
    : CWeekPanel(owner, WorkGroupWeek::kRuleCells, "Munkarend"),
      m_workDays(AddDigitsEdit(*this, kIdWorkDays, QStringLiteral("Munkanapok száma"),
                               plat::DluRectToPixels(204, 39, 18, 13))),
      m_restDays(AddDigitsEdit(*this, kIdRestDays, QStringLiteral("Szünnapok száma"),
                               plat::DluRectToPixels(262, 39, 18, 13))),
      m_holidayFlags(kDaysInWeek) {
    setWindowTitle(QStringLiteral("Munkarend"));
    struct Button {
        int id;
        const char* caption;
        QRect place;
    };
    const Button buttons[] = {
        {kIdEveryOtherWeek, "Egész év 2 naponként", plat::DluRectToPixels(kListLeftDlu, 39, 76, 13)},
        {kIdEveryThirdWeek, "Egész év 3 naponként", plat::DluRectToPixels(kListLeftDlu + 78, 39, 76, 13)},
        {kIdWorkRestPattern, "<- Hétfői nap ezek szerint egész évre",
         plat::DluRectToPixels(322, 39, 130, 13)},
    };
    for (const Button& button : buttons) {
        auto* control = new CSkinnedButton(QString::fromUtf8(button.caption), this);
        control->setGeometry(button.place);
        control->setAccessibleName(QString::fromUtf8(button.caption));
        // The every-second and every-third paste buttons stay disabled until a week is copied (see
        // OnWeekCopied); only the pattern button works from the start.
        control->setEnabled(button.id == kIdWorkRestPattern);
        RegisterItem(button.id, control);
    }
    AddStaticText(QStringLiteral("nap munka"), plat::DluRectToPixels(224, 40, 36, 11));
    AddStaticText(QStringLiteral("nap szünet"), plat::DluRectToPixels(282, 40, 38, 11));
    // The day labels exist only once the shared controls are built, so they are registered after
    // this call.
    BuildControls();
    for (int day = 0; day < kDaysInWeek; ++day)
        RegisterItem(kIdFirstDayLabel + day, DayLabels()[static_cast<std::size_t>(day)]);
    setTabOrder(m_workDays, m_restDays);
    // Double clicks land on the viewport, not on the list itself, so the filter is installed
    // there.
    List()->viewport()->installEventFilter(this);

    connect(ItemAs<QAbstractButton>(kIdEveryOtherWeek), &QAbstractButton::clicked, this,
            [this] { PasteIntoWeeks(WorkGroupWeek::WeeksEvery(2, ShownWeek().week)); });
    connect(ItemAs<QAbstractButton>(kIdEveryThirdWeek), &QAbstractButton::clicked, this,
            [this] { PasteIntoWeeks(WorkGroupWeek::WeeksEvery(3, ShownWeek().week)); });
    connect(ItemAs<QAbstractButton>(kIdWorkRestPattern), &QAbstractButton::clicked, this,
            [this] { GenerateWorkRestYear(); });
}

CWorkGroupEditDlg::~CWorkGroupEditDlg() = default;

void CWorkGroupEditDlg::InsertRuleColumns() {
    CMyListCtrl& list = *List();
    // Column ids run from 1 to kRuleCells and match the list column they occupy, so the header of
    // column c is entry c - 1.
    for (int column = 1; column <= WorkGroupWeek::kRuleCells; ++column) {
        const std::string caption = kColumnHeaders[column - 1];
        // The two code columns get fixed widths. Every other rule column, the lunch type included,
        // is as wide as a time column needs for its caption.
        const int width = column == WorkGroupWeek::kCodeColumn ? kCodeWidth
                          : column == WorkGroupWeek::kOvertimeCodeColumn
                              ? kOvertimeCodeWidth
                              : TimeColumnWidth(kTimeWidth, caption);
        list.InsertColumnWithId(column, {caption, ColumnAlign::Left, width}, width, column);
    }
    // The date column is sized last, after all rule columns exist.
    list.SetColumnWidth(0, DateColumnWidth(kDateWidth));
}

std::vector<ColumnEditor> CWorkGroupEditDlg::RuleEditors() const {
    // The None entry for the date column keeps the vector index equal to the column number.
    std::vector<ColumnEditor> editors = {ColumnEditor::None()};
    for (int column = 1; column <= WorkGroupWeek::kRuleCells; ++column) {
        if (WorkGroupWeek::IsTimeColumn(column))
            editors.push_back(ColumnEditor::Text(kTimeCellMaxLength, false, false));
        else if (column == WorkGroupWeek::kLunchTypeColumn)
            editors.push_back(ColumnEditor::Choice(std::vector<std::string>(
                WorkGroupWeek::LunchTypeTexts().begin(), WorkGroupWeek::LunchTypeTexts().end())));
        else
            editors.push_back(ColumnEditor::Text(WorkGroupWeek::kCodeMaxLength, false, true));
    }
    return editors;
}

WeekRows CWorkGroupEditDlg::ReadWeek(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                     const std::array<std::string, 7>& days, bool /*reloadChoices*/) {
    // The labels show no holidays until this week's are read.
    m_holidayFlags.assign(kDaysInWeek, {});
    ColourDayLabels();
    return WorkGroupWeek::LoadDays(session, prompter, groupId, days);
}

bool CWorkGroupEditDlg::ReadAfterWeek(ISqlSession& session, IPrompter& prompter) {
    // The dates come from the list's column 0, so this relies on the rows the list holds at the
    // time of the call.
    return ReadHolidayFlags(session, prompter);
}

SetReplacement CWorkGroupEditDlg::WeekReplacement(std::uint32_t groupId, const IListRows& rows) const {
    return WorkGroupWeek::Replacement(groupId, rows);
}

void CWorkGroupEditDlg::OnWeekCopied() {
    for (const int id : {kIdEveryOtherWeek, kIdEveryThirdWeek}) {
        if (QWidget* button = Item(id))
            button->setEnabled(true);
    }
}

bool CWorkGroupEditDlg::ReadHolidayFlags(ISqlSession& session, IPrompter& prompter) {
    // One date per list row, in list order, so flag i belongs to row i and to day label i.
    std::vector<std::string> days;
    for (int row = 0; row < List()->GetItemCount(); ++row)
        days.push_back(List()->GetItemText(row, 0));
    const std::optional<std::vector<PaidHolidays::DayFlags>> flags =
        PaidHolidays::LoadFlags(session, prompter, days);
    // After a failed read every flag is cleared, so no label keeps a holiday colour it may no
    // longer have.
    m_holidayFlags.assign(kDaysInWeek, {});
    if (flags)
        std::copy(flags->begin(), flags->end(), m_holidayFlags.begin());
    ColourDayLabels();
    // Success only when every date was checked; the failure has already been shown by the read.
    return flags.has_value();
}

bool CWorkGroupEditDlg::LoadHolidayFlags() {
    // Opens a session of its own on the panel's slot; the closer ends it when the method returns.
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    if (!OpenEditorSession(session, prompter))
        return false;
    const SqlSessionCloser closer(session);
    return ReadHolidayFlags(session, prompter);
}

void CWorkGroupEditDlg::ColourDayLabels() {
    for (int day = 0; day < kDaysInWeek; ++day) {
        QLabel* label = DayLabels()[static_cast<std::size_t>(day)];
        QPalette palette = label->palette();
        const std::optional<COLORREF> colour =
            PaidHolidays::LabelColour(m_holidayFlags[static_cast<std::size_t>(day)]);
        // Days without a flag fall back to the panel's own text colour, which undoes an earlier
        // holiday colour.
        palette.setColor(QPalette::WindowText,
                         colour ? plat::ToQColor(*colour) : QWidget::palette().color(QPalette::WindowText));
        label->setPalette(palette);
    }
}

void CWorkGroupEditDlg::EditHolidayOfRow(int row) {
    // A hit outside the list's rows or past the seven flags is ignored.
    if (row < 0 || row >= List()->GetItemCount() || row >= kDaysInWeek)
        return;
    const std::string day = List()->GetItemText(row, 0);
    const PaidHolidays::DayFlags flags = m_holidayFlags[static_cast<std::size_t>(row)];
    CServerSqlSession session(g_serverConnection, kSlot);
    // Without the server the double click does nothing.
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return;
    PaidHolidays::Holiday holiday;
    holiday.date = day;
    {
        const SqlSessionCloser closer(session);
        // A make-up day opens no dialog. It only names the holiday it makes up for, and nothing is
        // shown when that lookup finds no row.
        if (flags.makeUp) {
            const std::optional<PaidHolidays::MadeUp> madeUp = PaidHolidays::HolidayMadeUpOn(session, day);
            session.Close();
            if (madeUp)
                CMessageBoxPrompter(this).Inform(PaidHolidays::MadeUpNoticeText(*madeUp), true);
            return;
        }
        // A stored holiday is read so that the dialog edits it. For a day that is not a holiday,
        // the dialog starts from a new record holding only the date.
        if (flags.holiday) {
            CMessageBoxPrompter prompter(this);
            std::optional<PaidHolidays::Holiday> stored = PaidHolidays::ReadHoliday(session, prompter, day);
            // The read has already shown its failure, and the dialog is not opened.
            if (!stored)
                return;
            holiday = std::move(*stored);
        }
    }
    // The closer's scope has ended, so the session is not held open while the modal dialog runs.
    CEditHoliday dialog(this, holiday);
    if (plat::RunModal(dialog) != plat::kIdOk)
        return;
    CMessageBoxPrompter prompter(this);
    EditorSaveContext context{session, prompter};
    // The day's holiday record is replaced, or only deleted when the dialog asked for deletion,
    // then the flags are read again to recolour the labels.
    ReplaceSet(context, PaidHolidays::Replacement(dialog.Edited(), dialog.DeleteRequested()));
    LoadHolidayFlags();
}

void CWorkGroupEditDlg::GenerateWorkRestYear() {
    // The year is the stored week's, the one the list was loaded for, while the start week is the
    // one on the slider. The counts are the leading integers of the two fields.
    const std::optional<std::vector<WorkRestYear::Day>> days = WorkRestYear::Days(
        StoredWeek().year, ShownWeek().week, plat::LeadingInteger(m_workDays->text().toStdString()),
        plat::LeadingInteger(m_restDays->text().toStdString()));
    // Invalid counts are reported before the list is checked, so a bad cycle is reported even
    // while the week is still loading.
    if (!days) {
        CMessageBoxPrompter(this).Inform(WorkRestYear::kInvalidParameterText, false);
        return;
    }
    // The pattern is the Monday row as it reads now, edits included; a week read in part has none.
    if (!IsLoadComplete() || List()->GetItemCount() == 0)
        return;
    CListCtrlRows rows(*List());
    // The Monday row as it reads now, unstored edits included.
    const WorkGroupWeek::DayValues monday = WorkGroupWeek::ReadValues(ListRow(rows, 0));
    CServerSqlSession session(g_serverConnection, kSlot);
    CMessageBoxPrompter prompter(this);
    EditorSaveContext context{session, prompter};
    // Stored under the group the week was loaded for, then the shown week is loaded again to show
    // the generated values.
    ReplaceSet(context, WorkRestYear::Replacement(LoadedGroupId(), StoredWeek().year, *days, monday));
    LoadWeek(false);
}

bool CWorkGroupEditDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex hit = List()->indexAt(mouse->position().toPoint());
        // Only a left double click on a date cell opens the holiday. The event is still handed on
        // to the base filter, so the list handles it as usual.
        if (mouse->button() == Qt::LeftButton && hit.isValid() && hit.column() == 0)
            EditHolidayOfRow(hit.row());
    }
    return CWeekPanel::eventFilter(watched, event);
}
