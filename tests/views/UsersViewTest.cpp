/*
 * Exercises the users view and its free helpers without a database: the fill and save SQL
 * builders, cell formatting and parsing, row mapping, how the operator's rights shape the popup
 * and the editors, a fill against a FakeSqlSession, and the save section driven by RunSaveCase.
 * RunSaveCase compares the statements, questions, messages and row flags of each case. The view
 * reads global rights, firm id, language texts and change masks, so SetUp and TearDown reset them
 * all. Each view must be built after those globals are set.
 */
#include "views/users/UsersView.h"

#include "common/CColumnChangeMasks.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/SaveHarness.h"
#include "tests/views/support/UserChoiceTexts.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/users/ChangeNoticeMail.h"
#include "views/users/UserCellTexts.h"
#include "views/users/UsersSaveSection.h"
#include "views/users/UsersStatements.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kChanged = ROWFLAG_CHANGED;
constexpr std::uint32_t kMarked = ROWFLAG_DELETE;
constexpr std::uint32_t kUsersRight = UsersOperatorKind::kUsersEditRight;
constexpr std::uint32_t kRecorder = UsersOperatorKind::kRecorderViewRight;
constexpr std::uint32_t kPassEditor = UsersOperatorKind::kPassEditorOnlyViewRight;
// The notice a completed save shows, expected in each case that ends without error.
constexpr const char* kSaved = "notice: A változások mentésre kerültek!";

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class UsersViewTest : public ::testing::Test {
protected:
    // Starting from an empty table leaves most keys untranslated, which is why headers and titles
    // show raw keys. "%u %u" renders the save question as the changed count then the marked count,
    // e.g. "yes/no/cancel: 1 0" for one changed row.
    void SetUp() override {
        g_languageTable.Clear();
        AddUserChoiceTexts();
        g_languageTable.Add("message_saveChanges", "%u %u");
        g_languageTable.Add("report_10_cardCode", "Kártya");
        g_viewRights = 0;
        // The users edit right alone, with no view rights and no firm, makes the full operator
        // kind.
        g_editRights = kUsersRight;
        g_operatorFirmId = 0;
        g_columnChangeMasks.Allocate(0);
    }
    void TearDown() override {
        g_languageTable.Clear();
        g_viewRights = 0;
        g_editRights = 0;
        g_operatorFirmId = 0;
        g_columnChangeMasks.Allocate(0);
    }
};

// The 50 fields of the select, as the server gives them.
std::vector<std::string> UserFields() {
    // Fields not listed stay empty strings, which the row mapping must accept. Index 0 carries the
    // id 42.
    std::vector<std::string> fields(50);
    const std::pair<int, const char*> values[] = {{0, "42"},      {1, "O'Brien Ödön"},
                                                  {2, "W-7"},     {3, "0"},
                                                  {4, "3"},       {5, "Kft"},
                                                  {6, "0"},       {7, "Nincs"},
                                                  {8, "CC1"},     {9, "2"},
                                                  {10, "Nappal"}, {11, "5"},
                                                  {12, "Porta"},  {13, "65537"},
                                                  {14, "0"},      {15, "1234"},
                                                  {16, "9"},      {17, "1980-01-02"},
                                                  {27, "a@b.hu"}, {29, "2026-01-01 00:00:00"},
                                                  {31, "5"},      {32, "AABBCCDDEEFF"},
                                                  {33, "40"},     {34, "0"},
                                                  {35, "1"},      {38, "1500"},
                                                  {39, "0"},      {40, "<n/a>"},
                                                  {41, "12"},     {43, "4"},
                                                  {44, "Garázs"}, {45, "3"},
                                                  {49, "1"}};
    for (const auto& [index, text] : values)
        fields[static_cast<std::size_t>(index)] = text;
    return fields;
}

TEST_F(UsersViewTest, FillStatements) {
    // Start id 500 and firm 7 make the condition; firm 0 adds no firm clause.
    const std::string condition = BuildUsersRowCondition(500, 7);
    EXPECT_EQ(condition, "WHERE u.id>=500 AND u.firm='7' ");
    EXPECT_EQ(BuildUsersRowCondition(0, 0), "WHERE u.id>=0 ");

    const std::string filter = " AND (dm.name LIKE '%x%') \n";
    const std::string count = BuildUsersCount(condition, filter);
    // The filter sits between the row condition and the ordering, so it can use the departments
    // join.
    EXPECT_TRUE(Has(count, "LEFT JOIN `departments` dm ON u.department = dm.id " + condition + filter +
                               "ORDER BY u.id ASC"))
        << count;

    // A page size of 100 adds LIMIT 100; 0 leaves the statement without a LIMIT.
    const struct {
        std::string statement;
        std::string ending;
    } selects[] = {
        {BuildUsersSelect("O'Neil", condition, filter, 100),
         condition + filter + "ORDER BY u.id ASC LIMIT 100"},
        {BuildUsersSelect("O'Neil", condition, filter, 0), condition + filter + "ORDER BY u.id ASC"},
        {BuildUsersDuplicatesSelect("O'Neil", condition, 100),
         condition + "AND u.id != u2.id GROUP BY u.id LIMIT 100"},
        {BuildUsersDuplicatesSelect("O'Neil", condition, 0), condition + "AND u.id != u2.id GROUP BY u.id"},
    };
    for (const auto& [statement, ending] : selects) {
        EXPECT_TRUE(statement.ends_with(ending)) << statement;
        // The text for a missing firm is escaped, the quote becoming a backslash-quote, and never
        // appears raw.
        EXPECT_TRUE(Has(statement, "IFNULL(f.name, 'O\\'Neil')")) << statement;
        EXPECT_FALSE(Has(statement, "O'Neil")) << statement;
    }
    // The duplicates count gives one number: the users that have a duplicate.
    const std::string duplicates = BuildUsersDuplicatesCount(condition);
    // The grouped select is wrapped in a subquery, so the count is users with a duplicate, each
    // counted once.
    EXPECT_TRUE(duplicates.starts_with("SELECT COUNT(*) FROM (SELECT u.id FROM `users` u ")) << duplicates;
    EXPECT_TRUE(duplicates.ends_with(condition + "AND u.id != u2.id GROUP BY u.id) t")) << duplicates;
    // Texts are compared as texts: a worker id or MAC with letters is a value.
    for (const std::string& statement : {duplicates, BuildUsersDuplicatesSelect("-", condition, 0)}) {
        // Equal texts count as duplicates, but empty ones are excluded so users without a worker
        // id or MAC do not all match each other.
        EXPECT_TRUE(Has(statement, "(u.identifier = u2.identifier AND u.identifier <> '')")) << statement;
        EXPECT_TRUE(Has(statement, "(u.btMAC = u2.btMAC AND u.btMAC <> '')")) << statement;
    }
}

TEST_F(UsersViewTest, CellsAndTheirReading) {
    const std::vector<std::string> modes{"[0] a", "[1] b", "[2] c", "[3] d"};
    // Code 1 gives the male text and 2 the female text; 0 or anything else shows a single space.
    EXPECT_EQ(SexText(1, "F", "N"), "F");
    EXPECT_EQ(SexText(2, "F", "N"), "N");
    EXPECT_EQ(SexText(0, "F", "N"), " ");
    EXPECT_EQ(SexText(7, "F", "N"), " ");
    EXPECT_EQ(AccessModeText(2, modes), "[2] c");
    // An access mode past the list falls back to the last choice.
    EXPECT_EQ(AccessModeText(9, modes), "[3] d");
    // 65537 is 0x00010001, so both 16-bit halves read 1; all ones gives 65535 twice.
    EXPECT_EQ(CardCodeHighHalf(65537), "1");
    EXPECT_EQ(CardCodeLowHalf(65537), "1");
    EXPECT_EQ(CardCodeHighHalf(4294967295u), "65535");
    EXPECT_EQ(CardCodeLowHalf(4294967295u), "65535");
    // The id is padded to ten digits in brackets. Id 0 shows the outside text rather than its own
    // name.
    EXPECT_EQ(PresenceText(0, "<n/a>", "Kint"), "[0000000000] Kint");
    EXPECT_EQ(PresenceText(12, "Udvar", "Kint"), "[0000000012] Udvar");

    // The trimmed cell equal to the male text, with case counting, reads 1. Any other non-blank
    // text reads 2 and a blank reads 0.
    const std::tuple<const char*, std::uint32_t> sexes[] = {{"", 0},      {"   ", 0},   {" Férfi ", 1},
                                                            {"Férfi", 1}, {"férfi", 2}, {"Nő", 2}};
    for (const auto& [cell, sex] : sexes)
        EXPECT_EQ(ReadSex(cell, "Férfi"), sex) << cell;

    // The digit inside the brackets is read; an empty cell returns the given default.
    const std::tuple<const char*, std::uint32_t, std::uint32_t> digits[] = {
        {"[1] Igen", 0, 1}, {"[0] Nem", 1, 0}, {"[3] Eldobható", 0, 3}, {"", 1, 1}, {"", 0, 0}};
    for (const auto& [cell, empty, digit] : digits)
        EXPECT_EQ(ReadChoiceDigit(cell, empty), digit) << cell;

    // Ranges above 100, including a number too large to parse, read as 100; empty reads 0.
    const std::tuple<const char*, std::uint32_t> ranges[] = {
        {"", 0}, {"40", 40}, {"100", 100}, {"250", 100}, {"99999999999", 100}};
    for (const auto& [cell, range] : ranges)
        EXPECT_EQ(ReadBluetoothRange(cell), range) << cell;

    // Only a ten-digit bracketed id is read: blanks and the eight-digit form give no override, and
    // a trailing firm part is ignored.
    const std::tuple<const char*, std::optional<std::uint32_t>> overrides[] = {
        {" ", std::nullopt},  {"", std::nullopt},        {"[00000012]", std::nullopt},
        {"[0000000000]", 0u}, {"[0000000000] Kint", 0u}, {"[0000000012] Udvar / [0000000003] Kft", 12u}};
    for (const auto& [cell, area] : overrides)
        EXPECT_EQ(ReadOverrideArea(cell), area) << cell;
}

TEST_F(UsersViewTest, RowsShowTheFieldsAsCells) {
    UsersView view;
    MappedRow row;
    // MapRow turns the 50 server fields into cells keyed by column id and records the largest id
    // seen.
    view.MapRow(ResultRow(UserFields()), row);
    EXPECT_EQ(row.cells.size(), 50u);
    const std::pair<int, const char*> cells[] = {
        {USERS_COL_ID, "0000000042"},
        {USERS_COL_NAME, "O'Brien Ödön"},
        {USERS_COL_SEX, " "},
        {USERS_COL_FIRM, "[0000000003] Kft"},
        {USERS_COL_DEPARTMENT, "[0000000000] Nincs"},
        {USERS_COL_DOORGROUP, "[0000000005] Porta"},
        {USERS_COL_CARDCODE, "65537"},
        {USERS_COL_CARDCODE_SITE, "1"},
        {USERS_COL_CARDCODE_CARD, "1"},
        {USERS_COL_CARDCODE2_SITE, "0"},
        {USERS_COL_ACCESS_MODE, "[3] Eldobható"},
        {USERS_COL_DAY_OF_BIRTH, "1980-01-02"},
        {USERS_COL_EMAIL, "a@b.hu"},
        {USERS_COL_VALID_FROM, "2026-01-01 00:00:00"},
        {USERS_COL_GUEST_CARD, "[1] Igen"},
        {USERS_COL_MASTER_CARD, "[1] Igen"},
        {USERS_COL_BLUTOOTH_MAC, "AABBCCDDEEFF"},
        {USERS_COL_BT_DISTANCE, "40"},
        {USERS_COL_MONEY_FLUSHING_RIGHT, "[0] Nem"},
        {USERS_COL_ACCOUNT_BALANCE, "1500"},
        {USERS_COL_STAY_IN_AREA, "[0000000000] Kint"},
        {USERS_COL_OVERRIDE_AREA, " "},
        {USERS_COL_NUM_ACCESS_RIGHTS_LEFT, "12"},
        {USERS_COL_VEHICLE_IN_PARKING_LOT, "[0000000004] Garázs"},
        {USERS_COL_OVERRIDE_VEHICLE_STATE, " "},
        {USERS_COL_DOOR_OPEN_EXTRA_TIMEOUT_SECONDS, "3"},
        {USERS_COL_AUTO_UPLOAD_REQUEST, "[0] Nem"},
    };
    for (const auto& [column, text] : cells) {
        const std::string* cell = row.Find(column);
        ASSERT_NE(cell, nullptr) << GetListColumnIdName(column);
        EXPECT_EQ(*cell, text) << GetListColumnIdName(column);
    }
    // 42 is the only id mapped, so it is the largest.
    EXPECT_EQ(view.LargestIdLoaded(), 42u);

    // A pass editor sees a user's mode as it is, but may only give the first two.
    g_viewRights = kPassEditor;
    UsersView passEditor;
    MappedRow passRow;
    passEditor.MapRow(ResultRow(UserFields()), passRow);
    EXPECT_EQ(*passRow.Find(USERS_COL_ACCESS_MODE), "[3] Eldobható");
    // Existing modes are still shown, but new choices stop at the first two.
    EXPECT_EQ(passEditor.AccessModeChoices(), (std::vector<std::string>{"[0] Tiltva", "[1] Határozott"}));
}

TEST_F(UsersViewTest, TheOperatorsKindDecidesThePopupAndTheEditors) {
    struct Case {
        const char* name;
        std::uint32_t viewRights;
        std::uint32_t editRights;
        std::uint32_t firm;
        bool insert, mark, dontSave, report;
        std::size_t editors; // columns with an editor
        bool firmEditor;
    };
    // A firm-bound full operator loses only the firm editor, giving 45. A recorder gets 36 editors
    // and no mark or report. A pass editor gets no editors, even with the users right.
    const Case cases[] = {
        {"viewer", 0, 0, 0, false, false, false, false, 0, false},
        {"full", 0, kUsersRight, 0, true, true, true, true, 46, true},
        {"full, bound to a firm", 0, kUsersRight, 7, true, true, true, true, 45, false},
        {"recorder", kRecorder, 0, 0, true, false, true, false, 36, true},
        {"recorder with the users right", kRecorder, kUsersRight, 0, true, true, true, true, 46, true},
        {"pass editor", kPassEditor, kUsersRight, 0, true, true, true, true, 0, false},
        {"recording pass editor", kPassEditor | kRecorder, 0, 0, true, false, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_viewRights = c.viewRights;
        g_editRights = c.editRights;
        g_operatorFirmId = c.firm;
        const UsersView view;
        // The translator returns each key unchanged, so the report title is compared as its key.
        const ListPopupSettings popup = view.Popup([](std::string_view key) { return std::string(key); });
        EXPECT_EQ(popup.insertEnabled, c.insert);
        EXPECT_EQ(popup.markEnabled, c.mark);
        EXPECT_EQ(popup.dontSaveEnabled, c.dontSave);
        EXPECT_EQ(popup.saveReportEnabled, c.report);
        EXPECT_EQ(popup.reportTitle, "title_10_users");
        const std::vector<ColumnEditor> editors = view.Editors();
        EXPECT_EQ(view.MayEdit(), c.editors != 0);
        std::size_t withEditor = 0;
        for (const ColumnEditor& editor : editors)
            withEditor += editor.kind != EDITOR_NONE ? 1 : 0;
        EXPECT_EQ(withEditor, c.editors);
        if (!editors.empty()) {
            // There is one editor per column. Column 0, the id, is never edited; 4 is the firm; 9
            // takes digits; 23 is upper-cased with at most 512 characters.
            ASSERT_EQ(editors.size(), view.Columns().size());
            EXPECT_EQ(editors[4].kind != EDITOR_NONE, c.firmEditor);
            EXPECT_EQ(editors[0].kind, EDITOR_NONE);
            EXPECT_EQ(editors[9].numeric, true);
            EXPECT_EQ(editors[23].upperCase, true);
            EXPECT_EQ(editors[23].maxLength, 512);
        }
    }
}

// The user editor panel's choice boxes, as the users view hands them over.
class RecordingNeighbours final : public IViewNeighbours {
public:
    // Keeps every hand-over so the test can check there was exactly one and read its lists.
    void RefillUserEditorChoices(const UserEditorChoices& choices) override { refills.push_back(choices); }
    std::vector<UserEditorChoices> refills;
};

TEST_F(UsersViewTest, AFillReadsItsListsAndHandsThemToTheUserEditor) {
    g_languageTable.Add("message_errorSQLQuery", "query failed");
    g_viewRights = kPassEditor;
    g_operatorFirmId = 7;
    FakeSqlSession session;
    session.Open();
    // The fake answers any statement containing the given text with these rows.
    session.AnswerRows("FROM `firms`", {{"7", "Kft"}});
    session.AnswerRows("FROM `areas`", {{"4", "Udvar", "0", "Nincs"}, {"5", "Garázs", "7", "Kft"}});
    session.AnswerRows("FROM `doorgroups`", {{"2", "Porta"}});
    // The departments read fails; its list keeps only the none entry, and the error text is shown
    // once.
    session.FailWhenContains("FROM `departments`");
    RecordingMessages messages;
    FilterBarSnapshot bar;
    bar.pageStart = 500;
    bar.pageSize = 100;
    ViewFill fill{session, messages, bar, " AND (u.name LIKE '%a%') \n"};
    UsersView view;
    view.Prepare(fill);
    // Each list starts with the id-0 none entry. Areas start with a blank for no override and the
    // outside entry. An area whose firm is 7 gets " / [0000000007] Kft", while one with firm 0
    // gets no suffix.
    EXPECT_EQ(view.Firms(), (std::vector<std::string>{"[0000000000] Nincs", "[0000000007] Kft"}));
    EXPECT_EQ(view.Departments(), (std::vector<std::string>{"[0000000000] Nincs"}));
    EXPECT_EQ(view.DoorGroups(), (std::vector<std::string>{"[0000000000] Nincs", "[0000000002] Porta"}));
    EXPECT_EQ(view.Areas(), (std::vector<std::string>{" ", "[0000000000] Kint", "[0000000004] Udvar",
                                                      "[0000000005] Garázs / [0000000007] Kft"}));
    EXPECT_EQ(messages.Shown(), (std::vector<std::string>{"error: query failed"}));

    // The bar's start id and page size, the operator's firm, and the filter in the normal mode only.
    EXPECT_EQ(view.SelectStatement(fill),
              BuildUsersSelect("Nincs", "WHERE u.id>=500 AND u.firm='7' ", fill.filterSql, 100));
    EXPECT_EQ(view.CountStatement(fill), BuildUsersCount("WHERE u.id>=500 AND u.firm='7' ", fill.filterSql));
    // A count of 2500 is capped to the page size, 100; with a page size of 0 the whole count is
    // used.
    EXPECT_EQ(view.TotalOfCount(2500, fill), 100);
    fill.bar.pageSize = 0;
    EXPECT_EQ(view.TotalOfCount(2500, fill), 2500);
    // In duplicates mode the filter is dropped from both the count and the select.
    fill.bar.showDuplicates = true;
    EXPECT_EQ(view.CountStatement(fill), BuildUsersDuplicatesCount("WHERE u.id>=500 AND u.firm='7' "));
    EXPECT_EQ(view.SelectStatement(fill),
              BuildUsersDuplicatesSelect("Nincs", "WHERE u.id>=500 AND u.firm='7' ", 0));

    // After the rows: a mask for every id up to the largest loaded, all empty, and the editor's lists.
    g_columnChangeMasks.Allocate(5);
    g_columnChangeMasks.SetBit(3, 4);
    MappedRow row;
    view.MapRow(ResultRow(UserFields()), row);
    RecordingNeighbours neighbours;
    // The neighbours are registered only around FinishFill and then unset, so no later code
    // reaches this local object.
    SetViewNeighbours(&neighbours);
    view.FinishFill();
    SetViewNeighbours(nullptr);
    EXPECT_EQ(g_columnChangeMasks.Count(), 42u);
    EXPECT_EQ(g_columnChangeMasks.GetEntry(3), 0u);
    ASSERT_EQ(neighbours.refills.size(), 1u);
    const IViewNeighbours::UserEditorChoices& choices = neighbours.refills[0];
    // The sexes list is the male text, the female text and a blank, in that order.
    EXPECT_EQ(choices.sexes, (std::vector<std::string>{"Férfi", "Nő", " "}));
    EXPECT_EQ(choices.firms, view.Firms());
    EXPECT_EQ(choices.departments, view.Departments());
    EXPECT_EQ(choices.doorGroups, view.DoorGroups());
    EXPECT_EQ(choices.accessModes, (std::vector<std::string>{"[0] Tiltva", "[1] Határozott"}));
}

TEST_F(UsersViewTest, HeadersAndStatementsOfTheLists) {
    const UsersView view;
    const std::vector<std::string> headers = view.Headers();
    ASSERT_EQ(headers.size(), 50u);
    // Untranslated keys appear as they stand; the card header is the "Kártya" text plus " 2".
    EXPECT_EQ(headers[4], "[ID] report_10_company");
    EXPECT_EQ(headers[10], "16..31bit");
    EXPECT_EQ(headers[12], "Kártya 2");
    EXPECT_EQ(headers[34], "report_10_btDistance (0-100)");
    EXPECT_EQ(BuildUsersChoiceTableList("doorgroups"), "SELECT * FROM `doorgroups` ORDER BY `name` ASC");
    // The none text is escaped in the area list as in the users select.
    EXPECT_EQ(BuildUsersAreaList("N'a"),
              "SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, 'N\\'a') FROM `areas` a "
              "LEFT JOIN `firms` f ON a.firmId = f.id ORDER BY a.name ASC");
    // The photo path is relative, with a backslash and the ten-digit padded id.
    EXPECT_EQ(UserPhotoPath(42), ".\\0000000042.jpg");
}

UserValues SampleValues() {
    // Every field differs from its default, so each column's value can be found in the statements.
    UserValues v;
    v.name = "O'Brien";
    v.workerId = "W1";
    v.sex = 1;
    v.firm = 3;
    v.department = 4;
    v.costCenter = "cc";
    v.workGroup = 5;
    v.doorGroup = 6;
    v.cardCode = "65537";
    v.cardCode2 = "7";
    v.pinCode = "1234";
    v.accessMode = 2;
    v.dateOfBirth = "1980-01-02";
    v.mothersMaidenName = "mm";
    v.personalCardId = "pc";
    v.vatNumber = "vat";
    v.bankAccountNumber = "bank";
    v.socialSecurityNumber = "ssn";
    v.licensePlates = "ABC123";
    v.parkingSpot = "P1";
    v.address = "addr";
    v.phone = "tel";
    v.email = "e@x.hu";
    // The literal holds one backslash; the statements must carry it doubled.
    v.note = "n\\";
    v.validFrom = "2026-01-01 00:00:00";
    v.validTo = "2027-01-01 00:00:00";
    v.guest = 1;
    v.masterCard = 1;
    v.btMac = "AABB";
    v.btRange = 50;
    v.cashAccess = 1;
    v.antiPassBack = 1;
    v.motocycle = 1;
    v.overParkingMins = "15";
    v.accountBalance = "100";
    v.numAccessRightsLeft = "9";
    v.dayBasedDecrementing = 1;
    v.doorOpenExtraTimeoutSeconds = "3";
    v.priorityLot = 1;
    v.rightForGuests = 1;
    v.autoUploadRequest = 1;
    return v;
}

TEST_F(UsersViewTest, SaveStatements) {
    UserValues values = SampleValues();
    EXPECT_EQ(
        BuildUserInsert(values),
        "INSERT INTO `users` (`name`, `identifier`, `sex`, `firm`, `department`, `costCenter`, "
        "`workGroupId`, `doorGroupId`, `cardCode`, `cardCode2`, `pinCode`, `accessMode`, `dateOfBirth`, "
        "`mothersMaidenName`, `personalCardId`, `VATNumber`, `bankAccountNumber`, `socialSecurityNumber`, "
        "`licensePlate`, `parkingSpot`, `address`, `phone`, `email`, `note`, `validFrom`, `validTo`, "
        "`guest`, `masterCard`, `btMAC`, `btRange`, `cashAccess`, `antiPassBack`, `motocycle`, "
        "`overParkingMins`, `accountBalance`, `numAccessRightsLeft`, `dayBasedAccessRightDecrementing`, "
        "`doorOpenExtraTimeoutSeconds`, `priorityLot`, `rightForGuests`) VALUES ('O\\'Brien', 'W1', '1', "
        "'3', '4', 'cc', '5', '6', '65537', '7', '1234', '2', '1980-01-02', 'mm', 'pc', 'vat', 'bank', "
        "'ssn', 'ABC123', 'P1', 'addr', 'tel', 'e@x.hu', 'n\\\\', '2026-01-01 00:00:00', "
        "'2027-01-01 00:00:00', '1', '1', 'AABB', '50', '1', '1', '1', '15', '100', '9', '1', '3', '1', "
        "'1')");
    // Today's validity replaces both typed times with DATE(NOW()).
    values.validityToday = true;
    EXPECT_TRUE(Has(BuildUserInsert(values), "'n\\\\', DATE(NOW()), DATE(NOW()), '1'"));

    const std::string where = BuildUserWhere(42, 7);
    // Firm 0 leaves the firm out of the WHERE clause, so any user with that id matches.
    EXPECT_EQ(where, " WHERE `id`='42' AND `firm`='7'");
    EXPECT_EQ(BuildUserWhere(42, 0), " WHERE `id`='42'");
    // Moving a user out sets both the entered and the stay area to 0.
    EXPECT_EQ(BuildUserAreaOverride(0, where),
              "UPDATE `users` SET `enteredToArea`='0', `stayInArea`='0' WHERE `id`='42' AND `firm`='7'");
    EXPECT_EQ(BuildUserVehicleOverride(12, where),
              "UPDATE `users` SET `vehicleInParkingLot`='12' WHERE `id`='42' AND `firm`='7'");
    EXPECT_TRUE(BuildUserClear(where).ends_with("`rightForGuests`='0' WHERE `id`='42' AND `firm`='7'"));

    // Which columns each update writes.
    UserValues kept = SampleValues();
    // With both write flags off, the update omits the balance and the counter, so values booked
    // meanwhile on the server survive.
    kept.writeAccountBalance = false;
    kept.writeNumAccessRightsLeft = false;
    const struct {
        const char* name;
        std::string statement;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } updates[] = {
        {"full",
         BuildUserUpdate(SampleValues(), where),
         {"`doorGroupId`='6'", "`validFrom`='2026-01-01 00:00:00'", "`validTo`='2027-01-01 00:00:00'",
          "`guest`='1'", "`masterCard`='1'", "`cashAccess`='1'", "`antiPassBack`='1'",
          "`overParkingMins`='15'", "`accountBalance`='100'", "`numAccessRightsLeft`='9'",
          "`autoUploadRequest`='1' WHERE"},
         {}},
        {"full, counters kept",
         BuildUserUpdate(kept, where),
         {"`overParkingMins`='15', `dayBasedAccessRightDecrementing`='1'"},
         {"accountBalance", "numAccessRightsLeft"}},
        {"recorder",
         BuildUserRecorderUpdate(SampleValues(), where),
         {"`workGroupId`='5', `cardCode`='65537'",
          "`btRange`='50', `motocycle`='1', `numAccessRightsLeft`='9'",
          "`autoUploadRequest`='1' WHERE `id`='42' AND `firm`='7'"},
         {"doorGroupId", "validFrom", "validTo", "guest", "masterCard", "cashAccess", "antiPassBack",
          "overParkingMins", "accountBalance"}},
    };
    for (const auto& update : updates) {
        SCOPED_TRACE(update.name);
        EXPECT_TRUE(
            update.statement.starts_with("UPDATE `users` SET `name`='O\\'Brien', `identifier`='W1', "
                                         "`sex`='1', `firm`='3', `department`='4', `costCenter`='cc', "))
            << update.statement;
        for (const char* part : update.present)
            EXPECT_TRUE(Has(update.statement, part)) << part << "\n" << update.statement;
        for (const char* part : update.absent)
            EXPECT_FALSE(Has(update.statement, part)) << part << "\n" << update.statement;
    }
}

// A user row as the list holds it after the fill (or typed in for a new one).
TestRow User(std::uint32_t flags, const std::string& id,
             std::vector<std::pair<int, std::string>> changes = {}) {
    // A distance of 250 in this row is expected to be saved as 100.
    TestRow row{flags,
                {{USERS_COL_ID, id},
                 {USERS_COL_NAME, "Kiss Anna"},
                 {USERS_COL_SEX, "Nő"},
                 {USERS_COL_FIRM, "[0000000003] Kft"},
                 {USERS_COL_DOORGROUP, "[0000000005] Porta"},
                 {USERS_COL_ACCESS_MODE, "[1] Határozott"},
                 {USERS_COL_VALID_FROM, "2026-01-01 00:00:00"},
                 {USERS_COL_VALID_TO, "2026-12-31 23:59:59"},
                 {USERS_COL_BT_DISTANCE, "250"},
                 {USERS_COL_ACCOUNT_BALANCE, "1500"},
                 {USERS_COL_NUM_ACCESS_RIGHTS_LEFT, "4"},
                 {USERS_COL_EMAIL, "anna@x.hu"},
                 {USERS_COL_OVERRIDE_AREA, " "},
                 {USERS_COL_OVERRIDE_VEHICLE_STATE, " "}}};
    // Each change replaces one default cell, e.g. a typed balance of 2000.
    for (auto& [column, text] : changes)
        row.cells[column] = std::move(text);
    return row;
}

UserValues ExpectedValues(bool newUser) {
    UserValues v;
    v.name = "Kiss Anna";
    v.sex = 2;
    v.firm = 3;
    v.doorGroup = 5;
    v.accessMode = 1;
    v.validFrom = "2026-01-01 00:00:00";
    v.validTo = "2026-12-31 23:59:59";
    v.btRange = 100;
    // Only a new user gets antiPassBack 1; "Nő" differs from the male text, so sex is 2.
    v.antiPassBack = newUser ? 1 : 0;
    v.accountBalance = "1500";
    v.numAccessRightsLeft = "4";
    v.email = "anna@x.hu";
    return v;
}

// The defaults give the full operator with no firm.
struct SectionSetup {
    std::uint32_t viewRights = 0;
    std::uint32_t editRights = kUsersRight;
    std::uint32_t firm = 0;
};

SectionMaker Section(SectionSetup setup = {}) {
    // A maker, so each case gets a fresh section. loaded holds user 42's balance and counter as
    // filled, "1500" and "4". The section compares them with the cells to decide whether to write
    // those columns.
    return [setup] {
        UsersSaveSettings settings;
        settings.kind = UsersOperatorKind::FromRights(setup.viewRights, setup.editRights);
        settings.operatorFirmId = setup.firm;
        settings.maleText = "Férfi";
        settings.loaded = std::make_shared<LoadedUsers>(LoadedUsers{{42, {"1500", "4"}}});
        return std::make_unique<UsersSaveSection>(std::move(settings));
    };
}

// Sent before a marked existing user is cleared; any row returned means there is money on the
// account and a question follows.
const std::string kBalanceCheck = "SELECT `id` FROM `users` WHERE `id`='42' AND `accountBalance`<>0";
const std::string kClear42 = BuildUserClear(" WHERE `id`='42'");
// The guard statement is sent first inside each existing user's transaction.
const std::string kGuard42 = BuildRowGuard("users", " WHERE `id`='42'");

std::string Update42(UserValues values, const std::string& where = " WHERE `id`='42'") {
    return BuildUserUpdate(values, where);
}

UserValues Kept(UserValues values) {
    values.writeAccountBalance = false;
    values.writeNumAccessRightsLeft = false;
    return values;
}

TEST_F(UsersViewTest, SavingTheUsers) {
    const std::string balanceQuestion = "yes/no: " + UserBalanceQuestion(42, "Kiss Anna");
    const std::string doorGroupQuestion = "yes/no: " + UserWithoutDoorGroupQuestion(0, "Kiss Anna");
    // The delete command for the photo is sent only after the clearing is committed.
    const std::string photo = std::string(kDeleteFileCommand) + ".\\0000000042.jpg";
    UserValues recorderNew = ExpectedValues(true);
    recorderNew.validityToday = true;
    UserValues firmBound = ExpectedValues(true);
    firmBound.firm = 7;
    UserValues firmKept = Kept(ExpectedValues(false));
    firmKept.firm = 7;
    const std::string firmUpdate = Update42(firmKept, " WHERE `id`='42' AND `firm`='7'");
    UserValues balanceTyped = Kept(ExpectedValues(false));
    balanceTyped.accountBalance = "2000";
    balanceTyped.writeAccountBalance = true;

    struct Case {
        SaveCase saveCase;
        SectionSetup setup;
    };
    // The second count in each save question is the number of marked rows, e.g. "0 1" for one
    // marked row. Every write is followed by its audit copy inside the same transaction.
    const Case cases[] = {
        {.saveCase = {.name = "a user without balance is cleared in place and the photo deleted",
                      .rows = {User(kMarked, "0000000042")},
                      .answers = {kYes},
                      .statements = {kBalanceCheck, kBegin, kGuard42, kClear42, "audit: " + kClear42, kCommit,
                                     photo},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 0 1"}},
         .setup = {}},
        {.saveCase = {.name = "a user with money on the account: Yes keeps and writes the row",
                      .rows = {User(kMarked | kChanged, "0000000042")},
                      .answers = {kYes, kYes},
                      .reads = {{kBalanceCheck, {{"42"}}}},
                      .statements = {kBalanceCheck, kBegin, kGuard42, Update42(Kept(ExpectedValues(false))),
                                     "audit: " + Update42(Kept(ExpectedValues(false))), kCommit},
                      .flags = {kChanged},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 1", balanceQuestion}},
         .setup = {}},
        {.saveCase = {.name = "a user with money on the account: No ends the save",
                      .rows = {User(kMarked, "0000000042")},
                      .answers = {kYes, kNo},
                      .reads = {{kBalanceCheck, {{"42"}}}},
                      .result = false,
                      .statements = {kBalanceCheck},
                      .questions = {"yes/no/cancel: 0 1", balanceQuestion}},
         .setup = {}},
        {.saveCase =
             {.name = "a failed clearing keeps the photo",
              .rows = {User(kMarked, "0000000042")},
              .answers = {kYes},
              .failing = {"`name`=''"},
              .result = false,
              .statements = {kBalanceCheck, kBegin, kGuard42, kClear42, kRollback},
              .messages =
                  {"error: Hiba történt a(z) 0000000042 azonosítójú felhasználó törlése közben (QUERY)!"},
              .questions = {"yes/no/cancel: 0 1"}},
         .setup = {}},
        {.saveCase = {.name = "a marked new row sends nothing",
                      .rows = {User(kMarked | kChanged, "")},
                      .answers = {kYes},
                      .statements = {},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 1"}},
         .setup = {}},
        {.saveCase = {.name = "a new user with every column as typed",
                      .rows = {User(kChanged, "")},
                      .answers = {kYes},
                      .statements = {kBegin, BuildUserInsert(ExpectedValues(true)),
                                     "audit: " + BuildUserInsert(ExpectedValues(true)), kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 0"}},
         .setup = {}},
        {.saveCase = {.name = "an operator bound to a firm adds to that firm and changes only its users",
                      .rows = {User(kChanged, ""), User(kChanged, "0000000042")},
                      .answers = {kYes},
                      .statements = {kBegin, BuildUserInsert(firmBound),
                                     "audit: " + BuildUserInsert(firmBound), kCommit, kBegin,
                                     BuildRowGuard("users", " WHERE `id`='42' AND `firm`='7'"), firmUpdate,
                                     "audit: " + firmUpdate, kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 2 0"}},
         .setup = {.firm = 7}},
        {.saveCase = {.name = "a typed balance is written, an untouched one is not",
                      .rows = {User(kChanged, "0000000042", {{USERS_COL_ACCOUNT_BALANCE, "2000"}})},
                      .answers = {kYes},
                      .statements = {kBegin, kGuard42, Update42(balanceTyped),
                                     "audit: " + Update42(balanceTyped), kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 0"}},
         .setup = {}},
        {.saveCase = {.name = "the overrides: a blank one changes nothing, the outside entry moves out",
                      .rows = {User(kChanged, "0000000042",
                                    {{USERS_COL_OVERRIDE_AREA, "[0000000000] Kint"},
                                     {USERS_COL_OVERRIDE_VEHICLE_STATE,
                                      "[0000000012] Garázs / [0000000003] Kft"}}),
                               User(kChanged, "0000000042")},
                      .answers = {kYes},
                      .statements = {kBegin, kGuard42, Update42(Kept(ExpectedValues(false))),
                                     "audit: " + Update42(Kept(ExpectedValues(false))),
                                     BuildUserAreaOverride(0, " WHERE `id`='42'"),
                                     "audit: " + BuildUserAreaOverride(0, " WHERE `id`='42'"),
                                     BuildUserVehicleOverride(12, " WHERE `id`='42'"),
                                     "audit: " + BuildUserVehicleOverride(12, " WHERE `id`='42'"),
                                     kCommit, kBegin, kGuard42, Update42(Kept(ExpectedValues(false))),
                                     "audit: " + Update42(Kept(ExpectedValues(false))), kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 2 0"}},
         .setup = {}},
        {.saveCase =
             {.name = "a failed override leaves the user as it was",
              .rows = {User(kChanged, "0000000042", {{USERS_COL_OVERRIDE_AREA, "[0000000000] Kint"}})},
              .answers = {kYes},
              .failing = {"`enteredToArea`"},
              .result = false,
              .statements = {kBegin, kGuard42, Update42(Kept(ExpectedValues(false))),
                             "audit: " + Update42(Kept(ExpectedValues(false))),
                             BuildUserAreaOverride(0, " WHERE `id`='42'"), kRollback},
              .messages =
                  {"error: Hiba történt a(z) 0000000042 azonosítójú felhasználó módosítása közben (QUERY)!"},
              .questions = {"yes/no/cancel: 1 0"}},
         .setup = {}},
        {.saveCase = {.name = "a recorder's new user gets today's validity",
                      .rows = {User(kChanged, "")},
                      .answers = {kYes},
                      .statements = {kBegin, BuildUserInsert(recorderNew),
                                     "audit: " + BuildUserInsert(recorderNew), kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 0"}},
         .setup = {.viewRights = kRecorder, .editRights = 0}},
        {.saveCase = {.name = "a recorder's new user without a door group: Yes skips it",
                      .rows = {User(kChanged, "", {{USERS_COL_DOORGROUP, "[0000000000] Nincs"}}),
                               User(kChanged, "0000000042")},
                      .answers = {kYes, kYes},
                      .statements = {kBegin, kGuard42,
                                     BuildUserRecorderUpdate(Kept(ExpectedValues(false)), " WHERE `id`='42'"),
                                     "audit: " + BuildUserRecorderUpdate(Kept(ExpectedValues(false)),
                                                                         " WHERE `id`='42'"),
                                     kCommit},
                      .flags = {0, kChanged},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 2 0", doorGroupQuestion}},
         .setup = {.viewRights = kRecorder, .editRights = 0}},
        {.saveCase = {.name = "a recorder's new user without a door group: No ends the save",
                      .rows = {User(kChanged, "", {{USERS_COL_DOORGROUP, ""}})},
                      .answers = {kYes, kNo},
                      .result = false,
                      .statements = {},
                      .questions = {"yes/no/cancel: 1 0", doorGroupQuestion}},
         .setup = {.viewRights = kRecorder, .editRights = 0}},
        {.saveCase = {.name = "a recording pass editor writes every column",
                      .rows = {User(kChanged, "0000000042")},
                      .answers = {kYes},
                      .statements = {kBegin, kGuard42, Update42(Kept(ExpectedValues(false))),
                                     "audit: " + Update42(Kept(ExpectedValues(false))), kCommit},
                      .messages = {kSaved},
                      .questions = {"yes/no/cancel: 1 0"}},
         .setup = {.viewRights = kRecorder | kPassEditor, .editRights = 0}},
    };
    for (const Case& c : cases)
        RunSaveCase(c.saveCase, Section(c.setup));
}

TEST_F(UsersViewTest, ChangeNoticeBody) {
    // Bit n of the mask selects column n. 0x3 gives the id and name rows, 0x4 and 0x10 add columns
    // 2 and 4, and bit 63 names no header and adds nothing.
    const std::vector<std::string> headers{"Azonosító", "Név", "<b>Cím</b>", "E-mail", "Megjegyzés"};
    const std::vector<std::string> cells{"0000000042", "Kiss & \"Anna\"", "Fő u. 1", "a@x.hu", "<script>"};
    const auto cellOf = [&cells](int column) { return cells[static_cast<std::size_t>(column)]; };
    const std::string rows01 = "<tr><td align=right>Azonosító: </td><td>0000000042</td></tr>"
                               "<tr><td align=right>Név: </td><td>Kiss &amp; &quot;Anna&quot;</td></tr>";
    const struct {
        std::string description;
        std::uint64_t mask;
        std::string table;
    } cases[] = {
        {"", 0x3, rows01},
        {"Telephely", 0x3 | 0x4 | 0x10,
         rows01 + "<tr><td align=right>&lt;b&gt;Cím&lt;/b&gt;: </td><td>Fő u. 1</td></tr>"
                  "<tr><td align=right>Megjegyzés: </td><td>&lt;script&gt;</td></tr>"},
        {"", 0x3 | (std::uint64_t{1} << 63), rows01},
    };
    for (const auto& c : cases) {
        // A non-empty description adds its own line under the server name.
        const std::string head = "<html><body><center><b><big>Szerver</big><br>" +
                                 (c.description.empty() ? std::string() : c.description + "<br>") +
                                 "</b><br><table>";
        EXPECT_EQ(BuildChangeNoticeBody("Szerver", c.description, headers, cellOf, c.mask),
                  head + c.table + "</table></center></body></html>");
    }

    // Addresses are trimmed. Any carrying CR or LF, angle brackets or an inner space are refused
    // with an empty result, so no header or SMTP command can be added through them.
    const std::pair<const char*, const char*> recipients[] = {
        {" anna@x.hu ", "anna@x.hu"},
        {"", ""},
        {"   ", ""},
        {"anna@x.hu\r\nBcc: b@y.hu", ""},
        {"anna@x.hu>\r\nRCPT TO:<b", ""},
        {"<anna@x.hu>", ""},
        {"anna @x.hu", ""},
        {"anna@x.hu\n", ""},
    };
    for (const auto& [email, recipient] : recipients)
        EXPECT_EQ(ChangeNoticeRecipient(email), recipient) << email;
    // CR and LF are removed from the subject, joining the parts into one line.
    EXPECT_EQ(ChangeNoticeSubject("Szerver\r\nBcc: x@y.hu"), "SzerverBcc: x@y.hu");
}

} // namespace
