// Every filterable view's statements, as its fill sends them, run on the stand-in with each filter
// field the view offers, in both modes, with keywords that name ids and ones with quotes and
// backslashes: a fragment that names a table its view's statement lacks fails here.
#include "common/DateTime.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerInfo.h"
#include "views/departments/DepartmentsStatements.h"
#include "views/events/EventListStatements.h"
#include "views/filter/FilterSql.h"
#include "views/filter/ViewFilterFields.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/MainListView.h"
#include "views/operators/OperatorsStatements.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"
#include "views/users/UsersStatements.h"
#include "views/worktime/WorktimeStatements.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Statements = std::function<std::vector<std::string>(const std::string& filterSql)>;

// Returns today's local date at the given time with milliseconds zeroed, so the ranges below are
// fixed to whole seconds of the current day.
SYSTEMTIME Today(int hour, int minute, int second) {
    SYSTEMTIME today;
    GetLocalDateTime(today);
    today.wHour = static_cast<std::uint16_t>(hour);
    today.wMinute = static_cast<std::uint16_t>(minute);
    today.wSecond = static_cast<std::uint16_t>(second);
    today.wMilliseconds = 0;
    return today;
}

std::vector<std::string> EventStatements(const std::string& filterSql) {
    EventListQuery query;
    // The event range spans the whole current day, from 00:00:00 to 23:59:59.
    query.from = Today(0, 0, 0);
    query.to = Today(23, 59, 59);
    query.doorIds = {1, 2, 3};
    query.languageTableName = "lang_hun";
    query.filterSql = filterSql;
    // Both the count and the select are returned, because each is built separately from the same
    // query and each carries the filter.
    return {BuildEventCountStatement(query), BuildEventSelectStatement(query)};
}

std::vector<std::string> WorktimeStatements(const std::string& filterSql) {
    // The range runs from the start of the day 31 days ago to the start of today. The second query
    // sets everyDepartment and operatorFirmId 7, so the firm-bound form of the select also runs
    // with the filter.
    WorktimeQuery query{AddDays(Today(0, 0, 0), -31), Today(0, 0, 0), 1, false, 0, filterSql};
    WorktimeQuery firmBound = query;
    firmBound.everyDepartment = true;
    firmBound.operatorFirmId = 7;
    return {BuildWorktimeSelect(query), BuildWorktimeSelect(firmBound)};
}

std::vector<std::string> UsersStatements(const std::string& filterSql) {
    // The count and the select each run with two row conditions, (0, 0) and (500, 7), and the
    // select also with 0 and 100 as its last argument. Each variant must accept the same filter.
    return {BuildUsersCount(BuildUsersRowCondition(0, 0), filterSql),
            BuildUsersSelect("nincs megadva", BuildUsersRowCondition(0, 0), filterSql, 0),
            BuildUsersCount(BuildUsersRowCondition(500, 7), filterSql),
            BuildUsersSelect("nincs megadva", BuildUsersRowCondition(500, 7), filterSql, 100)};
}

struct ViewCase {
    int view;
    const char* name;
    Statements statements;
};

const ViewCase kViews[] = {
    {kViewEventList, "Events", EventStatements},
    {kViewValidParkingTickets, "ParkingTickets",
     [](const std::string& f) { return std::vector<std::string>{BuildParkingTicketsSelect(f)}; }},
    {kViewWorktime, "Worktime", WorktimeStatements},
    {kViewDepartments, "Departments",
     [](const std::string& f) { return std::vector<std::string>{BuildDepartmentsSelect(f)}; }},
    {kViewUsers, "Users", UsersStatements},
    {kViewOperators, "Operators",
     [](const std::string& f) {
         // The select is built for operator firm 0 and for operator firm 7, so both forms are
         // checked.
         return std::vector<std::string>{BuildOperatorsSelect("nincs megadva", 0, f),
                                         BuildOperatorsSelect("nincs megadva", 7, f)};
     }},
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const ViewCase& viewCase, std::ostream* out) {
    *out << viewCase.name;
}

class FilterStatementsOnStandIn : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        const DevServerInfo info = DevServerInfo::FromEnvironment();
        // Host, port, login, password and CA file come from the environment through DevServerInfo.
        m_connection.SetParameters(info.host, info.port, info.login, info.password, false, "", 0, "", "");
        m_connection.SetTrustedCaFile(info.ca);
        // A failed open stops the test here through ASSERT_EQ, before any statement is read.
        ASSERT_EQ(m_session.Open(), ISqlSession::OpenResult::kOpen);
    }

    void ExpectRuns(const std::string& filterSql, const std::string& what) {
        for (const std::string& statement : GetParam().statements(filterSql)) {
            int rows = 0;
            // Rows are counted but not checked, because only the read result matters.
            const auto read = m_session.Read(statement, [&rows](const ResultRow&) { ++rows; });
            // The message carries the rule description and the full statement, so a failure shows
            // which fragment broke which statement.
            EXPECT_EQ(read, ISqlSession::ReadResult::kRead) << what << "\n" << statement;
        }
    }

    CServerConnection m_connection;
    // m_session is initialized from m_connection, which works only because m_connection is
    // declared above it.
    CServerSqlSession m_session{m_connection, 0};
};

TEST_P(FilterStatementsOnStandIn, EveryFieldInEveryModeRuns) {
    const int view = GetParam().view;
    // An empty filter runs first, so a statement that fails on its own can be told apart from one
    // that fails with rules.
    ExpectRuns({}, "no filter");
    FilterRules all;
    for (const FilterFieldKey& field : FilterFieldKeys(view)) {
        for (const int mode : {FilterRule::kModeLike, FilterRule::kModeNotLike}) {
            // One keyword yields ids (12 and 7). The other carries an apostrophe, a backslash,
            // double quotes and a dollar sign, so both the id branch and the escaping are
            // exercised.
            for (const char* keyword : {"12,ö7", "O'Brien \\ \"x\" $"}) {
                const FilterRule rule{field.filterId, mode, keyword};
                ExpectRuns(BuildRuleCondition(rule, view),
                           std::string(field.key) + " mode " + std::to_string(mode) + " keyword " + keyword);
                // Each rule tried alone is also gathered, so the final run joins the fields times
                // 2 modes times 2 keywords rules into one statement.
                all.push_back(rule);
            }
        }
    }
    ExpectRuns(BuildFilterSql(all, view), "every rule at once");
}

// The suffix comes from each case's name, for example
// Views/FilterStatementsOnStandIn.EveryFieldInEveryModeRuns/Users.
INSTANTIATE_TEST_SUITE_P(Views, FilterStatementsOnStandIn, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& viewCase) {
                             return std::string(viewCase.param.name);
                         });

} // namespace
