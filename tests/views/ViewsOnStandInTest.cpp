// The list views against the stand-in, as the main window drives them: each view filled, a new row
// saved and read back exactly (apostrophes, backslashes, '%' and Hungarian letters included), edited,
// refused while another table refers to it, and deleted with whatever goes with it; and what the
// settings, bonus stickers, parking tickets and operators views do beside that.
#include "common/CLanguageTable.h"
#include "common/LanguageNames.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/views/support/LinkCuttingSession.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "tests/views/support/ViewsOnStandInFixture.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/operators/ChangedLdapOperators.h"
#include "views/operators/ChangedPasswordOperators.h"
#include "views/parkingtickets/ParkingTicketUnits.h"
#include "views/parkingtickets/ParkingTicketsStatements.h"
#include "views/systemsettings/SettingKinds.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// A statement about the record of the given id.
using ForId = std::function<std::string(const std::string& id)>;
// A statement about the record of the given id and a row of the test's own, named by its key.
using ForOwnRow = std::function<std::string(const std::string& key, const std::string& id)>;

// A user of the test's own, named by its key, whose `column` refers to the record; and its removal.
ForOwnRow ReferringUser(const char* column) {
    // The record id goes into the statement unquoted, so it must be numeric. The column name is a
    // string literal, so capturing the pointer is enough.
    return [column](const std::string& key, const std::string& id) {
        return std::string("INSERT INTO `users` (`name`, `") + column + "`) VALUES ('" + key + "-ref', " +
               id + ")";
    };
}
// The referring user is found by its name alone; the id is ignored.
std::string RemoveReferringUser(const std::string& key, const std::string& /*id*/) {
    return "DELETE FROM `users` WHERE `name`='" + key + "-ref'";
}

// Texts that must reach the server and come back as typed.
constexpr const char* kAwkward = " O'Neil \\ 5% Árvíztűrő";
// A shorter mix of an accented letter, an apostrophe, a backslash and a percent sign, appended to
// most firm fields.
constexpr const char* kAwkwardShort = "ő'\\%";

// One parameter row per view: the columns that find the test's rows, the cells to add and to edit,
// and the SQL for the refusal and cascade steps.
struct StandInView {
    const char* name;
    int view;
    // The column that tells the test's own rows (name or plate), and the id column (-1: none).
    int keyColumn;
    // The black list has no id column. For it, the id stays empty and the column count check adds
    // nothing.
    int idColumn;
    const char* table;
    const char* keyField;
    // The first cell must be the key column's, because the refusal and deletion steps find the row
    // by front().second. The cell count plus the id column must equal the view's column count.
    std::function<Cells(const std::string& key)> added;
    std::function<Cells(const std::string& key)> edited;
    // A row of another table that refers to the record and keeps it from being deleted, and its removal.
    ForOwnRow refer;
    // Also queued as cleanup once the id is known, so a referring row is removed even when an
    // assertion stops the test early.
    ForOwnRow unrefer;
    // A row that goes with the record when it is deleted, and how many such rows are left.
    ForId dependent;
    // Its single value must read "0" once the record has been deleted.
    ForId dependentCount;
};

// Lets gtest print a parameter by its name instead of dumping the struct.
void PrintTo(const StandInView& view, std::ostream* out) {
    *out << view.name;
}

// Fills every firm column, mostly with awkward text. Only the name and the bonus units differ
// between the added and the edited row.
Cells FirmCells(const std::string& name, const std::string& bonus) {
    return {{FIRMS_COL_NAME, name},
            {FIRMS_COL_VAT_NUMBER, std::string("12345678-2-41") + kAwkwardShort},
            {FIRMS_COL_BANK_ACCOUNT_NUMBER, std::string("1170") + kAwkwardShort},
            {FIRMS_COL_STATE, std::string("Magyarország") + kAwkwardShort},
            {FIRMS_COL_ADDRESS, std::string("Fő utca 1.") + kAwkward},
            {FIRMS_COL_POSTAL_CODE, std::string("H-1011") + kAwkwardShort},
            {FIRMS_COL_TELEPHONE, "+36 1 234 5678"},
            {FIRMS_COL_EMAIL, "iroda@cég.hu"},
            {FIRMS_COL_WEB, std::string("https://cég.hu/?q=5%25") + kAwkwardShort},
            {FIRMS_COL_SHORT_NAME, std::string("Cég") + kAwkwardShort},
            {FIRMS_COL_BONUS_UNITS_BY_TERMINAL, bonus},
            {FIRMS_COL_BONUS_PER_DAY, "10"}};
}

// Views without a refer entry skip the refusal step, and views without a dependent entry skip the
// cascade check.
const StandInView kViews[] = {
    {"Firms",
     kViewFirms,
     FIRMS_COL_NAME,
     FIRMS_COL_ID,
     "firms",
     "name",
     [](const std::string& key) { return FirmCells(key + kAwkward, "3"); },
     [](const std::string& key) { return FirmCells(key + "-2" + kAwkward, "4"); },
     ReferringUser("firm"),
     RemoveReferringUser,
     {},
     {}},
    {"Departments",
     kViewDepartments,
     DEPARTMENTS_COL_NAME,
     DEPARTMENTS_COL_ID,
     "departments",
     "name",
     [](const std::string& key) {
         // Flag cells are written in the same "[code] text" form the view shows.
         return Cells{{DEPARTMENTS_COL_NAME, key + kAwkward}, {DEPARTMENTS_COL_MUST_VALIDATE, "[1] Yes"}};
     },
     [](const std::string& key) {
         return Cells{{DEPARTMENTS_COL_NAME, key + "-2" + kAwkward},
                      {DEPARTMENTS_COL_MUST_VALIDATE, "[0] No"}};
     },
     ReferringUser("department"),
     RemoveReferringUser,
     {},
     {}},
    {"WorkGroups", kViewWorkGroups, WORKGROUPS_COL_NAME, WORKGROUPS_COL_ID, "workgroups", "name",
     [](const std::string& key) {
         return Cells{{WORKGROUPS_COL_NAME, key + kAwkward},
                      {WORKGROUPS_COL_ENABLE_NIGHT_SHIFT, "[1] Yes"},
                      {WORKGROUPS_COL_ENABLE_TIME_WAGES, "[0] No"},
                      {WORKGROUPS_COL_MINUTE_BASED_BALANCE, "[1] Yes"},
                      {WORKGROUPS_COL_SHIFT_GROUP_ID, ""},
                      {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN, "0"},
                      {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX, "40"}};
     },
     [](const std::string& key) {
         return Cells{{WORKGROUPS_COL_NAME, key + "-2" + kAwkward},
                      {WORKGROUPS_COL_ENABLE_NIGHT_SHIFT, "[0] No"},
                      {WORKGROUPS_COL_ENABLE_TIME_WAGES, "[1] Yes"},
                      {WORKGROUPS_COL_MINUTE_BASED_BALANCE, "[0] No"},
                      {WORKGROUPS_COL_SHIFT_GROUP_ID, "12"},
                      {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MIN, "5"},
                      {WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX, "60"}};
     },
     ReferringUser("workGroupId"), RemoveReferringUser,
     [](const std::string& id) {
         // A rule row under the new group's id. It is expected to go when the work group is
         // deleted, and the count statement below checks that.
         return "INSERT INTO `workgrouprules` (`groupId`, `validFrom`) VALUES (" + id + ", '2024-01-01')";
     },
     [](const std::string& id) { return "SELECT COUNT(*) FROM `workgrouprules` WHERE `groupId`=" + id; }},
    {"TimeZones", kViewTimeZones, TIMEZONES_COL_NAME, TIMEZONES_COL_ID, "timezones", "name",
     [](const std::string& key) {
         return Cells{{TIMEZONES_COL_NAME, key + kAwkward}};
     },
     [](const std::string& key) {
         return Cells{{TIMEZONES_COL_NAME, key + "-2" + kAwkward}};
     },
     // Under group 0, which no door group has: a real group's id could be another test's, whose rules
     // it counts and deletes.
     [](const std::string&, const std::string& id) {
         // The server adds 4000000000 to the record id, so each time zone's referring row gets its
         // own door id.
         return "INSERT INTO `doorgrouprules` (`groupId`, `doorId`, `timezoneId`) VALUES (0, " +
                std::to_string(4000000000u) + " + " + id + ", " + id + ")";
     },
     [](const std::string&, const std::string& id) {
         return "DELETE FROM `doorgrouprules` WHERE `timezoneId`=" + id;
     },
     [](const std::string& id) {
         return "INSERT INTO `timezonerules` (`groupId`, `validFrom`) VALUES (" + id + ", '2024-01-01')";
     },
     [](const std::string& id) { return "SELECT COUNT(*) FROM `timezonerules` WHERE `groupId`=" + id; }},
    {"LprBlackList",
     kViewLprBlackList,
     LPRBLACKLIST_COL_LICENSE_PLATE,
     -1,
     "lprblacklist",
     "licensePlate",
     [](const std::string& key) {
         // The plate is the key with nothing appended. The edit keeps the plate and changes only
         // the comment, so both rows are found by the same key.
         return Cells{{LPRBLACKLIST_COL_LICENSE_PLATE, key},
                      {LPRBLACKLIST_COL_COMMENT, std::string("Tilos") + kAwkward}};
     },
     [](const std::string& key) {
         return Cells{{LPRBLACKLIST_COL_LICENSE_PLATE, key},
                      {LPRBLACKLIST_COL_COMMENT, std::string("Más") + kAwkward}};
     },
     {},
     {},
     {},
     {}},
    // A tariff named by the eighth daily period of a time zone rule.
    {"TicketTariffs",
     kViewTicketTariffs,
     TICKETTARIFFS_COL_NAME,
     TICKETTARIFFS_COL_ID,
     "tickettariffs",
     "name",
     [](const std::string& key) {
         return Cells{{TICKETTARIFFS_COL_NAME, key + kAwkward}, {TICKETTARIFFS_COL_TARIFF, "250"}};
     },
     [](const std::string& key) {
         return Cells{{TICKETTARIFFS_COL_NAME, key + "-2" + kAwkward}, {TICKETTARIFFS_COL_TARIFF, "300"}};
     },
     [](const std::string&, const std::string& id) {
         // Refers to the tariff through ticketTariffId8 of a rule under group 0.
         return "INSERT INTO `timezonerules` (`groupId`, `validFrom`, `ticketTariffId8`) VALUES (0, "
                "'2024-01-01', " +
                id + ")";
     },
     [](const std::string&, const std::string& id) {
         return "DELETE FROM `timezonerules` WHERE `ticketTariffId8`=" + id;
     },
     {},
     {}},
};

// Every record the tests write carries the fixture's m_key, so cleanup statements and audit counts
// can pick out this run's rows.
class ViewsOnStandIn : public ViewsOnStandInFixture {
protected:
    void SetUp() override { SetUpViews("VO"); }
    // Inserts an empty row at the end and then writes the cells into it, as an operator's new row
    // would be.
    int Append(const Cells& cells) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), {});
        Put(row, cells);
        return row;
    }
    // The row whose cells read back as they were written.
    int FindWritten(int keyColumn, const Cells& cells) {
        const auto key = std::find_if(cells.begin(), cells.end(),
                                      [&](const auto& cell) { return cell.first == keyColumn; });
        const int row = Find(keyColumn, key->second);
        if (row < 0)
            return row;
        for (const auto& [columnId, text] : cells)
            EXPECT_EQ(m_list.GetItemTextById(row, columnId), text) << "column " << columnId;
        return row;
    }
    std::string Audits() {
        // Counts audit rows whose statement text contains the key anywhere.
        return Value("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE '%" + m_key + "%'");
    }
};

// The only message a successful save leaves.
const std::vector<std::string> kSaved{"notice: A változások mentésre kerültek!"};

class EachViewOnStandIn : public ViewsOnStandIn, public ::testing::WithParamInterface<StandInView> {};

TEST_P(EachViewOnStandIn, FilledSavedReadBackRefusedAndDeleted) {
    const StandInView& spec = GetParam();
    // Queued before anything is written, so every row whose key begins with m_key is covered.
    m_cleanup.push_back("DELETE FROM `" + std::string(spec.table) + "` WHERE `" + spec.keyField + "` LIKE '" +
                        m_key + "%'");
    Fill(spec.view);
    ASSERT_EQ(m_list.GetColumnCount(),
              static_cast<int>(spec.added(m_key).size()) + (spec.idColumn >= 0 ? 1 : 0));

    // A new row.
    Append(spec.added(m_key));
    // The single Yes answers the save confirmation.
    ASSERT_TRUE(Save(spec.view, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    Fill(spec.view);
    int row = FindWritten(spec.keyColumn, spec.added(m_key));
    ASSERT_GE(row, 0) << "the new row is not listed";
    // At least one audit row must name the new record.
    EXPECT_GE(std::stoi(Audits()), 1);
    const std::string id =
        spec.idColumn >= 0 ? std::to_string(ReadRecordId(m_list.GetItemTextById(row, spec.idColumn))) : "";
    if (spec.unrefer)
        m_cleanup.push_back(spec.unrefer(m_key, id));

    // Edited.
    Put(row, spec.edited(m_key));
    ASSERT_TRUE(Save(spec.view, {IPrompter::Answer::kYes}));
    Fill(spec.view);
    row = FindWritten(spec.keyColumn, spec.edited(m_key));
    ASSERT_GE(row, 0) << "the edited row is not listed";

    // Kept while another table refers to it.
    if (spec.refer) {
        // The referring row is inserted straight into the database, behind the view's back.
        m_database.Execute(spec.refer(m_key, id));
        Mark(row);
        // Two answers are given because a second question follows the confirmation, and it must
        // carry the refusal text checked below.
        ASSERT_TRUE(Save(spec.view, {IPrompter::Answer::kYes, IPrompter::Answer::kYes}));
        ASSERT_EQ(m_prompter.Questions().size(), 2u);
        EXPECT_TRUE(m_prompter.Questions()[1].find("nem törölhető") != std::string::npos);
        Fill(spec.view);
        row = Find(spec.keyColumn, spec.edited(m_key).front().second);
        ASSERT_GE(row, 0) << "a record still referred to was deleted";
        // Without removing the referrer first, the real deletion below would be refused the same
        // way.
        m_database.Execute(spec.unrefer(m_key, id));
    }

    // Deleted, with what goes with it.
    if (spec.dependent)
        m_database.Execute(spec.dependent(id));
    Mark(row);
    ASSERT_TRUE(Save(spec.view, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    Fill(spec.view);
    EXPECT_LT(Find(spec.keyColumn, spec.edited(m_key).front().second), 0)
        << "the deleted row is still listed";
    if (spec.dependentCount) {
        EXPECT_EQ(Value(spec.dependentCount(id)), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Views, EachViewOnStandIn, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<StandInView>& view) {
                             return std::string(view.param.name);
                         });

// Changing a department's validation moves its workers' modified, not yet validated days between
// "not validated" and "waiting for validation"; days validated by a user, days never modified and
// other departments' days keep their value.
TEST_F(ViewsOnStandIn, ADepartmentsValidationMovesOnlyItsWorkersModifiedUnvalidatedDays) {
    // Both departments start with validation off. Only the first one's workers' days should move.
    m_database.Execute("INSERT INTO `departments` (`name`, `mustValidate`) VALUES ('" + m_key + "', 0), ('" +
                       m_key + "-other', 0)");
    const std::string department = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_key + "'");
    const std::string other = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_key + "-other'");
    m_cleanup.push_back("DELETE FROM `departments` WHERE `name` LIKE '" + m_key + "%'");
    m_database.Execute("INSERT INTO `users` (`name`, `department`) VALUES ('" + m_key + "-w', " + department +
                       "), ('" + m_key + "-o', " + other + ")");
    const std::string worker = Value("SELECT `id` FROM `users` WHERE `name`='" + m_key + "-w'");
    const std::string outsider = Value("SELECT `id` FROM `users` WHERE `name`='" + m_key + "-o'");
    m_cleanup.push_back("DELETE FROM `worktimelist` WHERE `userId` IN (" + worker + ", " + outsider + ")");
    m_cleanup.push_back("DELETE FROM `users` WHERE `name` LIKE '" + m_key + "%'");
    // Removes the audit rows that the validation update leaves for this department.
    m_cleanup.push_back("DELETE FROM `clientqueries` WHERE `query` LIKE 'UPDATE worktimelist w SET %=\\'" +
                        department + "\\''");

    // The validatedBy value each day is expected to hold after the switch to yes, and after the
    // switch back to no.
    struct Day {
        const char* date;
        std::string user;
        const char* modifiedBy;
        const char* validatedBy;
        const char* afterYes;
        const char* afterNo;
    };
    const Day days[] = {
        {"2024-03-01", worker, "5", "0", "4294967295", "0"},
        {"2024-03-02", worker, "5", "4294967295", "4294967295", "0"},
        {"2024-03-03", worker, "5", "77", "77", "77"},                         // validated by a user
        {"2024-03-04", worker, "0", "0", "0", "0"},                            // never modified
        {"2024-03-05", worker, "0", "4294967295", "4294967295", "4294967295"}, // never modified
        {"2024-03-01", outsider, "5", "0", "0", "0"},                          // another department
    };
    for (const Day& day : days) {
        m_database.Execute(
            "INSERT INTO `worktimelist` (`userId`, `date`, `modifiedBy`, `validatedBy`) VALUES (" + day.user +
            ", '" + day.date + "', " + day.modifiedBy + ", " + day.validatedBy + ")");
    }
    // The member pointer picks which expected value is compared, so one lambda serves both steps.
    const auto expectDays = [&](const char* Day::*expected, const char* step) {
        for (const Day& day : days) {
            EXPECT_EQ(Value("SELECT `validatedBy` FROM `worktimelist` WHERE `userId`=" + day.user +
                            " AND `date`='" + day.date + "'"),
                      day.*expected)
                << step << ": " << day.user << " " << day.date;
        }
    };

    // Order matters: the no step starts from what the yes step left, so 4294967295 goes back to 0.
    for (const auto& [choice, expected, step] : {std::tuple{"[1] Yes", &Day::afterYes, "switched to yes"},
                                                 std::tuple{"[0] No", &Day::afterNo, "switched to no"}}) {
        Fill(kViewDepartments);
        const int row = Find(DEPARTMENTS_COL_NAME, m_key);
        ASSERT_GE(row, 0);
        // Only the validation cell is touched; the save alone must move the days.
        Put(row, {{DEPARTMENTS_COL_MUST_VALIDATE, choice}});
        ASSERT_TRUE(Save(kViewDepartments, {IPrompter::Answer::kYes}));
        expectDays(expected, step);
    }
}

// A department with two validators is listed once; the validator filter lists only the departments
// that have a matching validator.
TEST_F(ViewsOnStandIn, DepartmentsAreListedOnceAndFilteredByTheirValidators) {
    m_database.Execute("INSERT INTO `departments` (`name`) VALUES ('" + m_key + "-a'), ('" + m_key + "-b')");
    m_cleanup.push_back("DELETE FROM `departments` WHERE `name` LIKE '" + m_key + "%'");
    const std::string validated = Value("SELECT `id` FROM `departments` WHERE `name`='" + m_key + "-a'");
    m_database.Execute("INSERT INTO `users` (`name`) VALUES ('" + m_key + "-v1'), ('" + m_key + "-v2')");
    m_cleanup.push_back("DELETE FROM `validators` WHERE `departmentId`=" + validated);
    m_cleanup.push_back("DELETE FROM `users` WHERE `name` LIKE '" + m_key + "%'");
    // Both users become validators of the first department only.
    m_database.Execute("INSERT INTO `validators` (`departmentId`, `userId`) SELECT " + validated +
                       ", `id` FROM `users` WHERE `name` LIKE '" + m_key + "-v%'");

    // Counts rows with exactly this name, so a department repeated once per validator would count
    // twice.
    const auto listed = [this](const std::string& name) {
        int count = 0;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            count += m_list.GetItemTextById(row, DEPARTMENTS_COL_NAME) == name ? 1 : 0;
        return count;
    };
    Fill(kViewDepartments);
    EXPECT_EQ(listed(m_key + "-a"), 1);
    EXPECT_EQ(listed(m_key + "-b"), 1);
    // The filter text is passed in the form the filter bar produces, matching only the second
    // validator.
    Fill(kViewDepartments, " AND (u.name LIKE '%" + m_key + "-v2%') \n");
    EXPECT_EQ(listed(m_key + "-a"), 1);
    // The second department has no validator at all, so the filter drops it.
    EXPECT_EQ(listed(m_key + "-b"), 0);
}

// The black list's replacement of a plate is one step: when the link is lost before the plate is
// stored again, the old entry is still listed, no audit row tells otherwise, and the next save stores
// the edit. A row whose plate text was changed adds the new plate and leaves the old one listed.
TEST_F(ViewsOnStandIn, ABlackListedPlateStaysListedWhenItsReplacementFails) {
    const std::string plate = m_key;
    m_cleanup.push_back("DELETE FROM `lprblacklist` WHERE `licensePlate` LIKE '" + m_key + "%'");
    m_database.Execute("INSERT INTO `lprblacklist` (`licensePlate`, `note`) VALUES ('" + plate +
                       "', 'régi')");
    // Reads the note straight from the database. A plate that is not on the list reads "<not
    // listed>".
    const auto note = [this](const std::string& listed) {
        const auto rows =
            m_database.Query("SELECT `note` FROM `lprblacklist` WHERE `licensePlate`='" + listed + "'");
        return rows.empty() ? std::string("<not listed>") : rows.at(0).at(0);
    };

    Fill(kViewLprBlackList);
    int row = Find(LPRBLACKLIST_COL_LICENSE_PLATE, plate);
    ASSERT_GE(row, 0);
    Put(row, {{LPRBLACKLIST_COL_COMMENT, "új"}});
    // Cuts the connection at the statement that stores the plate again, so the replacement stops
    // halfway.
    LinkCuttingSession cutting(m_connection, "INSERT INTO `lprblacklist`");
    EXPECT_FALSE(Save(kViewLprBlackList, {IPrompter::Answer::kYes}, &cutting));
    EXPECT_EQ(m_messages.Shown(), std::vector<std::string>{"error: Hiba történt a(z) \"" + plate +
                                                           "\" rendszám tárolása közben (QUERY)!"});
    EXPECT_EQ(note(plate), "régi");
    EXPECT_EQ(Audits(), "0");
    // The row stays flagged as changed, so the next save retries it without a new edit.
    EXPECT_EQ(m_list.GetChangedRowCount(), 1) << "the edit stays pending";

    ASSERT_TRUE(Save(kViewLprBlackList, {IPrompter::Answer::kYes}));
    EXPECT_EQ(note(plate), "új");
    // The one successful save leaves two audit rows for this plate.
    EXPECT_EQ(Audits(), "2");

    Fill(kViewLprBlackList);
    row = Find(LPRBLACKLIST_COL_LICENSE_PLATE, plate);
    ASSERT_GE(row, 0);
    // The plate cell itself is changed this time: the new plate is added with the row's note, and
    // the old plate is not removed.
    Put(row, {{LPRBLACKLIST_COL_LICENSE_PLATE, plate + "B"}});
    ASSERT_TRUE(Save(kViewLprBlackList, {IPrompter::Answer::kYes}));
    EXPECT_EQ(note(plate + "B"), "új");
    EXPECT_EQ(note(plate), "új") << "the previous plate stays on the list";
}

// The settings view: a credential's value never reaches the client, whatever the letter case of its
// name; edited values are stored without audit rows, a share setting and the emergency switch are
// announced.
TEST_F(ViewsOnStandIn, SettingsKeepCredentialsOnTheServerAndStoreEditedValues) {
    const std::string secret = "titok-" + m_key;
    m_cleanup.push_back("DELETE FROM `config` WHERE `name` LIKE '" + m_key + "%'");
    m_cleanup.push_back("DELETE FROM `eventlist` WHERE `note` LIKE '%" + m_key + "%'");
    // The two credential names differ in letter case. The last row is invisible and must not be
    // listed.
    m_database.Execute(
        "INSERT INTO `config` (`group`, `name`, `value`, `visible`) VALUES ('" + m_key + "', '" + m_key +
        "smtpPassword', '" + secret + "', 1), ('" + m_key + "', '" + m_key + "ntakpassword', '" + secret +
        "', 1), ('" + m_key + "', '" + m_key + "sambaShareDir', 'a', 1), ('" + m_key + "', '" + m_key +
        "_PERMANENT_CLOSE_OF_ALL_DOORS', '0', 1), ('" + m_key + "', '" + m_key + "hidden', 'x', 0)");
    // The operator's person name appears in the event note of the emergency switch.
    g_operatorPersonName = m_key;
    Fill(kViewSystemSettings);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // No column of any row may carry the secret, not only the credential's value column.
        for (int columnId : {CONFIG_COL_GROUP, CONFIG_COL_NAME, CONFIG_COL_VALUE})
            EXPECT_EQ(m_list.GetItemTextById(row, columnId).find(secret), std::string::npos) << "row " << row;
    }
    const int password = Find(CONFIG_COL_NAME, m_key + "smtpPassword");
    ASSERT_GE(password, 0);
    EXPECT_EQ(m_list.GetItemTextById(password, CONFIG_COL_VALUE), kSecretSettingPlaceholder);
    EXPECT_EQ(m_list.GetItemTextById(Find(CONFIG_COL_NAME, m_key + "ntakpassword"), CONFIG_COL_VALUE),
              kSecretSettingPlaceholder);
    EXPECT_LT(Find(CONFIG_COL_NAME, m_key + "hidden"), 0) << "an invisible setting is listed";

    // Only one credential is edited; the other must keep its stored secret because its placeholder
    // was never changed.
    Put(password, {{CONFIG_COL_VALUE, "új 'titok'"}});
    Put(Find(CONFIG_COL_NAME, m_key + "sambaShareDir"), {{CONFIG_COL_VALUE, "\\\\srv\\share"}});
    Put(Find(CONFIG_COL_NAME, m_key + "_PERMANENT_CLOSE_OF_ALL_DOORS"), {{CONFIG_COL_VALUE, "1"}});
    ASSERT_TRUE(Save(kViewSystemSettings, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    const auto value = [this](const std::string& name) {
        return Value("SELECT `value` FROM `config` WHERE `name`='" + m_key + name + "'");
    };
    EXPECT_EQ(value("smtpPassword"), "új 'titok'");
    EXPECT_EQ(value("ntakpassword"), secret) << "an untouched credential was written";
    EXPECT_EQ(value("sambaShareDir"), "\\\\srv\\share");
    // Switching the emergency setting on records event 37, naming the operator and the switch.
    EXPECT_EQ(Value("SELECT `note` FROM `eventlist` WHERE `event`=37 AND `note` LIKE '%" + m_key + "%'"),
              "Rögzítette: " + m_key +
                  "; Üzenet: PERMANENT CLOSE OF ALL DOORS ENABLED [!!!EMERGENCY STATE!!!]");
    // Settings saves leave no audit rows, unlike the other views.
    EXPECT_EQ(Audits(), "0");
    g_operatorPersonName.clear();
}

// Bonus stickers: a validity end is stored as typed once it is a date and time, and refused otherwise;
// deleted stickers go; every change leaves its audit row.
TEST_F(ViewsOnStandIn, BonusStickersTakeOnlyADateAndTimeAsTheirEnd) {
    // Gives a ten-digit number from the key: h % 1000000000 = 23 gives base "1000000023", kept
    // "1000000021" and gone "1000000022".
    const std::string base = std::to_string(1000000000u + std::hash<std::string>{}(m_key) % 1000000000u);
    const std::string kept = base.substr(0, 9) + "1";
    const std::string gone = base.substr(0, 9) + "2";
    m_cleanup.push_back("DELETE FROM `bonustickets` WHERE `barcode` IN ('" + kept + "', '" + gone + "')");
    m_cleanup.push_back("DELETE FROM `clientqueries` WHERE `query` LIKE '%`barcode`=\\'" + kept +
                        "\\'%' OR `query` LIKE '%`barcode`=\\'" + gone + "\\'%'");
    m_database.Execute(
        "INSERT INTO `bonustickets` (`barcode`, `creator`, `creationTime`, `validTo`) VALUES ('" + kept +
        "', 'Cég', '2025-01-01 10:00:00', '2025-12-31 23:59:59'), ('" + gone +
        "', 'Cég', '2025-01-01 10:00:00', '2025-12-31 23:59:59')");
    const auto validTo = [this, &kept] {
        return Value("SELECT `validTo` FROM `bonustickets` WHERE `barcode`='" + kept + "'");
    };
    Fill(kViewBonusStickers);
    int row = Find(BONUSTICKETS_COL_BARCODE, kept);
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, BONUSTICKETS_COL_USING_TIME), "");

    // An end that is no real day is refused, and the stored value stays as it was.
    Put(row, {{BONUSTICKETS_COL_VALID_TO, "2026-02-30 10:00:00"}});
    EXPECT_FALSE(Save(kViewBonusStickers, {IPrompter::Answer::kYes}));
    EXPECT_EQ(validTo(), "2025-12-31 23:59:59");
    EXPECT_EQ(m_list.GetChangedRowCount(), 1) << "the refused end stays pending";

    Put(row, {{BONUSTICKETS_COL_VALID_TO, "2026-03-31 12:30:00"}});
    // The edit and the deletion go in one save.
    Mark(Find(BONUSTICKETS_COL_BARCODE, gone));
    ASSERT_TRUE(Save(kViewBonusStickers, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    EXPECT_EQ(validTo(), "2026-03-31 12:30:00");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `bonustickets` WHERE `barcode`='" + gone + "'"), "0");
    // One audit row for the kept sticker's new end and one for the deleted sticker.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE '%`barcode`=\\'" + kept +
                    "\\'%' OR `query` LIKE '%`barcode`=\\'" + gone + "\\'%'"),
              "2");
}

// Parking tickets: the end of free parking from the server's time unit; a change of the free units
// stored with its event 36 (the units given as the server prints them), a deletion with event 34, and
// the audit rows in the form that names the executing server; a change whose update is cut off
// records no event.
TEST_F(ViewsOnStandIn, ParkingTicketsChangeWithTheirEventsAndAuditForms) {
    const std::string barcode = m_key;
    // The server name contains an apostrophe, so it is escaped when inserted and must come out
    // right in the audit form.
    const std::string server = "srv'" + m_key.substr(m_key.size() - 3);
    m_cleanup.push_back("DELETE FROM `parkingtickets` WHERE `barcode`='" + barcode + "'");
    m_cleanup.push_back("DELETE FROM `eventlist` WHERE `note` LIKE '%" + barcode + "%'");
    m_database.Execute(
        "INSERT INTO `parkingtickets` (`barcode`, `server`, `licensePlate`, `startTime`, `freeUnits`) "
        "VALUES ('" +
        barcode + "', '" + EscapeSqlString(server) + "', 'ABC-123', '2024-05-06 10:00:00', 1.5)");
    g_operatorPersonName = "Kovács Éva";
    g_operatorName = "kovacs";
    // The end of free parking depends on the server's configured time unit, so the expected text
    // is computed from it.
    const std::string timeUnit = Value("SELECT `value` FROM `config` WHERE `name`='timeUnitInMins'");
    const auto events = [this, &barcode](int event) {
        return m_database.Query("SELECT `note` FROM `eventlist` WHERE `event`=" + std::to_string(event) +
                                " AND `note` LIKE '%" + barcode + "%'");
    };

    Fill(kViewValidParkingTickets);
    int row = Find(TICKETS_COL_BARCODE, barcode);
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_list.GetItemTextById(row, TICKETS_COL_AMOUNT_OF_BONUS), "1.5");
    EXPECT_EQ(m_list.GetItemTextById(row, TICKETS_COL_END_OF_FREE_PARKING),
              EndOfFreeParking("2024-05-06 10:00:00", "1.5", std::stoi(timeUnit)));
    EXPECT_EQ(m_list.GetItemTextById(row, TICKETS_COL_PAYMENT_TIME), "");

    Put(row, {{TICKETS_COL_AMOUNT_OF_BONUS, "4"}});
    // The update of the ticket is cut off, so neither the new units nor event 36 may be stored.
    LinkCuttingSession cutting(m_connection, "UPDATE `parkingtickets`");
    EXPECT_FALSE(Save(kViewValidParkingTickets, {IPrompter::Answer::kYes}, &cutting));
    EXPECT_TRUE(events(36).empty()) << "an event of a change that was not stored";
    EXPECT_EQ(Value("SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='" + barcode + "'"), "1.5");

    ASSERT_TRUE(Save(kViewValidParkingTickets, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    EXPECT_EQ(Value("SELECT `freeUnits` FROM `parkingtickets` WHERE `barcode`='" + barcode + "'"), "4");
    // The server formats the difference between the new and old units, 4 - 1.5, so the expected
    // note uses its own printing of the number.
    const std::string printed =
        Value("SELECT CONCAT('Jegy száma: " + barcode + "; Kiállító: kovacs; Egységek: ', 4 - 1.5e0, ';')");
    EXPECT_EQ(events(36), (std::vector<std::vector<std::string>>{{printed}}));
    // The audit row must be exactly the form built for 4 units on this barcode and server.
    EXPECT_EQ(Value("SELECT `query` FROM `clientqueries` WHERE `query` LIKE '%" + barcode + "%'"),
              BuildFreeUnitsUpdateAudit(4, barcode, server));

    Fill(kViewValidParkingTickets);
    row = Find(TICKETS_COL_BARCODE, barcode);
    ASSERT_GE(row, 0);
    Mark(row);
    ASSERT_TRUE(Save(kViewValidParkingTickets, {IPrompter::Answer::kYes}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `parkingtickets` WHERE `barcode`='" + barcode + "'"), "0");
    // The deletion's event names the plate and the operator's person name.
    EXPECT_EQ(events(34), (std::vector<std::vector<std::string>>{
                              {"Jegy száma: " + barcode + "; Rendszám: ABC-123; Törlő: Kovács Éva"}}));
    EXPECT_EQ(Value("SELECT `query` FROM `clientqueries` WHERE `query` LIKE 'DELETE%" + barcode + "%'"),
              BuildParkingTicketDeleteAudit(barcode, server));
    g_operatorPersonName.clear();
    g_operatorName.clear();
}

// Tickets another session deleted between the fill and the save: neither deleted nor changed again, no
// event 34 or 36 and no audit row of them; the operator is told and the edits stay pending.
TEST_F(ViewsOnStandIn, ParkingTicketsDeletedMeanwhileAreToldAndNotRecorded) {
    const std::string marked = m_key + "-1";
    const std::string changed = m_key + "-2";
    m_cleanup.push_back("DELETE FROM `parkingtickets` WHERE `barcode` LIKE '" + m_key + "%'");
    m_cleanup.push_back("DELETE FROM `eventlist` WHERE `note` LIKE '%" + m_key + "%'");
    m_database.Execute("INSERT INTO `parkingtickets` (`barcode`, `server`, `licensePlate`, `startTime`, "
                       "`freeUnits`) VALUES ('" +
                       marked + "', 'srv', 'ABC-123', '2024-05-06 10:00:00', 1), ('" + changed +
                       "', 'srv', 'ABC-124', '2024-05-06 10:00:01', 1)");
    g_operatorPersonName = "Kovács Éva";
    g_operatorName = "kovacs";
    Fill(kViewValidParkingTickets);
    const int markedRow = Find(TICKETS_COL_BARCODE, marked);
    const int changedRow = Find(TICKETS_COL_BARCODE, changed);
    ASSERT_GE(markedRow, 0);
    ASSERT_GE(changedRow, 0);
    Put(changedRow, {{TICKETS_COL_AMOUNT_OF_BONUS, "3"}});
    // Both tickets are deleted from outside after the list was filled and edited.
    m_database.Execute("DELETE FROM `parkingtickets` WHERE `barcode` LIKE '" + m_key + "%'");

    // Each alone, so that both are seen to fail: the other row is left unflagged meanwhile.
    struct Case {
        int row;
        int other;
        std::string told;
    };
    // The changed row's flags are read before the marking and the marked row's flags after it, so
    // each can be restored alone.
    const std::uint32_t changedFlags = m_list.GetItemData(changedRow);
    Mark(markedRow);
    const std::uint32_t markedFlags = m_list.GetItemData(markedRow);
    const Case cases[] = {{markedRow, changedRow, marked}, {changedRow, markedRow, changed}};
    for (const Case& c : cases) {
        // Only one row is left pending per save, so each failure is told on its own.
        m_list.SetRowFlags(c.other, 0);
        m_list.SetRowFlags(c.row, c.row == markedRow ? markedFlags : changedFlags);
        EXPECT_FALSE(Save(kViewValidParkingTickets, {IPrompter::Answer::kYes}));
        EXPECT_EQ(m_messages.Shown(), std::vector<std::string>{"error: A(z) " + c.told +
                                                               " számú jegy már nem létezik, időközben "
                                                               "törölték!"});
        // The failed row keeps its change or delete flag, so the edit stays pending.
        EXPECT_NE(m_list.GetItemData(c.row) & (ROWFLAG_CHANGED | ROWFLAG_DELETE), 0u);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `eventlist` WHERE `note` LIKE '%" + m_key + "%'"), "0");
    EXPECT_EQ(Audits(), "0");
    g_operatorPersonName.clear();
    g_operatorName.clear();
}

// Saving an operator's row writes back no column layout but the logged-in operator's own: the layout
// that operator stored since the fill stays.
TEST_F(ViewsOnStandIn, AnotherOperatorsColumnLayoutIsNotWrittenOver) {
    const std::string name = m_key;
    m_cleanup.push_back(DevServerDatabase::DeleteOperatorStatement(name));
    // The operator starts with a stored column layout. It is rewritten below after the fill,
    // before the save.
    m_database.Execute(
        "INSERT INTO `installers` (`name`, `pass`, `rightTemplateId`, `language`, `columnWidths`) "
        "VALUES ('" +
        name + "', 'x', 1, 'lang_eng', 'i1;50;I1;0;')");
    // The language column offers these entries; the list is cleared at the end of the test.
    g_languageList = {"[eng] English", "[hun] Magyar"};
    Fill(kViewOperators);
    const int row = Find(INSTALLERS_COL_LOGIN_NAME, name);
    ASSERT_GE(row, 0);
    Put(row, {{INSTALLERS_COL_NOTE, "éjszakás"}});
    // That operator leaves a view meanwhile, which stores the layout.
    m_database.Execute("UPDATE `installers` SET `columnWidths`='i1;70;I1;0;' WHERE `name`='" + name + "'");
    ASSERT_TRUE(Save(kViewOperators, {IPrompter::Answer::kYes}));
    // The note is saved, and the layout is the one stored after the fill, not the one the fill
    // read.
    EXPECT_EQ(
        Value("SELECT CONCAT(`note`, '|', `columnWidths`) FROM `installers` WHERE `name`='" + name + "'"),
        "éjszakás|i1;70;I1;0;");
    g_languageList.clear();
}

// Operators: a new operator saved through the view logs in with the typed password, which the server
// keeps only as a salted hash; an edit that leaves the password cell alone keeps the stored hash; an
// edited LDAP name is hashed by the server.
TEST_F(ViewsOnStandIn, AnOperatorSavedThroughTheViewLogsInAndNoPasswordRestsInClear) {
    const std::string name = m_key;
    // The password contains an apostrophe, a backslash and part of the key, so escaping and
    // per-run uniqueness are both exercised.
    const std::string password = "Jó'jelszó\\" + m_key.substr(m_key.size() - 2);
    m_cleanup.push_back(DevServerDatabase::DeleteOperatorStatement(name));
    g_languageList = {"[eng] English", "[hun] Magyar"};
    Fill(kViewOperators);
    const int added = Append({{INSTALLERS_COL_LOGIN_NAME, name},
                              {INSTALLERS_COL_PASSWORD, password},
                              {INSTALLERS_COL_USER_CLIENT_AS_DEFAULT, "[0] No"},
                              {INSTALLERS_COL_RIGHTS, "[0000000001] Supervisor"},
                              {INSTALLERS_COL_LANGUAGE, "[hun] Magyar"},
                              {INSTALLERS_COL_NOTE, std::string("új") + kAwkward}});
    ASSERT_GE(added, 0);
    ASSERT_TRUE(Save(kViewOperators, {IPrompter::Answer::kYes}));
    EXPECT_EQ(m_messages.Shown(), kSaved);
    const auto stored = [this, &name] {
        return Value("SELECT `pass` FROM `installers` WHERE `name`='" + name + "'");
    };
    const std::string hash = stored();
    // The stored value must not contain the typed password, and the server must recognise it as
    // one of its hashes.
    EXPECT_EQ(hash.find(password), std::string::npos);
    EXPECT_EQ(Value("SELECT SRVIsPasswordHash(`pass`) FROM `installers` WHERE `name`='" + name + "'"), "1");
    // Opens a separate connection as that operator and reports whether the login succeeds.
    const auto logsIn = [this, &name](const std::string& typed) {
        CServerConnection connection;
        connection.SetParameters("127.0.0.1", m_info.port, name, typed, false, "", 0, "", "");
        connection.SetTrustedCaFile(m_info.ca);
        return connection.Connect();
    };
    EXPECT_TRUE(logsIn(password));
    EXPECT_FALSE(logsIn(password + "x"));

    Fill(kViewOperators);
    int row = Find(INSTALLERS_COL_LOGIN_NAME, name);
    ASSERT_GE(row, 0);
    // The password is listed masked, never as its hash.
    EXPECT_EQ(m_list.GetItemTextById(row, INSTALLERS_COL_PASSWORD), "*****");
    EXPECT_EQ(m_list.GetItemTextById(row, INSTALLERS_COL_NOTE), std::string("új") + kAwkward);
    EXPECT_EQ(m_list.GetItemTextById(row, INSTALLERS_COL_LANGUAGE), "[hun] Magyar");
    const std::uint32_t id = ReadRecordId(m_list.GetItemTextById(row, INSTALLERS_COL_ID));
    Put(row, {{INSTALLERS_COL_NOTE, "más"}, {INSTALLERS_COL_LDAP_USER_NAME, "Kiss.Anna"}});
    // Records the id as having a changed LDAP name before the save.
    NoteChangedLdapOperator(id);
    ASSERT_TRUE(Save(kViewOperators, {IPrompter::Answer::kYes}));
    // The password cell was not touched, so the stored hash must be the same as before.
    EXPECT_EQ(stored(), hash) << "an untouched password was written back";
    EXPECT_EQ(
        Value("SELECT `ldapUserName` = SRVHashPersonalData('kiss.anna') FROM `installers` WHERE `name`='" +
              name + "'"),
        "1");
    EXPECT_TRUE(logsIn(password));

    Fill(kViewOperators);
    row = Find(INSTALLERS_COL_LOGIN_NAME, name);
    ASSERT_GE(row, 0);
    // The LDAP name is listed masked as well.
    EXPECT_EQ(m_list.GetItemTextById(row, INSTALLERS_COL_LDAP_USER_NAME), "*****");
    Put(row, {{INSTALLERS_COL_PASSWORD, "másik"}});
    // Records the id as having a changed password; afterwards only the new password logs in.
    NoteChangedPasswordOperator(id);
    ASSERT_TRUE(Save(kViewOperators, {IPrompter::Answer::kYes}));
    EXPECT_TRUE(logsIn("másik"));
    EXPECT_FALSE(logsIn(password));
    Fill(kViewOperators);
    // The operator is deleted through the view, and the count below confirms the row is gone.
    Mark(Find(INSTALLERS_COL_LOGIN_NAME, name));
    ASSERT_TRUE(Save(kViewOperators, {IPrompter::Answer::kYes}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `installers` WHERE `name`='" + name + "'"), "0");
    g_languageList.clear();
}

} // namespace
