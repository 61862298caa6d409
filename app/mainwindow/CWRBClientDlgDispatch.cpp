// The dispatcher: the main window's buttons, its two check lists and the period bookkeeping act on
// the operator's input as it arrives, beside its normal handling, in a fixed order of checks.
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/DoorLists.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/MainWindowStatements.h"
#include "app/mainwindow/MouseMessages.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/DoorAddress.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IMenuChooser.h"
#include "platform/qt/IMessageBox.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"

#include <cstdio>
#include <functional>
#include <utility>

#include <QDateTimeEdit>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// Query slot used by every statement in this file.
constexpr int kSlot = 0;
constexpr int kErrorMs = 3000;
// The value of g_currentView for the events view, which uses the door filter list instead of the
// download node list.
constexpr int kEventsView = 0;
// Rule bits passed when fetching the operator's door group rules: every bit set.
constexpr std::uint32_t kAllRuleBits = 0xFFFFFFFF;
// The operators view's columns that take the right templates and the bus services.
constexpr int kRightTemplateColumn = 7;
constexpr int kBusServiceColumn = 11;

// Command ids of the computation menu; the four exports are consecutive, so their kind is the
// offset from kExportNexonber, e.g. command 6 gives kind 2.
enum ComputationItem : unsigned {
    kExportNexonber = 4,
    kExportNovitax = 5,
    kExportTopSoft = 6,
    kExportKulcsBer = 7,
    kSummaryReport = 8,
    kCompactSummaryReport = 9,
    kAttendanceRegisters = 10,
};

// Shows the language table's text for key as an error; nothing happens without a message bar.
void ShowError(const char* key) {
    if (g_messageBar != nullptr)
        g_messageBar->Show(g_languageTable.GetText(key), true, kErrorMs);
}

// True when the input's target is the window itself or any of its descendants; null on either side
// gives false.
bool IsInside(const plat::HookedInput& input, const QWidget* window) {
    return window != nullptr && input.target != nullptr &&
           (input.target == window || window->isAncestorOf(input.target));
}

// The id zero-padded to ten digits in brackets, then a space and the name: id 42 and "Bus" give
// "[0000000042] Bus".
std::string IdReferenceText(std::uint32_t id, const std::string& name) {
    char text[16];
    std::snprintf(text, sizeof text, "[%010u] ", id);
    return text + name;
}

// Keeps the date and replaces the time of day, clearing the milliseconds.
SYSTEMTIME WithTime(SYSTEMTIME date, unsigned hour, unsigned minute, unsigned second) {
    date.wHour = static_cast<std::uint16_t>(hour);
    date.wMinute = static_cast<std::uint16_t>(minute);
    date.wSecond = static_cast<std::uint16_t>(second);
    date.wMilliseconds = 0;
    return date;
}

// Reads the rest of a result, so that the slot takes the next statement.
void DrainRows(CQuerySequence& sequence) {
    for (CSqlRow row; sequence.FetchRow(row);) {
    }
}

} // namespace

// Called for each piece of input: input inside either date picker first makes the filter bar take
// their readings, then the check lists and the main list see it, in that order.
void CWRBClientDlg::OnHookedMessage(const plat::HookedInput& input) {
    // The tooltips of the view buttons are the widgets' own.
    if (m_filterBar != nullptr &&
        (IsInside(input, m_filterBar->DateFromPicker()) || IsInside(input, m_filterBar->DateToPicker())))
        m_filterBar->TakePickerReadings();
    HandleCheckListClicks(input);
    HandleMainListInput(input);
}

// The outside-click close runs before the header double-click toggles; each check ignores input
// that is not its own.
void CWRBClientDlg::HandleCheckListClicks(const plat::HookedInput& input) {
    CloseCheckListsOnOutsideClick(input);
    if (m_filterBar != nullptr) {
        ToggleAllOnHeaderDoubleClick(input, m_filterBar->DoorFilterList());
        ToggleAllOnHeaderDoubleClick(input, m_filterBar->DownloadNodeList());
    }
}

// The buttons under the list act on their own click, so that the keyboard and a screen reader reach
// them as the mouse does.
void CWRBClientDlg::ConnectFilterBarButtons() {
    // Each pair binds a global button to its action; the globals may be null.
    const std::pair<CSkinnedButton*, std::function<void()>> actions[] = {
        {g_openEntranceButton, [this] { OnManualDoorButton(false, false); }},
        {g_openExitButton, [this] { OnManualDoorButton(true, false); }},
        {g_printTicketButton, [this] { OnManualDoorButton(false, true); }},
        {g_computationButton, [this] { OnComputationButton(); }},
        {g_editRightTemplatesButton, [this] { OnRightTemplatesButton(); }},
        {g_editBusServicesButton, [this] { OnBusServicesButton(); }},
        {g_editWorktimeMonthEndsButton,
         [this] {
             if (m_screens.monthEndsEditor)
                 m_screens.monthEndsEditor(this);
         }},
        {g_todayButton, [this] { OnTodayButton(); }},
        {g_saveAndReloadButton, [this] { SaveAndReloadView(); }},
        {g_todayBackButton, [this] { OnDayStepButton(false); }},
        {g_todayForwardButton, [this] { OnDayStepButton(true); }},
        {g_lastClosedMonthButton, [this] { OnPeriodButton(static_cast<int>(PeriodStep::LastClosedMonth)); }},
        {g_lastClosedBackButton, [this] { OnPeriodButton(static_cast<int>(PeriodStep::MonthBack)); }},
        {g_lastClosedForwardButton, [this] { OnPeriodButton(static_cast<int>(PeriodStep::MonthForward)); }},
        {g_doorFilterButton, [this] { OnDoorFilterButton(); }},
        {g_filterButton, [this] { ShowFilterRulesPanel(); }},
        {g_downloadUsersButton, [this] { OnDownloadButton(false); }},
        {g_downloadSelectedUsersButton, [this] { OnDownloadButton(true); }},
        {g_editNtakProgramsButton, [this] { OnNtakProgramsButton(); }},
    };
    // A null button is skipped, so only created buttons get a handler.
    for (const auto& [button, action] : actions) {
        if (button != nullptr)
            connect(button, &QAbstractButton::clicked, this, action);
    }
}

// Gathers the doors the operator may use, asks the door note screen for a door and a note, and
// sends the request and its event only when a non-empty note came back.
void CWRBClientDlg::OnManualDoorButton(bool exitDoors, bool print) {
    DoorNoteRequest request;
    if (g_serverConnection.Connect()) {
        std::optional<std::vector<CDoorAccessRule>> rules;
        // An operator with a door group sees only doors its rules contain; if the rules cannot be
        // read (nullopt), every door from the query is offered.
        if (g_operatorDoorGroupId != 0)
            rules = GetDoorGroupRules(kSlot, g_operatorDoorGroupId, 0, kAllRuleBits);
        CQuerySequence sequence(g_serverConnection, kSlot);
        // Print shares the entrance range with the entrance button; only exitDoors chooses the
        // exit range.
        if (sequence.Open() && sequence.Read(ManualDoorStatement(exitDoors ? ManualDoorRange::Exit
                                                                           : ManualDoorRange::Entrance))) {
            for (CSqlRow row; sequence.FetchRow(row);) {
                const std::uint32_t id = row.Unsigned(0);
                if (rules && !RulesContainDoor(*rules, id))
                    continue;
                request.doorIds.push_back(id);
                request.doorTexts.push_back(FormatDoorText(id, row.Text(1)));
            }
        }
    }
    // When the connection or the query fails the screen still opens, with empty door lists.
    const std::optional<DoorNoteAnswer> answer =
        m_screens.doorNote ? m_screens.doorNote(this, request) : std::nullopt;
    if (!answer || answer->note.empty())
        return;
    const ManualDoorAction action = print ? ManualDoorAction::Print : ManualDoorAction::Open;
    // The request first: the event log tells of a door opened only when the server took the request.
    if (!g_serverConnection.Connect()) {
        ShowError("message_errorConnect");
        return;
    }
    CQuerySequence sequence(g_serverConnection, kSlot);
    if (!sequence.OpenSlot()) {
        ShowError("message_errorSQLConnect");
        return;
    }
    // With ||, a failed request skips the event statement, and either failure shows the same
    // error.
    if (!sequence.Query(ManualDoorRequestStatement(action, answer->doorId)) ||
        !sequence.Query(ManualDoorEventStatement(action, answer->doorId, PersonText(), answer->note)))
        ShowError("message_errorSQLQuery");
}

void CWRBClientDlg::OnComputationButton() {
    plat::PopupMenu menu;
    menu.SetName(g_computationButton->text().toStdString());
    // The four exports appear only with the modifier right; the reports are always offered.
    if (HasRight(g_viewRights, RightMask::kModifier)) {
        menu.AddCommand("Időadatok exportálása nexONBÉR szoftverhez", kExportNexonber)
            .AddCommand("Időadatok exportálása Novitax szoftverhez", kExportNovitax)
            .AddCommand("Időadatok exportálása TopSoft szoftverhez", kExportTopSoft)
            .AddCommand("Időadatok exportálása Kulcs-Bér szoftverhez", kExportKulcsBer)
            .AddSeparator();
    }
    menu.AddCommand("Összesítő riport készítése a kiválasztott időszakra", kSummaryReport)
        .AddCommand("Kompakt összesítő riport készítése a kiválasztott időszakra", kCompactSummaryReport)
        .AddSeparator()
        .AddCommand("Jelenléti ív(ek) készítése a kiválasztott időszakra", kAttendanceRegisters);
    const QPoint corner = g_computationButton->mapToGlobal(QPoint(0, 0));
    const unsigned chosen = plat::CurrentMenuChooser().Choose(this, menu, corner);
    switch (chosen) {
    case kExportNexonber:
    case kExportNovitax:
    case kExportTopSoft:
    case kExportKulcsBer:
        if (m_screens.payrollExport)
            m_screens.payrollExport(this, static_cast<PayrollExportKind>(chosen - kExportNexonber));
        break;
    case kSummaryReport: {
        // Each report first brings the current filter's SQL up to date.
        RefreshCurrentFilterSql();
        // Yes chooses CSV; any other answer gives HTML.
        const bool asCsv =
            plat::ShowMessage(this,
                              "CSV formátumban készüljön el az összesítő riport?\n\nIgen -> CSV\nNem -> HTML",
                              "KorvantaClient", plat::MessageButtons::YesNo,
                              plat::MessageIcon::Question) == plat::MessageAnswer::Yes;
        if (m_screens.attendanceSummaryReport)
            m_screens.attendanceSummaryReport(*m_list, asCsv);
        break;
    }
    case kCompactSummaryReport:
        RefreshCurrentFilterSql();
        if (m_screens.compactSummaryReport)
            m_screens.compactSummaryReport(1);
        break;
    case kAttendanceRegisters:
        RefreshCurrentFilterSql();
        if (m_screens.attendanceRegisters)
            m_screens.attendanceRegisters();
        break;
    // Any other returned id does nothing.
    default:
        break;
    }
}

void CWRBClientDlg::OnRightTemplatesButton() {
    if (!m_screens.rightTemplateEditor)
        return;
    // Whatever the editor's end, its template list is the one to choose from now.
    if (const auto templates = m_screens.rightTemplateEditor(this))
        m_list->SetColumnEditor(kRightTemplateColumn, ColumnEditor::Choice(*templates));
}

// Runs only when the editor screen exists and returns true; then the bus service column's choices
// are rebuilt from the server.
void CWRBClientDlg::OnBusServicesButton() {
    if (!m_screens.busServicesEditor || !m_screens.busServicesEditor(this))
        return;
    CQuerySequence sequence(g_serverConnection, kSlot);
    if (!sequence.Open())
        return;
    // The first choice is the not-defined entry with id 0; an open failure returns silently, a
    // query or result failure shows an error and keeps the old choices.
    std::vector<std::string> choices = {IdReferenceText(0, g_languageTable.GetText("common_notDefined"))};
    if (!sequence.Query(kBusServicesStatement)) {
        ShowError("message_errorSQLQuery");
        return;
    }
    if (!sequence.GetResult()) {
        ShowError("message_errorSQLGetResult");
        return;
    }
    for (CSqlRow row; sequence.FetchRow(row);)
        choices.push_back(IdReferenceText(row.Unsigned(0), row.Text(1)));
    m_list->SetColumnEditor(kBusServiceColumn, ColumnEditor::Choice(std::move(choices)));
}

void CWRBClientDlg::OnTodayButton() {
    if (m_filterBar == nullptr)
        return;
    m_filterBar->SetEventDateRangeToToday(false);
    m_filterBar->SaveDateRangeAndCheckAuto();
    g_eventListReload = true;
}

void CWRBClientDlg::OnDayStepButton(bool forward) {
    if (m_filterBar == nullptr)
        return;
    m_filterBar->SetAutoDate(false);
    const auto step = [forward](const SYSTEMTIME& date) {
        return forward ? AddOneDay(date) : SubtractOneDay(date);
    };
    // The start is set to 00:00:00 and the end to 23:59:59 before both move one day, so forward, a
    // range from day D 10:15 to day E 08:00 becomes D+1 00:00:00 to E+1 23:59:59.
    m_filterBar->SetPeriod(step(WithTime(m_filterBar->PeriodFrom(), 0, 0, 0)),
                           step(WithTime(m_filterBar->PeriodTo(), 23, 59, 59)));
}

// Asks the server for the period of the given step, counted from the current period's start.
void CWRBClientDlg::OnPeriodButton(int step) {
    if (m_filterBar == nullptr)
        return;
    CQuerySequence sequence(g_serverConnection, kSlot);
    if (!sequence.Open())
        return;
    const SYSTEMTIME from = m_filterBar->PeriodFrom();
    bool monthEnds = false;
    CSqlRow row;
    // The month-end mode stays false when its read fails or returns no row; the period is still
    // asked for.
    if (sequence.Read(kMonthEndModeStatement) && sequence.FetchRow(row)) {
        monthEnds = row.Signed(0) != 0;
        DrainRows(sequence);
    }
    // A failed read or no row leaves the pickers as they are.
    if (!sequence.Read(PeriodStatement(static_cast<PeriodStep>(step), monthEnds, from)) ||
        !sequence.FetchRow(row))
        return;
    // A period the server could not work out (too few month ends) leaves the pickers alone.
    const std::optional<DateRange> period = PeriodFromRow(row);
    DrainRows(sequence);
    if (period)
        m_filterBar->SetPeriod(period->from, period->to);
}

void CWRBClientDlg::OnDoorFilterButton() {
    if (m_filterBar == nullptr)
        return;
    // The events view uses the door filter list, every other view the download node list; the
    // button toggles its visibility.
    QTreeWidget* list =
        g_currentView == kEventsView ? m_filterBar->DoorFilterList() : m_filterBar->DownloadNodeList();
    if (list == nullptr)
        return;
    list->setVisible(!list->isVisible());
    // The list opens over the main list and its scroll bars.
    if (list->isVisible())
        list->raise();
}

void CWRBClientDlg::CloseCheckListsOnOutsideClick(const plat::HookedInput& input) {
    if (m_filterBar == nullptr)
        return;
    // Only the door filter list's window is tested, and a release outside it hides whichever of
    // the two lists is visible.
    QTreeWidget* doorFilter = m_filterBar->DoorFilterList();
    // The button's own click opens the list: it is not a click elsewhere.
    if (IsInside(input, g_doorFilterButton) ||
        !IsMouseMessageOutsideWindow(input, doorFilter, {QEvent::MouseButtonRelease}))
        return;
    for (QTreeWidget* list : {doorFilter, m_filterBar->DownloadNodeList()}) {
        if (list != nullptr && list->isVisible())
            list->hide();
    }
}

// Acts only on a double-click on the list's header.
void CWRBClientDlg::ToggleAllOnHeaderDoubleClick(const plat::HookedInput& input, QTreeWidget* list) {
    if (list == nullptr || list->header() == nullptr ||
        !IsMouseMessageInWindow(input, list->header(), {QEvent::MouseButtonDblClick}))
        return;
    // If any item is not fully checked, all get ticked; only when all are ticked do all get
    // unticked. Three items with two ticked become three ticked; an empty list changes nothing.
    bool anyUnticked = false;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        anyUnticked = anyUnticked || list->topLevelItem(row)->checkState(0) != Qt::Checked;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, anyUnticked ? Qt::Checked : Qt::Unchecked);
}

// Anything but Yes to the confirmation cancels.
void CWRBClientDlg::OnDownloadButton(bool selectedOnly) {
    if (plat::ShowMessage(this, g_languageTable.GetText("message_sureToDownloadUsers"), "KorvantaClient",
                          plat::MessageButtons::YesNo, plat::MessageIcon::Question,
                          1) != plat::MessageAnswer::Yes)
        return;
    if (!selectedOnly) {
        // All users come from AllDownloadUserIds; otherwise the ids are the leading numbers of the
        // first column of each selected row.
        g_downloadUserIds = AllDownloadUserIds();
    } else {
        g_downloadUserIds.clear();
        for (int row : m_list->GetSelectedRows())
            g_downloadUserIds.push_back(plat::LeadingUint32(m_list->GetItemText(row, 0)));
    }
    // The id list is left in g_downloadUserIds for the download screen.
    if (m_screens.downloadUsers)
        m_screens.downloadUsers(*this);
}

// Refused with a message while the door group guest settings editor is visible.
void CWRBClientDlg::OnNtakProgramsButton() {
    if (g_doorGroupGuestEditDlg != nullptr && g_doorGroupGuestEditDlg->isVisible()) {
        plat::ShowMessage(this, "Előbb fejezze be a vendégbeállítások szerkesztését!", "KorvantaClient");
        return;
    }
    if (m_screens.ntakProgramEditor)
        m_screens.ntakProgramEditor(this);
}
