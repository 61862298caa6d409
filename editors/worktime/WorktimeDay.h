#pragma once

#include "editors/frame/ChoiceList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IPrompter;
class ISqlSession;

// The window in which a manual event of a day may lie: the day's start up to the end of the day
// after it, both ends included; times are "YYYY-MM-DD HH:MM:SS".
struct DayRange {
    std::string start;
    std::string end;
};
// Nothing for a text that is not a date.
std::optional<DayRange> DayRangeOf(std::string_view day);
bool IsInDayRange(const DayRange& range, std::string_view time);
// The warning shown for a time outside the range.
std::string DayRangeRefusalText(const DayRange& range, std::string_view time);
// The window of the listed events: the day before the day up to the day after it.
std::optional<DayRange> ListedRangeOf(std::string_view day);

struct DayEvent {
    std::uint32_t id = 0;
    std::string time;
    std::uint32_t doorId = 0;
    std::string doorName;
    std::uint32_t code = 0;
    std::string codeLabel;
    std::uint32_t functionCode = 0;
    std::string functionLabel;
    std::string note;
    bool disabled = false;
};

// How an event's row is coloured: another day's event first, then a disabled one, then a manual one.
enum class DayEventClass { kOtherDay, kDisabled, kManual, kPlain };
DayEventClass ClassifyDayEvent(const DayEvent& event, std::string_view day);

// The cells of an event's row, columns 0 to 5.
std::vector<std::string> DayEventCells(const DayEvent& event);

// Who is editing which day.
struct WorktimeDayOperator {
    std::uint32_t userId = 0; // the operator's linked user: modifier and validator
    std::string loginName;
    std::string personName;
    std::uint32_t viewRights = 0;
    std::string languageTable;
};

// One user's one worktime day: its events around it, manual events added and deleted, events
// excluded from the worktime and returned, and the day's approval. Every event change marks the day
// as modified by the operator and withdraws its approval; the caller reads the flags afterwards.
class WorktimeDay {
public:
    WorktimeDay(ISqlSession& session, IPrompter& prompter, std::string day, std::uint32_t userId,
                bool readOnly, bool validated, WorktimeDayOperator op);

    // The door and function choices and whether the worker's department requires approval.
    void FillChoiceLists();
    // Reads the events again and the day's approval.
    bool Refresh();
    void SetOnlyWorktimeEvents(bool only) { m_onlyWorktimeEvents = only; }

    // Each true when its statements went through. Door and function are positions in the choices.
    bool AddManualEvent(std::string_view time, std::optional<std::size_t> door,
                        std::optional<std::size_t> function);
    bool DeleteManualEvents(const std::vector<std::uint32_t>& eventIds);
    bool ToggleDisabled(const std::vector<std::uint32_t>& eventIds);
    bool Approve();

    bool CanAddEvents() const { return !m_readOnly && !m_doors.Entries().empty(); }
    bool CanDeleteEvents() const;
    bool CanToggleEvents() const { return !m_readOnly; }
    bool CanApprove() const;

    const std::string& Day() const { return m_day; }
    const std::optional<DayRange>& Range() const { return m_range; }
    const std::vector<DayEvent>& Events() const { return m_events; }
    const ChoiceList& Doors() const { return m_doors; }
    const ChoiceList& Functions() const { return m_functions; }
    bool ReadOnly() const { return m_readOnly; }
    bool Validated() const { return m_validated; }
    bool ValidationChanged() const { return m_validationChanged; }
    bool Modified() const { return m_modified; }
    bool MustValidate() const { return m_mustValidate; }

private:
    bool Open();
    bool Send(const std::string& statement);
    const DayEvent* FindEvent(std::uint32_t id) const;
    void MarkModified();
    bool ReadEvents();
    bool ReadValidation();

    ISqlSession& m_session;
    IPrompter& m_prompter;
    std::string m_day;
    std::uint32_t m_userId;
    bool m_readOnly;
    WorktimeDayOperator m_operator;
    std::optional<DayRange> m_range;
    std::vector<DayEvent> m_events;
    ChoiceList m_doors;
    ChoiceList m_functions;
    bool m_onlyWorktimeEvents = false;
    bool m_validated;
    bool m_validationChanged = false;
    bool m_modified = false;
    bool m_mustValidate = false;
};
