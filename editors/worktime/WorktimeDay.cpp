/*
 * Models one worker's worktime day on the server: its events, choice lists, validation and the
 * changes an operator may make. Each server action opens the session and holds a SqlSessionCloser
 * for its scope. Changes go through Send, which adds an audit row after each statement that
 * succeeds. Each sent event change is followed by MarkModified, and the action ends with Refresh,
 * which re-reads the events and the validation. m_range bounds where a manual event may go, from
 * the day to the next day, while the listed range runs from the day before to the day after.
 */
#include "editors/worktime/WorktimeDay.h"

#include "common/DoorAddress.h"
#include "common/RightFlags.h"
#include "common/SqlText.h"
#include "editors/frame/EditorMessages.h"
#include "editors/worktime/CalendarDay.h"
#include "editors/worktime/WorktimeDayStatements.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"
#include "views/worktime/WorktimeCells.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr const char* kNoEventChosenText = "Nem jelölt ki eseményt!";
constexpr const char* kNotManualText =
    "A kijelölt események között szerepel nem kézzel felvitt esemény, ezért a kérés nem hajtható végre!";
constexpr const char* kSureToDeleteText = "Biztosan törli a kijelölt kézzel felvitt eseményeket?";
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kTimeLength = 19;

std::string DayText(std::chrono::sys_days days) {
    const std::chrono::year_month_day date(days);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The column order must match the select in DayEventsStatement.
DayEvent EventOfRow(const ResultRow& row) {
    DayEvent event;
    event.id = row.Unsigned(0);
    event.time = row.Text(1);
    event.doorId = row.Unsigned(2);
    event.doorName = row.Text(3);
    event.code = row.Unsigned(4);
    event.codeLabel = row.Text(5);
    event.functionCode = row.Unsigned(6);
    event.functionLabel = row.Text(7);
    event.note = row.Text(8);
    event.disabled = row.Unsigned(9) != 0;
    return event;
}

// "[%03u] label" for an event code, "[%02u] label" for a function code.
std::string CodeText(int digits, std::uint32_t code, std::string_view label) {
    char number[24];
    // The width comes from `digits`, so code 7 gives "[007]" with 3 digits and "[07]" with 2.
    std::snprintf(number, sizeof number, "[%0*u]", digits, code);
    return std::string(number) + " " + std::string(label);
}

} // namespace

std::optional<DayRange> DayRangeOf(std::string_view day) {
    const std::optional<std::chrono::sys_days> start = ParseCalendarDay(day);
    if (!start)
        return std::nullopt;
    // For example, "2026-03-09" gives "2026-03-09 00:00:00" to "2026-03-10 23:59:59", which covers
    // the day and the next one.
    return DayRange{DayText(*start) + " 00:00:00", DayText(*start + std::chrono::days(1)) + " 23:59:59"};
}

std::optional<DayRange> ListedRangeOf(std::string_view day) {
    const std::optional<std::chrono::sys_days> start = ParseCalendarDay(day);
    if (!start)
        return std::nullopt;
    // For example, "2026-03-09" gives "2026-03-08 00:00:00" to "2026-03-10 23:59:59".
    return DayRange{DayText(*start - std::chrono::days(1)) + " 00:00:00",
                    DayText(*start + std::chrono::days(1)) + " 23:59:59"};
}

bool IsInDayRange(const DayRange& range, std::string_view time) {
    // Fixed-width texts compare as the times they show.
    return time.size() == kTimeLength && time >= range.start && time <= range.end;
}

std::string DayRangeRefusalText(const DayRange& range, std::string_view time) {
    return "A megadott időpont\n\n\t" + std::string(time) + "\n\nkívülesik a megengedett tartományon\n\n\t" +
           range.start + " .. " + range.end;
}

DayEventClass ClassifyDayEvent(const DayEvent& event, std::string_view day) {
    // The time's date prefix is compared with the day. Another day is checked first, then
    // disabled, then the manual code.
    if (std::string_view(event.time).substr(0, kDateLength) != day)
        return DayEventClass::kOtherDay;
    if (event.disabled)
        return DayEventClass::kDisabled;
    return event.code == kManualEventCode ? DayEventClass::kManual : DayEventClass::kPlain;
}

std::vector<std::string> DayEventCells(const DayEvent& event) {
    char id[16];
    // The ten-digit zero-padded id makes the texts sort in the same order as the numbers.
    std::snprintf(id, sizeof id, "%010u", event.id);
    return {id,
            event.time,
            FormatDoorText(event.doorId, event.doorName),
            CodeText(3, event.code, event.codeLabel),
            CodeText(2, event.functionCode, event.functionLabel),
            event.note};
}

WorktimeDay::WorktimeDay(ISqlSession& session, IPrompter& prompter, std::string day, std::uint32_t userId,
                         bool readOnly, bool validated, WorktimeDayOperator op)
    : m_session(session), m_prompter(prompter), m_day(std::move(day)), m_userId(userId), m_readOnly(readOnly),
      m_operator(std::move(op)), m_range(DayRangeOf(m_day)), m_validated(validated) {
    // A day that is not a date cannot take events.
    if (!m_range)
        m_readOnly = true;
}

bool WorktimeDay::Open() {
    return OpenEditorSession(m_session, m_prompter);
}

bool WorktimeDay::Send(const std::string& statement) {
    if (!m_session.Execute(statement)) {
        m_prompter.Inform(kStatementFailedText, false);
        return false;
    }
    // The audit row is not the operator's change: a missing one does not undo it.
    m_session.Execute(BuildAuditQuery(statement));
    return true;
}

void WorktimeDay::FillChoiceLists() {
    m_doors.Clear();
    m_functions.Clear();
    if (!Open())
        return;
    const SqlSessionCloser closer(m_session);
    // If a read fails, the later lists stay empty and m_mustValidate keeps its earlier value.
    if (!CheckRead(m_session.Read(DayDoorsStatement(),
                                  [this](const ResultRow& row) {
                                      m_doors.AddText(row.Unsigned(0),
                                                      FormatDoorText(row.Unsigned(0), row.Text(1)));
                                  }),
                   m_prompter))
        return;
    if (!CheckRead(m_session.Read(
                       DayFunctionsStatement(),
                       [this](const ResultRow& row) { m_functions.AddRecord(row.Unsigned(0), row.Text(1)); }),
                   m_prompter))
        return;
    // The flag is reset first, so a read with no row leaves it false.
    m_mustValidate = false;
    CheckRead(m_session.Read(DayMustValidateStatement(m_userId),
                             [this](const ResultRow& row) { m_mustValidate = row.Unsigned(0) != 0; }),
              m_prompter);
}

bool WorktimeDay::Refresh() {
    m_events.clear();
    if (!Open())
        return false;
    const SqlSessionCloser closer(m_session);
    // The validation is read only when the events were read.
    return ReadEvents() && ReadValidation();
}

bool WorktimeDay::ReadEvents() {
    const std::optional<DayRange> listed = ListedRangeOf(m_day);
    // A day that is not a date lists no events, and this counts as success.
    if (!listed)
        return true;
    return CheckRead(m_session.Read(DayEventsStatement(m_userId, listed->start, listed->end,
                                                       m_operator.languageTable, m_onlyWorktimeEvents),
                                    [this](const ResultRow& row) { m_events.push_back(EventOfRow(row)); }),
                     m_prompter);
}

bool WorktimeDay::ReadValidation() {
    std::optional<std::uint32_t> validatedBy;
    if (!CheckRead(m_session.Read(DayValidatedByStatement(m_userId, m_day),
                                  [&validatedBy](const ResultRow& row) { validatedBy = row.Unsigned(0); }),
                   m_prompter))
        return false;
    // No row means the server gave no answer, which is reported as a failed result.
    if (!validatedBy) {
        m_prompter.Inform(kResultFailedText, false);
        return false;
    }
    // Both 0 and kValidationWithdrawn mean not validated. Once set, m_validationChanged is never
    // cleared here.
    const bool validated = *validatedBy != 0 && *validatedBy != kValidationWithdrawn;
    if (validated != m_validated)
        m_validationChanged = true;
    m_validated = validated;
    return true;
}

void WorktimeDay::MarkModified() {
    // The event change is on the server whatever this update does: the flags follow the events, and a
    // refused update is shown so that the operator knows the day's row was not marked.
    Send(MarkDayModifiedStatement(m_userId, m_day, m_operator.userId, m_mustValidate));
    // The flags are set even when the mark statement failed.
    m_modified = true;
    m_validated = false;
    m_validationChanged = true;
}

const DayEvent* WorktimeDay::FindEvent(std::uint32_t id) const {
    const auto found = std::find_if(m_events.begin(), m_events.end(),
                                    [id](const DayEvent& event) { return event.id == id; });
    // The pointer is into m_events, so Refresh clears it and leaves it dangling.
    return found == m_events.end() ? nullptr : &*found;
}

bool WorktimeDay::AddManualEvent(std::string_view time, std::optional<std::size_t> door,
                                 std::optional<std::size_t> function) {
    if (!CanAddEvents() || !m_range)
        return false;
    if (!IsInDayRange(*m_range, time)) {
        m_prompter.Inform(DayRangeRefusalText(*m_range, time), false);
        return false;
    }
    // A missing or out-of-range door or function refuses the add without a message.
    if (!door || !function || *door >= m_doors.Size() || *function >= m_functions.Size())
        return false;
    if (!Open())
        return false;
    {
        const SqlSessionCloser closer(m_session);
        if (!Send(InsertManualEventStatement(time, m_doors.Entries()[*door].id,
                                             m_functions.Entries()[*function].id, m_userId,
                                             m_operator.loginName, m_operator.personName)))
            return false;
        MarkModified();
    }
    Refresh();
    return true;
}

bool WorktimeDay::CanDeleteEvents() const {
    return !m_readOnly && HasRight(m_operator.viewRights, RightMask::kModifier);
}

bool WorktimeDay::CanApprove() const {
    return !m_readOnly && HasRight(m_operator.viewRights, RightMask::kValidator) && !m_validated;
}

bool WorktimeDay::DeleteManualEvents(const std::vector<std::uint32_t>& eventIds) {
    if (!CanDeleteEvents())
        return false;
    if (eventIds.empty()) {
        m_prompter.Inform(kNoEventChosenText, false);
        return false;
    }
    for (std::uint32_t id : eventIds) {
        const DayEvent* event = FindEvent(id);
        // Every id is checked before anything is deleted, and an id not among the listed events is
        // refused as not manual.
        if (event == nullptr || event->code != kManualEventCode) {
            m_prompter.Inform(kNotManualText, false);
            return false;
        }
    }
    if (m_prompter.AskYesNo(kSureToDeleteText) != IPrompter::Answer::kYes)
        return false;
    if (!Open())
        return false;
    {
        const SqlSessionCloser closer(m_session);
        for (std::uint32_t id : eventIds) {
            // One failure stops the remaining deletions, keeps those already sent, and skips the
            // Refresh. Each deletion sends its own mark statement.
            if (!Send(DeleteEventStatement(id)))
                return false;
            MarkModified();
        }
    }
    Refresh();
    return true;
}

bool WorktimeDay::ToggleDisabled(const std::vector<std::uint32_t>& eventIds) {
    if (!CanToggleEvents())
        return false;
    if (eventIds.empty()) {
        m_prompter.Inform(kNoEventChosenText, false);
        return false;
    }
    if (!Open())
        return false;
    // Unlike delete, toggling refreshes after a failure too, and the result reports whether every
    // toggle was sent.
    bool sent = true;
    {
        const SqlSessionCloser closer(m_session);
        for (std::uint32_t id : eventIds) {
            sent = Send(ToggleEventDisabledStatement(id));
            if (!sent)
                break;
            MarkModified();
        }
    }
    Refresh();
    return sent;
}

bool WorktimeDay::Approve() {
    // Approval sets the validation flags directly and does not call MarkModified.
    if (!CanApprove() || !Open())
        return false;
    const SqlSessionCloser closer(m_session);
    if (!Send(ApproveDayStatement(m_userId, m_day, m_operator.userId)))
        return false;
    m_validated = true;
    m_validationChanged = true;
    return true;
}
