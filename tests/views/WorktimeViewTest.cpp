/*
 * Tests the worktime sheet piece by piece: the warning and cell-lock rules, the record of each
 * worker's earliest full recalculation, and how a result row of 36 fields becomes 30 cells. It
 * also covers the select statement built from the operator's rights and the filter bar, the
 * editors offered by rights, and the update statements. SavingTheSheet then runs the save section
 * over list rows whose tags point into the days the fill loaded. It checks that each changed day
 * is written after its guard in a transaction of its own, and that the follow-up recalculations
 * come only after all the days.
 */
#include "views/worktime/WorktimeView.h"

#include "common/AbsenceCodes.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/ListColumnIds.h"
#include "views/worktime/EarliestFullRecalculations.h"
#include "views/worktime/WorktimeCells.h"
#include "views/worktime/WorktimeRowRules.h"
#include "views/worktime/WorktimeSaveSection.h"
#include "views/worktime/WorktimeStatements.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

// Expected texts of the save's closing notice and of its error after any failed statement.
constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr const char* kSaved = "notice: A változások mentésre kerültek!";
constexpr const char* kFailed = "error: Hiba történt az adatok módosítása közben (QUERY)!";

SYSTEMTIME Date(int year, int month, int day) {
    SYSTEMTIME date;
    date.wYear = static_cast<std::uint16_t>(year);
    date.wMonth = static_cast<std::uint16_t>(month);
    date.wDay = static_cast<std::uint16_t>(day);
    return date;
}

TEST(WorktimeView, WhichDaysAreDrawnAsWarnings) {
    struct Case {
        std::int32_t dutyOn, dutyOff, balance, recordType;
        bool warning;
    };
    // Only -1 counts as a missing stamp: 0 is midnight and -2 is not missing. A missing stamp with
    // a nonzero balance warns unless the record type is 39. Record types -1 and 9 warn even with
    // both stamps. Both stamps missing with a zero balance do not warn.
    const Case cases[] = {
        {-1, 480, -30, 1, true},   {-1, 480, -30, 39, false}, // taken off against the balance
        {480, -1, 15, 0, true},    {-1, -1, 0, 1, false},     // nothing owed, nothing missing
        {480, 960, -30, 1, false}, {480, 960, 0, -1, true},   // faulty stamp
        {480, 960, 0, 9, true},                               // unjustified absence
        {-1, 960, 20, -1, true},   {0, 960, 20, 1, false},    // a stamp at midnight is a stamp
        {-2, 960, 20, 1, false},   {480, 960, 0, 39, false},  {480, 960, 0, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWorktimeWarningDay(c.dutyOn, c.dutyOff, c.balance, c.recordType), c.warning)
            << c.dutyOn << " " << c.dutyOff << " " << c.balance << " " << c.recordType;
    }
}

TEST(WorktimeView, CellLockOverLockStateRightsAndChange) {
    struct Case {
        bool dayLocked;
        bool lockColumn;
        bool changed;
        bool worktimeEdit;
        bool editor;
        bool locked;
    };
    const Case cases[] = {
        // Other cells follow the day's lock, whatever the rights.
        {false, false, false, false, false, false},
        {false, false, true, true, true, false},
        {true, false, false, true, true, true},
        {true, false, true, true, true, true},
        // An open day's lock cell needs the edit right.
        {false, true, false, true, false, false},
        {false, true, false, false, true, true},
        {false, true, true, false, false, true},
        // A locked day's lock cell: the edit right together with reopening, or a lock set since the fill.
        {true, true, false, true, true, false},
        {true, true, false, true, false, true},
        {true, true, true, true, false, false},
        {true, true, true, false, true, true},
        {true, true, false, false, true, true},
        {true, true, true, false, false, true},
    };
    // Example: a locked day's lock cell changed since the fill opens with worktimeEdit alone, but
    // not with editor alone. Unchanged, the same cell needs both flags.
    for (const Case& c : cases) {
        WorktimeRights rights;
        rights.worktimeEdit = c.worktimeEdit;
        rights.editor = c.editor;
        EXPECT_EQ(IsWorktimeCellLockedFor(c.dayLocked, c.lockColumn, c.changed, rights), c.locked)
            << "locked day " << c.dayLocked << ", lock column " << c.lockColumn << ", changed " << c.changed
            << ", edit right " << c.worktimeEdit << ", editor " << c.editor;
    }
}

TEST(WorktimeView, TheEarliestFullRecalculationPerWorker) {
    struct Note {
        std::uint32_t userId;
        SYSTEMTIME date;
    };
    struct Case {
        const char* name;
        std::vector<Note> notes;
        std::vector<std::pair<std::uint32_t, SYSTEMTIME>> entries;
    };
    // Note keeps the earliest date for each worker across months and years, lists workers in the
    // order first seen, and drops a zero date. Worker 9's 5th and 1st give the 1st, and worker 4's
    // 7th and 8th give the 7th.
    const Case cases[] = {
        {"the 3rd and the 10th give the 3rd",
         {{4, Date(2026, 3, 10)}, {4, Date(2026, 3, 3)}},
         {{4, Date(2026, 3, 3)}}},
        {"a later day keeps the earlier one",
         {{4, Date(2026, 3, 3)}, {4, Date(2026, 3, 10)}},
         {{4, Date(2026, 3, 3)}}},
        {"across a month and a year",
         {{4, Date(2026, 1, 2)}, {4, Date(2025, 12, 31)}},
         {{4, Date(2025, 12, 31)}}},
        {"each worker on his own, in the order first seen",
         {{9, Date(2026, 3, 5)}, {4, Date(2026, 3, 7)}, {9, Date(2026, 3, 1)}, {4, Date(2026, 3, 8)}},
         {{9, Date(2026, 3, 1)}, {4, Date(2026, 3, 7)}}},
        {"an unreadable date is left out",
         {{4, SYSTEMTIME{}}, {5, Date(2026, 3, 2)}},
         {{5, Date(2026, 3, 2)}}},
    };
    for (const Case& c : cases) {
        EarliestFullRecalculations recalculations;
        for (const Note& note : c.notes)
            recalculations.Note(note.userId, note.date);
        ASSERT_EQ(recalculations.Entries().size(), c.entries.size()) << c.name;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(recalculations.Entries()[i].userId, c.entries[i].first) << c.name;
            EXPECT_EQ(recalculations.Entries()[i].date, c.entries[i].second) << c.name;
        }
    }
}

// A result row of the sheet's statement: every figure 0 unless given.
std::vector<std::string> SheetRow(std::vector<std::pair<int, std::string>> fields) {
    // 36 fields, as the view's statement returns them; the first fill test below shows which index
    // feeds which cell.
    std::vector<std::string> row(36, "0");
    for (auto& [index, text] : fields)
        row[static_cast<std::size_t>(index)] = std::move(text);
    return row;
}

class WorktimeFill : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        g_languageTable.Add("common_notDefined", "nincs megadva");
    }
    void TearDown() override {
        g_languageTable.Clear();
        g_viewRights = 0;
        g_editRights = 0;
        g_operatorUserId = 0;
        g_operatorFirmId = 0;
    }
    // The view's Prepare reads the work groups through the faked answer and builds the work-group
    // choices, which start with the not-defined entry.
    void Prepare(FakeSqlSession::Rows workGroups) {
        m_session.AnswerRows("FROM `workgroups`", std::move(workGroups));
        ViewFill fill{m_session, m_messages, FilterBarSnapshot(), {}};
        m_view.Prepare(fill);
    }
    MappedRow Map(std::vector<std::string> fields) {
        MappedRow row;
        m_view.MapRow(ResultRow(std::move(fields)), row);
        return row;
    }

    FakeSqlSession m_session;
    RecordingMessages m_messages;
    WorktimeView m_view;
};

TEST_F(WorktimeFill, ADayAsItsCellsShowIt) {
    Prepare({{"3", "Műszak A"}});
    // Field indices traced: 0 date, 1 and 2 worker id and name, 3 and 4 work group, 5 cost centre,
    // 6 to 8 duty on, duty off and balance in minutes, 9 weekly balance, 15 compensation times, 19
    // to 22 modifier and validator, 23 record type, 24 comment, 25 recalculation, 26 lock, 27 to
    // 30 firm and department, 31 and 35 the monthly overworks. Minutes show as h:mm: 480 gives
    // 8:00, -30 gives -0:30, 75 gives 1:15, and a duty-on of -1 gives an empty cell.
    const MappedRow row = Map(
        SheetRow({{0, "2026-03-05"}, {1, "12"},       {2, "Kiss Anna"},  {3, "3"},           {4, "Műszak A"},
                  {5, "KH-1"},       {6, "-1"},       {7, "480"},        {8, "-30"},         {9, "-1"},
                  {15, "2"},         {19, "7"},       {20, "Nagy Béla"}, {21, "4294967295"}, {23, "45"},
                  {24, "orvosnál"},  {25, "2"},       {26, "1"},         {27, "5"},          {28, "Cég"},
                  {29, "8"},         {30, "Gyártás"}, {31, "75"},        {35, "-90"}}));
    const std::pair<int, const char*> cells[] = {
        {WORKTIME_COL_DATE, "2026-03-05"},
        {WORKTIME_COL_WORKER, "[0000000012] Kiss Anna"},
        {WORKTIME_COL_WORKGROUP, "[0000000003] Műszak A"},
        {WORKTIME_COL_COST_CENTER, "KH-1"},
        {WORKTIME_COL_DUTY_ON, ""},
        {WORKTIME_COL_DUTY_OFF, "8:00"},
        {WORKTIME_COL_BALANCE, "-0:30"},
        {WORKTIME_COL_WEEKLY_BALANCE, "-0:01"},
        {WORKTIME_COL_MONTHLY_OVERWORK, "1:15"},
        {WORKTIME_COL_MONTHLY_COMP_OVERWORK, "-1:30"},
        {WORKTIME_COL_COMPENSATION_TIMES, "2"},
        {WORKTIME_COL_MODIFIED_BY, "[0000000007] Nagy Béla"},
        {WORKTIME_COL_VALIDATED_BY, "<!!!>"},
        {WORKTIME_COL_RECORD_TYPE, "[45]"},
        {WORKTIME_COL_COMMENT, "orvosnál"},
        {WORKTIME_COL_RECALCULATION, "Csak göngyölített balansz"},
        {WORKTIME_COL_LOCK, "Zárolva"},
        {WORKTIME_COL_FIRM, "[0000000005] Cég"},
        {WORKTIME_COL_DEPARTMENT, "[0000000008] Gyártás"},
    };
    for (const auto& [columnId, text] : cells) {
        ASSERT_NE(row.Find(columnId), nullptr) << columnId;
        EXPECT_EQ(*row.Find(columnId), text) << columnId;
    }
    EXPECT_EQ(row.cells.size(), 30u) << "every column has its cell";
    EXPECT_EQ(row.flags, ROWFLAG_WARNING) << "a missing stamp with a balance; not a deletion mark";
    // The first day mapped gets tag 1, its place among the loaded days.
    EXPECT_EQ(row.tag, 1u);
}

TEST_F(WorktimeFill, CellsOfTheStoredCodes) {
    Prepare({{"3", "Műszak A"}, {"4", "Éjszaka"}});
    struct Case {
        std::vector<std::pair<int, std::string>> fields;
        int columnId;
        const char* text;
    };
    // Traced: work group 0 shows the zero id with the language table's not-defined text. A
    // modifier or validator id of 0 shows an empty cell. Recalculation 0 shows "-" and the unknown
    // 3 shows nothing. Lock 2 shows as locked. Record type 30, an unused code, is empty. Firm 0
    // keeps its brackets with an empty name. A balance of -1 is one minute, not a missing mark.
    const Case cases[] = {
        {{{3, "0"}}, WORKTIME_COL_WORKGROUP, "[0000000000] nincs megadva"},
        {{{3, "4"}, {4, "Éjszaka"}}, WORKTIME_COL_WORKGROUP, "[0000000004] Éjszaka"},
        {{{19, "0"}}, WORKTIME_COL_MODIFIED_BY, ""},
        {{{21, "0"}}, WORKTIME_COL_VALIDATED_BY, ""},
        {{{21, "9"}, {22, "Tóth"}}, WORKTIME_COL_VALIDATED_BY, "[0000000009] Tóth"},
        {{{25, "0"}}, WORKTIME_COL_RECALCULATION, "-"},
        {{{25, "1"}}, WORKTIME_COL_RECALCULATION, "Teljes újraszámítás"},
        {{{25, "3"}}, WORKTIME_COL_RECALCULATION, ""},
        {{{26, "0"}}, WORKTIME_COL_LOCK, "-"},
        {{{26, "2"}}, WORKTIME_COL_LOCK, "Zárolva"},
        {{{23, "-2"}}, WORKTIME_COL_RECORD_TYPE, "[-2] Fizetett ünnep"},
        {{{23, "30"}}, WORKTIME_COL_RECORD_TYPE, ""},
        {{{27, "0"}, {28, ""}}, WORKTIME_COL_FIRM, "[0000000000] "},
        {{{6, "0"}}, WORKTIME_COL_DUTY_ON, "0:00"},
        {{{7, "-1"}}, WORKTIME_COL_DUTY_OFF, ""},
        {{{8, "-1"}}, WORKTIME_COL_BALANCE, "-0:01"},
    };
    for (const Case& c : cases) {
        const MappedRow row = Map(SheetRow(c.fields));
        ASSERT_NE(row.Find(c.columnId), nullptr);
        EXPECT_EQ(*row.Find(c.columnId), c.text) << c.columnId << " " << c.fields.front().second;
    }
}

// Record types 9 and -1 warn even with both stamps, while 39 keeps a missing stamp with a negative
// balance quiet.
TEST_F(WorktimeFill, RecordTypesMarkTheDayWhateverItsBalance) {
    Prepare({});
    EXPECT_EQ(Map(SheetRow({{6, "480"}, {7, "960"}, {23, "9"}})).flags, ROWFLAG_WARNING);
    EXPECT_EQ(Map(SheetRow({{6, "480"}, {7, "960"}, {23, "-1"}})).flags, ROWFLAG_WARNING);
    EXPECT_EQ(Map(SheetRow({{6, "480"}, {7, "960"}, {23, "1"}})).flags, 0u);
    EXPECT_EQ(Map(SheetRow({{6, "-1"}, {8, "-30"}, {23, "39"}})).flags, 0u);
}

TEST_F(WorktimeFill, AFailedWorkGroupReadLeavesTheNotDefinedEntry) {
    // The failed read leaves only the not-defined entry. The error shows as its key, since the
    // language table holds no text for it.
    m_session.FailWhenContains("FROM `workgroups`");
    Prepare({});
    EXPECT_EQ(m_view.WorkGroupChoices(), std::vector<std::string>{"[0000000000] nincs megadva"});
    EXPECT_EQ(m_messages.Shown(), std::vector<std::string>{"error: message_errorSQLQuery"});
}

TEST_F(WorktimeFill, TheSheetsStatementFollowsTheOperatorAndThePeriod) {
    struct Case {
        std::uint32_t viewRights;
        std::uint32_t firmId;
        std::string validatorPart;
        std::string firmPart;
    };
    // Without 0x200000, the users subquery keeps the users whose department
    // SRVCheckValidatorLevelByDepartment rates above 0 for operator 17; with it, every user is
    // kept. A nonzero firm id adds u.firm='6' before the access-mode test.
    const Case cases[] = {
        {0, 0, "(SELECT * from `users` WHERE (SRVCheckValidatorLevelByDepartment(17, department) > 0))",
         "WHERE (u.accessMode=2"},
        {0x200000, 0, "(SELECT * from `users`)", "WHERE (u.accessMode=2"},
        {0x200000, 6, "(SELECT * from `users`)", "WHERE u.firm='6' AND (u.accessMode=2"},
        {0, 6, "SRVCheckValidatorLevelByDepartment(17, department)", "WHERE u.firm='6' AND (u.accessMode=2"},
    };
    g_operatorUserId = 17;
    FakeSqlSession session;
    RecordingMessages messages;
    FilterBarSnapshot bar;
    bar.dateFrom = Date(2026, 2, 1);
    // The hour is set to show that only the picker's date goes into the period.
    bar.dateFrom.wHour = 13;
    bar.dateTo = Date(2026, 2, 28);
    for (const Case& c : cases) {
        g_viewRights = c.viewRights;
        g_operatorFirmId = c.firmId;
        // The filter text is appended just as it comes, line break included, right before ORDER
        // BY.
        const ViewFill fill{session, messages, bar, " AND (w.absenceCode IN (4)) \n"};
        const std::string select = m_view.SelectStatement(fill);
        EXPECT_NE(select.find(c.validatorPart), std::string::npos) << select;
        EXPECT_NE(select.find(c.firmPart), std::string::npos) << select;
        EXPECT_NE(select.find("where `date`>='2026-02-01' AND `date`<= '2026-02-28')"), std::string::npos)
            << select;
        EXPECT_NE(select.find(" AND (w.absenceCode IN (4)) \nORDER BY"), std::string::npos) << select;
    }
    // Without the pickers the period is today.
    SYSTEMTIME today;
    GetLocalDateTime(today);
    char day[32];
    std::snprintf(day, sizeof day, "%04u-%02u-%02u", unsigned{today.wYear}, unsigned{today.wMonth},
                  unsigned{today.wDay});
    // A default snapshot has no picker dates, so both ends of the period are today.
    const std::string select = m_view.SelectStatement({session, messages, FilterBarSnapshot(), {}});
    EXPECT_NE(select.find(std::string(">='") + day + "' AND `date`<= '" + day + "'"), std::string::npos);
}

TEST(WorktimeView, EditorsByRights) {
    // The text editor's kind as the list keeps it.
    const ColumnEditorKind text = ColumnEditor::Text(1, false, false).kind;
    const std::vector<std::string> twoGroups = {"[0000000000] nincs megadva", "[0000000003] A"};
    const std::vector<std::string> noGroups = {"[0000000000] nincs megadva"};
    struct Case {
        const char* name;
        bool modifier;
        std::uint32_t operatorUserId;
        const std::vector<std::string>& groups;
        std::map<int, ColumnEditorKind> editable;
    };
    const std::map<int, ColumnEditorKind> all = {{WORKTIME_COL_WORKGROUP, EDITOR_CHOICE},
                                                 {WORKTIME_COL_RECORD_TYPE, EDITOR_CHOICE},
                                                 {WORKTIME_COL_COMMENT, text},
                                                 {WORKTIME_COL_RECALCULATION, EDITOR_CHOICE},
                                                 {WORKTIME_COL_LOCK, EDITOR_CHOICE}};
    std::map<int, ColumnEditorKind> withoutGroups = all;
    withoutGroups.erase(WORKTIME_COL_WORKGROUP);
    const std::map<int, ColumnEditorKind> comment = {{WORKTIME_COL_COMMENT, text}};
    // Traced: a modifier with a linked user can edit five columns. With only the not-defined
    // group, the work-group editor goes. Without a linked user, or without the modifier right,
    // only the comment stays editable.
    const Case cases[] = {
        {"a modifier with a linked user", true, 4, twoGroups, all},
        {"no work groups on the server", true, 4, noGroups, withoutGroups},
        {"a modifier without a linked user", true, 0, twoGroups, comment},
        {"without the modifier right", false, 4, twoGroups, comment},
    };
    const WorktimeView view;
    const std::vector<ViewColumn> columns = view.Columns();
    ASSERT_EQ(columns.size(), 30u);
    for (const Case& c : cases) {
        WorktimeRights rights;
        rights.modifier = c.modifier;
        rights.operatorUserId = c.operatorUserId;
        const std::vector<ColumnEditor> editors = WorktimeView::EditorsFor(rights, c.groups);
        ASSERT_EQ(editors.size(), columns.size()) << c.name;
        for (std::size_t index = 0; index < editors.size(); ++index) {
            const auto wanted = c.editable.find(columns[index].columnId);
            EXPECT_EQ(editors[index].kind, wanted != c.editable.end() ? wanted->second : EDITOR_NONE)
                << c.name << ", column " << index;
        }
        // Index 25 is the comment editor: in every case it allows at most 128 characters and is
        // neither numeric nor upper-cased.
        EXPECT_EQ(editors[25].maxLength, 128) << c.name;
        EXPECT_FALSE(editors[25].numeric || editors[25].upperCase) << c.name;
        // Only the cases that keep the choice editors have item lists to check. Record types run
        // from -2 to 39, giving 42 entries, with each code at index code plus 2, so code 30 sits
        // at index 32.
        if (c.editable.size() > 2) {
            EXPECT_EQ(editors[24].items.size(), 42u) << "the unused codes keep their places";
            EXPECT_EQ(editors[24].items.front(), "[-2] Fizetett ünnep");
            EXPECT_EQ(editors[24].items[32], "") << "code 30 is unused: an empty entry";
            EXPECT_EQ(editors[26].items,
                      (std::vector<std::string>{"-", "Teljes újraszámítás", "Csak göngyölített balansz"}));
            EXPECT_EQ(editors[27].items, (std::vector<std::string>{"-", "Zárolva"}));
        }
    }
}

TEST(WorktimeView, TheDaysStatements) {
    // Texts are quoted, an apostrophe gains a backslash before it and a backslash is doubled,
    // while % stays as it is. With modifiedBy and validatedBy unset, neither column is written;
    // once set, they come first and unquoted, the withdrawn validation as 4294967295.
    WorktimeUpdate update;
    update.recordType = -2;
    update.comment = "O'Neil \\ 5%";
    update.recalculation = 1;
    update.workGroupId = 3;
    update.locked = 1;
    update.userId = 12;
    update.date = "2026-03-05";
    EXPECT_EQ(BuildWorktimeUpdate(update),
              "UPDATE `worktimelist` SET `absenceCode`='-2', `comment`='O\\'Neil \\\\ 5%', `recalc`='1', "
              "`workGroupId`='3', `locked`='1' WHERE `userId`='12' AND `date`='2026-03-05'");
    update.modifiedBy = 4;
    update.validatedBy = 4294967295u;
    EXPECT_EQ(BuildWorktimeUpdate(update),
              "UPDATE `worktimelist` SET `modifiedBy`=4, `validatedBy`=4294967295, `absenceCode`='-2', "
              "`comment`='O\\'Neil \\\\ 5%', `recalc`='1', `workGroupId`='3', `locked`='1' WHERE "
              "`userId`='12' AND `date`='2026-03-05'");
    // The follow-up marks with 2 only the worker's later days still at 0, so days with a request
    // of their own keep it.
    EXPECT_EQ(
        BuildLaterDaysRecalculation(12, Date(2026, 3, 3)),
        "UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=12 AND `date`>'2026-03-03' AND `recalc`=0");
}

// A day of the sheet as the list holds it; `tag` is its place among the loaded days.
TestRow Day(std::uint32_t flags, std::uint32_t tag, const std::string& date,
            std::map<int, std::string> edits = {}) {
    // Tags 1 to 3 point at the three days loaded in SavingTheSheet, and tag 0 is a row the fill
    // did not load. These cells hold the same people as every loaded day, so unedited people match
    // what was loaded.
    TestRow row{flags,
                {{WORKTIME_COL_DATE, date},
                 {WORKTIME_COL_WORKER, "[0000000012] Kiss Anna"},
                 {WORKTIME_COL_WORKGROUP, "[0000000003] Műszak A"},
                 {WORKTIME_COL_MODIFIED_BY, "[0000000007] Nagy Béla"},
                 {WORKTIME_COL_VALIDATED_BY, "[0000000009] Tóth"},
                 {WORKTIME_COL_RECORD_TYPE, "[ 1] Munkarend szerinti adat"},
                 {WORKTIME_COL_COMMENT, ""},
                 {WORKTIME_COL_RECALCULATION, "-"},
                 {WORKTIME_COL_LOCK, "-"}},
                tag};
    for (auto& [columnId, text] : edits)
        row.cells[columnId] = std::move(text);
    return row;
}

WorktimeUpdate Written(const std::string& date) {
    // The update an unedited Day row yields: record type 1 from "[ 1] ...", work group 3 and user
    // 12 read back from the cells, and both people left out.
    WorktimeUpdate update;
    update.recordType = 1;
    update.workGroupId = 3;
    update.userId = 12;
    update.date = date;
    return update;
}

template <typename Change>
std::string Update(const std::string& date, Change change) {
    // The bare statement, for cases that list the guard and the end of the transaction by hand.
    WorktimeUpdate update = Written(date);
    change(update);
    return BuildWorktimeUpdate(update);
}

// A day's update as the save sends it: after the guard of the day, in a transaction of its own.
template <typename Change>
std::vector<std::string> Stored(const std::string& date, Change change) {
    WorktimeUpdate update = Written(date);
    change(update);
    return {kBegin, BuildWorktimeDayGuard(update.userId, date), BuildWorktimeUpdate(update), kCommit};
}

std::vector<std::string> Join(const std::vector<std::vector<std::string>>& parts) {
    // Concatenates the per-day lists in order, as the save sends them.
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(WorktimeView, SavingTheSheet) {
    g_languageTable.Clear();
    g_languageTable.Add("message_saveChangesOnly", "Changed: %u");
    // Three loaded days, each holding the modifier and validator a Day row shows, so a person is
    // written only when its cell differs from these.
    const auto loaded = std::make_shared<std::vector<LoadedWorktimeDay>>(
        3, LoadedWorktimeDay{"[0000000007] Nagy Béla", "[0000000009] Tóth"});
    const std::string question = "yes/no/cancel: Changed: ";
    // full asks for a full recalculation of one of worker 12's days; fullOf does the same with the
    // worker cell changed to another worker.
    const auto full = std::map<int, std::string>{{WORKTIME_COL_RECALCULATION, "Teljes újraszámítás"}};
    const auto fullOf = [](const char* worker) {
        return std::map<int, std::string>{{WORKTIME_COL_RECALCULATION, "Teljes újraszámítás"},
                                          {WORKTIME_COL_WORKER, worker}};
    };
    const auto recalculate = [](WorktimeUpdate& u) { u.recalculation = 1; };
    // In the failure cases, a failed update rolls back only its own day: days committed before it
    // stay written, later days are not sent, and no follow-up runs. A day found missing by its
    // guard is rolled back with no update. Cancel returns false and No sends nothing.
    const SaveCase cases[] = {
        {.name = "an edited comment writes neither who modified nor who validated",
         .rows = {Day(kChanged, 1, "2026-03-05", {{WORKTIME_COL_COMMENT, "O'Neil \\ 5%"}}),
                  Day(0, 2, "2026-03-06")},
         .answers = {kYes},
         .statements = Stored("2026-03-05", [](WorktimeUpdate& u) { u.comment = "O'Neil \\ 5%"; }),
         .messages = {kSaved},
         .questions = {question + "1"}},
        {.name = "changed people are written, a withdrawn validation as all ones",
         .rows = {Day(kChanged, 1, "2026-03-05",
                      {{WORKTIME_COL_MODIFIED_BY, "[0000000004] Én"}, {WORKTIME_COL_VALIDATED_BY, "<!!!>"}}),
                  Day(kChanged, 2, "2026-03-06", {{WORKTIME_COL_VALIDATED_BY, ""}})},
         .answers = {kYes},
         .statements = Join({Stored("2026-03-05",
                                    [](WorktimeUpdate& u) {
                                        // "<!!!>" is written as all ones, while the next day's
                                        // emptied validator is written as 0.
                                        u.modifiedBy = 4;
                                        u.validatedBy = 0xFFFFFFFFu;
                                    }),
                             Stored("2026-03-06", [](WorktimeUpdate& u) { u.validatedBy = 0; })}),
         .messages = {kSaved},
         .questions = {question + "2"}},
        {.name = "a row not loaded by the fill writes both",
         .rows = {Day(kChanged, 0, "2026-03-05")},
         .answers = {kYes},
         .statements = Stored("2026-03-05",
                              [](WorktimeUpdate& u) {
                                  // Tag 0 has no loaded day to compare with, so both people are
                                  // written from their cells.
                                  u.modifiedBy = 7;
                                  u.validatedBy = 9;
                              }),
         .messages = {kSaved},
         .questions = {question + "1"}},
        {.name = "record types, work group, lock and request read back from their cells",
         .rows = {Day(kChanged, 1, "2026-03-05",
                      {{WORKTIME_COL_RECORD_TYPE, "[45]"},
                       {WORKTIME_COL_WORKGROUP, "[0000000000] nincs megadva"},
                       {WORKTIME_COL_LOCK, "Zárolva"},
                       {WORKTIME_COL_RECALCULATION, "Csak göngyölített balansz"}}),
                  Day(kChanged, 2, "2026-03-06", {{WORKTIME_COL_RECORD_TYPE, ""}}),
                  Day(kChanged, 3, "2026-03-07", {{WORKTIME_COL_RECORD_TYPE, "[-2] Fizetett ünnep"}})},
         .answers = {kYes},
         .statements = Join({Stored("2026-03-05",
                                    [](WorktimeUpdate& u) {
                                        // "[45]" gives 45, the not-defined group gives 0,
                                        // "Zárolva" gives lock 1 and the balance-only request
                                        // gives 2. The next two days turn an empty type into 0 and
                                        // "[-2] ..." into -2.
                                        u.recordType = 45;
                                        u.workGroupId = 0;
                                        u.locked = 1;
                                        u.recalculation = 2;
                                    }),
                             Stored("2026-03-06", [](WorktimeUpdate& u) { u.recordType = 0; }),
                             Stored("2026-03-07", [](WorktimeUpdate& u) { u.recordType = -2; })}),
         .messages = {kSaved},
         .questions = {question + "3"}},
        {.name = "a warning row is written by its changed flag alone; an unchanged one is not touched",
         .rows = {Day(kChanged | ROWFLAG_WARNING, 1, "2026-03-05", {{WORKTIME_COL_COMMENT, "ok"}}),
                  Day(ROWFLAG_WARNING, 2, "2026-03-06")},
         .answers = {kYes},
         .statements = Stored("2026-03-05", [](WorktimeUpdate& u) { u.comment = "ok"; }),
         .messages = {kSaved},
         .questions = {question + "1"}},
        {.name = "full recalculations on the 10th and the 3rd: one follow-up from the 3rd",
         .rows = {Day(kChanged, 1, "2026-03-10", full), Day(kChanged, 2, "2026-03-03", full),
                  Day(kChanged, 3, "2026-03-01", fullOf("[0000000013] Kovács"))},
         .answers = {kYes},
         .statements =
             Join({Stored("2026-03-10", recalculate),
                   Stored("2026-03-03", recalculate),
                   Stored("2026-03-01",
                          [](WorktimeUpdate& u) {
                              // Worker 13's full recalculation gets a follow-up of its own.
                              // Follow-ups come after all the days: worker 12 from the 3rd, the
                              // earlier of its 10th and 3rd, then worker 13 from the 1st.
                              u.recalculation = 1;
                              u.userId = 13;
                          }),
                   {"UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=12 AND `date`>'2026-03-03' "
                    "AND `recalc`=0",
                    "UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=13 AND `date`>'2026-03-01' "
                    "AND `recalc`=0"}}),
         .messages = {kSaved},
         .questions = {question + "3"}},
        {.name = "a failed day ends the save before the follow-ups; the days before stay written",
         .rows = {Day(kChanged, 1, "2026-03-03", full), Day(kChanged, 2, "2026-03-04"),
                  Day(kChanged, 3, "2026-03-05")},
         .answers = {kYes},
         .failing = {"UPDATE `worktimelist` SET `absenceCode`='1', `comment`='', `recalc`='0', "
                     "`workGroupId`='3', `locked`='0' WHERE `userId`='12' AND `date`='2026-03-04'"},
         .result = false,
         .statements = Join({Stored("2026-03-03", recalculate),
                             {kBegin, BuildWorktimeDayGuard(12, "2026-03-04"),
                              Update("2026-03-04", [](WorktimeUpdate&) {}), kRollback}}),
         .messages = {kFailed},
         .questions = {question + "3"}},
        {.name = "a failed follow-up ends the save with the edits pending",
         .rows = {Day(kChanged, 1, "2026-03-03", full)},
         .answers = {kYes},
         .failing = {"SET `recalc`=2"},
         .result = false,
         .statements =
             Join({Stored("2026-03-03", recalculate),
                   {"UPDATE `worktimelist` SET `recalc`=2 WHERE `userId`=12 AND `date`>'2026-03-03' "
                    "AND `recalc`=0"}}),
         .messages = {kFailed},
         .questions = {question + "1"}},
        {.name = "a day another session removed is told; the days before it stay written",
         .rows = {Day(kChanged, 1, "2026-03-03"), Day(kChanged, 2, "2026-03-04")},
         .answers = {kYes},
         .removed = {"`date`='2026-03-04'"},
         .result = false,
         .statements = Join({Stored("2026-03-03", [](WorktimeUpdate&) {}),
                             {kBegin, BuildWorktimeDayGuard(12, "2026-03-04"), kRollback}}),
         .messages =
             {"error: A(z) 0000000012 azonosítójú dolgozó 2026-03-04 napi munkaideje már nem létezik, "
              "időközben törölték!"},
         .questions = {question + "2"}},
        {.name = "Cancel stays in the view",
         .rows = {Day(kChanged, 1, "2026-03-03")},
         .answers = {kCancel},
         .result = false,
         .questions = {question + "1"}},
        {.name = "No drops the edits",
         .rows = {Day(kChanged, 1, "2026-03-03")},
         .answers = {kNo},
         .questions = {question + "1"}},
    };
    // Each case gets a new save section over the same loaded days.
    for (const SaveCase& saveCase : cases)
        RunSaveCase(saveCase, [&] { return std::make_unique<WorktimeSaveSection>(loaded); });
    g_languageTable.Clear();
}

} // namespace
