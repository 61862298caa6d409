// The worktime sheet against the stand-in, as the main window drives it: which workers the validator
// function and the firm let through, every time-attendance filter field in the fill, and a save that
// leaves alone what another session did to the same day meanwhile.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/views/support/ViewsOnStandInFixture.h"
#include "views/filter/FilterField.h"
#include "views/filter/FilterSql.h"
#include "views/filter/ViewFilterFields.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// View-right bits for g_viewRights. The first is set in every test here that edits and saves a
// day. The second lists every department's workers instead of only those the linked user
// validates.
constexpr std::uint32_t kModifierViewRight = 0x10000;
constexpr std::uint32_t kEveryDepartmentViewRight = 0x200000;

// Each test works in a period of its own, far from the demo site's days.
SYSTEMTIME Day(int year, int day) {
    SYSTEMTIME date;
    date.wYear = static_cast<std::uint16_t>(year);
    // The month is fixed, so a bar from Day(year, 1) to Day(year, 31) holds m_date, which is the
    // 3rd.
    date.wMonth = 5;
    date.wDay = static_cast<std::uint16_t>(day);
    return date;
}

class WorktimeOnStandIn : public ViewsOnStandInFixture {
protected:
    // A validator linked to the operator; a worker of the department it validates, one of a department
    // it does not, and one of the validated department in a firm; a day of each.
    void SetUpSheet(int year) {
        // Every name built here starts with m_key, and each insert pushes a matching DELETE onto
        // m_cleanup, so only this test's rows are removed afterwards.
        SetUpViews("wtos");
        m_database.Execute("INSERT INTO `departments` (`name`) VALUES ('" + m_key + "-a'), ('" + m_key +
                           "-b')");
        m_cleanup.push_back("DELETE FROM `departments` WHERE `name` LIKE '" + m_key + "%'");
        const std::string validated = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_key + "-a'");
        const std::string other = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_key + "-b'");
        m_database.Execute("INSERT INTO `firms` (`name`) VALUES ('" + m_key + "')");
        m_cleanup.push_back("DELETE FROM `firms` WHERE `name`='" + m_key + "'");
        m_firm = Value("SELECT `id` FROM `firms` WHERE `name`='" + m_key + "'");
        // All four users get accessMode 2, which the sheet's statement requires of a listed
        // worker. Only "-in" has a cost centre, which the filter test uses to pick it out. The
        // validator belongs to no department and no firm.
        m_database.Execute(
            "INSERT INTO `users` (`name`, `department`, `firm`, `accessMode`, `costCenter`) VALUES ('" +
            m_key + "-v', 0, 0, 2, ''), ('" + m_key + "-in', " + validated + ", 0, 2, 'CC-" + m_key +
            "'), ('" + m_key + "-out', " + other + ", 0, 2, ''), ('" + m_key + "-firm', " + validated + ", " +
            m_firm + ", 2, '')");
        m_cleanup.push_back("DELETE FROM `users` WHERE `name` LIKE '" + m_key + "%'");
        // Ids are kept as text, ready to be spliced into the statements below.
        for (const char* who : {"v", "in", "out", "firm"})
            m_users[who] = Value("SELECT `id` FROM `users` WHERE `name`='" + m_key + "-" + who + "'");
        m_database.Execute("INSERT INTO `validators` (`departmentId`, `userId`, `validatorLevel`) VALUES (" +
                           validated + ", " + m_users["v"] + ", 0)");
        m_cleanup.push_back("DELETE FROM `validators` WHERE `userId`=" + m_users["v"]);
        m_date = std::to_string(year) + "-05-03";
        // Each of the three workers gets one day on m_date, with stamps at 480 and 960 minutes and
        // a zero balance.
        for (const char* who : {"in", "out", "firm"}) {
            m_database.Execute("INSERT INTO `worktimelist` (`userId`, `date`, `dutyOnMins`, `dutyOffMins`, "
                               "`balanceMins`, `absenceCode`) VALUES (" +
                               m_users[who] + ", '" + m_date + "', 480, 960, 0, 1)");
        }
        m_cleanup.push_back("DELETE FROM `worktimelist` WHERE `userId` IN (" + m_users["in"] + ", " +
                            m_users["out"] + ", " + m_users["firm"] + ")");
        // The operator is linked to the validator, so without other rights only the validated
        // department's workers are listed.
        g_operatorUserId = ReadRecordId(m_users["v"]);
        m_bar.dateFrom = Day(year, 1);
        m_bar.dateTo = Day(year, 31);
    }
    // The session globals outlive a test, so they go back to 0 here for the next one.
    void TearDown() override {
        ViewsOnStandInFixture::TearDown();
        g_viewRights = 0;
        g_operatorUserId = 0;
        g_operatorFirmId = 0;
    }

    void FillSheet(const std::string& filterSql = {}) {
        // A fresh recorder for each fill keeps an error from an earlier fill from failing this
        // one; any error this fill shows fails the test.
        m_messages = RecordingMessages();
        CServerSqlSession session(m_connection, 0);
        m_host.Fill(kViewWorktime, session, m_bar, filterSql, m_settings);
        for (const std::string& shown : m_messages.Shown())
            EXPECT_FALSE(shown.starts_with("error:")) << shown;
    }
    // The row of the worker's day of m_date.
    int RowOf(const char* who) {
        // The worker cell shows the padded id and the name, as IdReferenceText builds them. The
        // result is -1 if no row for that worker's day is listed.
        const std::string worker = IdReferenceText(ReadRecordId(m_users[who]), m_key + "-" + who);
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            if (m_list.GetItemTextById(row, WORKTIME_COL_WORKER) == worker &&
                m_list.GetItemTextById(row, WORKTIME_COL_DATE) == m_date)
                return row;
        }
        return -1;
    }
    std::vector<std::string> Listed() {
        // Names come out in the fixed order in, out, firm, so the expected lists compare directly.
        std::vector<std::string> listed;
        for (const char* who : {"in", "out", "firm"}) {
            if (RowOf(who) >= 0)
                listed.push_back(who);
        }
        return listed;
    }
    std::string DayValue(const char* who, const std::string& field) {
        return Value("SELECT `" + field + "` FROM `worktimelist` WHERE `userId`=" + m_users[who] +
                     " AND `date`='" + m_date + "'");
    }

    FilterBarSnapshot m_bar;
    std::map<std::string, std::string> m_users;
    std::string m_firm;
    std::string m_date;
};

TEST_F(WorktimeOnStandIn, TheValidatorFunctionAndTheFirmDecideWhoIsListed) {
    SetUpSheet(2041);
    struct Case {
        const char* name;
        std::uint32_t viewRights;
        bool linkedUser;
        bool ownFirm;
        std::vector<std::string> listed;
    };
    // Traced: with the linked user and no department right, "in" and "firm" are listed, both being
    // in the validated department. The every-department right adds "out". Without a linked user
    // nobody is listed. An operator firm id keeps only "firm", with or without the department
    // right.
    const Case cases[] = {
        {"the departments the linked user validates", 0, true, false, {"in", "firm"}},
        {"every department", kEveryDepartmentViewRight, true, false, {"in", "out", "firm"}},
        {"an operator without a linked user validates nothing", 0, false, false, {}},
        {"the operator's firm", kEveryDepartmentViewRight, true, true, {"firm"}},
        {"the operator's firm among the validated departments", 0, true, true, {"firm"}},
    };
    for (const Case& c : cases) {
        g_viewRights = c.viewRights;
        g_operatorUserId = c.linkedUser ? ReadRecordId(m_users["v"]) : 0;
        g_operatorFirmId = c.ownFirm ? ReadRecordId(m_firm) : 0;
        FillSheet();
        EXPECT_EQ(Listed(), c.listed) << c.name;
    }
}

TEST_F(WorktimeOnStandIn, EveryFilterFieldFillsTheSheet) {
    SetUpSheet(2042);
    g_viewRights = kEveryDepartmentViewRight;
    // Every filter field of the sheet is tried in both modes, with a value holding an apostrophe,
    // a backslash, a comma and a non-ASCII letter; each fill must show no error.
    for (const FilterFieldKey& field : FilterFieldKeys(kViewWorktime)) {
        for (const int mode : {FilterRule::kModeLike, FilterRule::kModeNotLike}) {
            SCOPED_TRACE(std::string(field.key) + " mode " + std::to_string(mode));
            FillSheet(BuildFilterSql({{field.filterId, mode, "O'Brien \\ 12,ö7"}}, kViewWorktime));
        }
    }
    // A field that picks one worker out: the cost centre.
    FillSheet(BuildFilterSql({{4, FilterRule::kModeLike, "CC-" + m_key}}, kViewWorktime));
    // Only "-in" has this cost centre.
    EXPECT_EQ(Listed(), std::vector<std::string>{"in"});

    // Rules enough for a statement beyond the legacy road's 4096 bytes still fill the sheet.
    FilterRules many(100, FilterRule{4, FilterRule::kModeLike, "CC-" + m_key});
    // A hundred copies of the cost-centre rule push the statement past 4096 bytes. The assertion
    // on the extended protocol makes sure the long statement takes that route, and the list must
    // still hold only "-in".
    const std::string longFilter = BuildFilterSql(many, kViewWorktime);
    ASSERT_GT(longFilter.size(), 4096u);
    ASSERT_TRUE(m_connection.IsExtendedProtocol());
    FillSheet(longFilter);
    EXPECT_EQ(Listed(), std::vector<std::string>{"in"});
}

TEST_F(WorktimeOnStandIn, AnEditedCommentLeavesAnotherOperatorsValidationInPlace) {
    SetUpSheet(2043);
    g_viewRights = kEveryDepartmentViewRight | kModifierViewRight;
    FillSheet();
    // The day has no validator at the fill, so the loaded validator is empty.
    const int row = RowOf("in");
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, WORKTIME_COL_VALIDATED_BY), "");
    // Meanwhile another operator validates the day.
    m_database.Execute("UPDATE `worktimelist` SET `validatedBy`=" + m_users["v"] + ", `modifiedBy`=" +
                       m_users["v"] + " WHERE `userId`=" + m_users["in"] + " AND `date`='" + m_date + "'");
    // Only the comment and the recalculation change. The loaded validator and modifier cells are
    // untouched, so the update leaves those columns out and the other operator's values stay.
    Put(row, {{WORKTIME_COL_COMMENT, "O'Neil \\ 5% Árvíztűrő"},
              {WORKTIME_COL_RECALCULATION, "Teljes újraszámítás"}});
    // The save question needs a format; the single answer, yes, writes the changes.
    g_languageTable.Add("message_saveChangesOnly", "%u");
    EXPECT_TRUE(Save(kViewWorktime, {IPrompter::Answer::kYes}));
    EXPECT_EQ(DayValue("in", "comment"), "O'Neil \\ 5% Árvíztűrő");
    EXPECT_EQ(DayValue("in", "validatedBy"), m_users["v"]);
    EXPECT_EQ(DayValue("in", "modifiedBy"), m_users["v"]);
    // The full recalculation choice is written as recalc 1.
    EXPECT_EQ(DayValue("in", "recalc"), "1");

    // A withdrawn validation is the operator's own change: written, and shown again after the fill.
    FillSheet();
    const int again = RowOf("in");
    ASSERT_GE(again, 0);
    EXPECT_EQ(m_list.GetItemTextById(again, WORKTIME_COL_VALIDATED_BY),
              IdReferenceText(ReadRecordId(m_users["v"]), m_key + "-v"));
    // Setting the cell to "<!!!>" withdraws the validation. It is stored as 4294967295, the
    // all-ones value, which the next fill shows again as "<!!!>".
    Put(again, {{WORKTIME_COL_VALIDATED_BY, "<!!!>"}});
    EXPECT_TRUE(Save(kViewWorktime, {IPrompter::Answer::kYes}));
    EXPECT_EQ(DayValue("in", "validatedBy"), "4294967295");
    FillSheet();
    EXPECT_EQ(m_list.GetItemTextById(RowOf("in"), WORKTIME_COL_VALIDATED_BY), "<!!!>");
}

TEST_F(WorktimeOnStandIn, AFullRecalculationAsksForTheLaterDaysBalance) {
    SetUpSheet(2044);
    g_viewRights = kEveryDepartmentViewRight | kModifierViewRight;
    const std::string worker = m_users["in"];
    // Days around m_date: the 2nd and the 4th have no request, and the 5th has a full one of its
    // own.
    m_database.Execute("INSERT INTO `worktimelist` (`userId`, `date`, `recalc`) VALUES (" + worker +
                       ", '2044-05-02', 0), (" + worker + ", '2044-05-04', 0), (" + worker +
                       ", '2044-05-05', 1)");
    FillSheet();
    Put(RowOf("in"), {{WORKTIME_COL_RECALCULATION, "Teljes újraszámítás"}});
    g_languageTable.Add("message_saveChangesOnly", "%u");
    EXPECT_TRUE(Save(kViewWorktime, {IPrompter::Answer::kYes}));
    const auto recalc = [&](const char* date) {
        return Value("SELECT `recalc` FROM `worktimelist` WHERE `userId`=" + worker + " AND `date`='" + date +
                     "'");
    };
    // The follow-up sets 2 only on the same worker's later days that are still at 0.
    EXPECT_EQ(recalc("2044-05-02"), "0") << "an earlier day";
    EXPECT_EQ(recalc("2044-05-03"), "1") << "the day itself";
    EXPECT_EQ(recalc("2044-05-04"), "2") << "a later day";
    EXPECT_EQ(recalc("2044-05-05"), "1") << "a later day with a request of its own";
    EXPECT_EQ(DayValue("out", "recalc"), "0") << "another worker";
}

TEST_F(WorktimeOnStandIn, ALockedDayIsGreyedAndItsLockOpensByRights) {
    SetUpSheet(2045);
    g_viewRights = kEveryDepartmentViewRight | kModifierViewRight;
    m_database.Execute("UPDATE `worktimelist` SET `locked`=1 WHERE `userId`=" + m_users["in"]);
    FillSheet();
    const int row = RowOf("in");
    ASSERT_GE(row, 0);
    // IsCellLocked takes a display position, so the column is first found by its id; an unknown id
    // fails the test.
    const auto locked = [&](int columnId) {
        for (int column = 0; column < m_list.GetColumnCount(); ++column) {
            if (m_list.GetColumnIdAt(column) == columnId)
                return m_list.IsCellLocked(row, column);
        }
        ADD_FAILURE() << "no column " << columnId;
        return false;
    };
    EXPECT_TRUE(locked(WORKTIME_COL_COMMENT));
    // Bit 0x400 of the edit rights alone leaves the lock cell shut. Adding bit 0x20000 of the view
    // rights opens it, while the comment cell follows the day's lock.
    g_editRights = 0x400;
    EXPECT_TRUE(locked(WORKTIME_COL_LOCK)) << "the edit right alone does not reopen a day";
    g_viewRights |= 0x20000;
    EXPECT_FALSE(locked(WORKTIME_COL_LOCK));
}

} // namespace
