// The common fill of every view, on the main list: columns with the operator's saved widths and order,
// rows by column id, progress, messages, editors by the edit right.
#include "common/AbsenceCodes.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/RecordingMessages.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/BuiltViews.h"
#include "views/departments/DepartmentsView.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewRegistry.h"
#include "views/worktime/WorktimeCells.h"

#include <gtest/gtest.h>

namespace {

// The departments view's edit bit. SetUp grants it, so departments fills get editors and an
// enabled insert entry, and the read-only case clears it again.
constexpr std::uint32_t kDepartmentsEditRight = 0x200;
// The worktime view's edit bit. The locked-cell test grants it in place of the departments bit.
constexpr std::uint32_t kWorktimeEditRight = 0x400;
// Given as the operator's view rights in the locked-cell test, next to the worktime edit bit.
constexpr std::uint32_t kWorktimeModifierViewRight = 0x10000;

// Ticket tariffs with a count, so that the fill reports its progress.
class CountedTariffs final : public ViewDefinition {
public:
    // Registered in SetUp under the ticket tariffs view, so filling kViewTicketTariffs builds this
    // definition.
    CountedTariffs() : ViewDefinition(kViewTicketTariffs) {}
    // One keyed caption, whose key has no entry in the language table and so shows as typed, and
    // one literal right-aligned caption. The counted test reads the second column's caption and
    // alignment back.
    std::vector<ViewColumn> Columns() const override {
        return {ViewColumn::Keyed(TICKETTARIFFS_COL_ID, "report_17_id", 70),
                ViewColumn::Literal(TICKETTARIFFS_COL_NAME, "Name", 120, ColumnAlign::Right)};
    }
    // Having a count statement makes the host run it before the select and report progress against
    // its result. The counted test answers it with 4, giving quarter steps.
    std::string CountStatement(const ViewFill& /*fill*/) const override { return "SELECT count(*) FROM t"; }
    // The filter text is appended right after "WHERE 1", so a filter that begins with " AND" joins
    // the condition.
    std::string SelectStatement(const ViewFill& fill) const override {
        return "SELECT id, name FROM t WHERE 1" + fill.filterSql;
    }
    // Cells are set by column id, so the order of the Set calls does not matter. Only the row
    // whose first field reads 2 gets the 0x04000000 flag, and the counted test looks for it on
    // list row 1.
    void MapRow(const ResultRow& fields, MappedRow& row) const override {
        row.Set(TICKETTARIFFS_COL_NAME, fields.Text(1));
        row.Set(TICKETTARIFFS_COL_ID, fields.Text(0));
        if (fields.Unsigned(0) == 2)
            row.flags = 0x04000000;
    }
};

// Every test runs on one list, one message recorder and one host. The scripted session answers
// statements whose text contains a given fragment.
class ViewHostTest : public ::testing::Test {
protected:
    // Only these keys are translated. Captions without an entry, such as "report_8_name", show
    // their key, and the message texts are what the recorder stores after its "error: " or
    // "notice: " prefix.
    void SetUp() override {
        g_languageTable.Clear();
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"report_8_identifier", "Azonosító"},
                 {"message_errorConnect", "no server"},
                 {"message_errorSQLConnect", "no slot"},
                 {"message_errorSQLQuery", "query failed"},
                 {"message_errorSQLGetResult", "no result"},
                 {"message_noRecordInTable", "empty"},
                 {"message_loadingPercent", "%d%%"}})
            g_languageTable.Add(key, text);
        // The counted maker is registered last, so it is the one in effect for kViewTicketTariffs.
        RegisterBuiltViews();
        RegisterViewDefinition(kViewTicketTariffs, [] { return std::make_unique<CountedTariffs>(); });
        g_editRights = kDepartmentsEditRight;
    }
    // Drops the counted maker and resets the global rights and texts, so nothing carries over to
    // the next test.
    void TearDown() override {
        RegisterViewDefinition(kViewTicketTariffs, nullptr);
        g_editRights = 0;
        g_languageTable.Clear();
    }

    // The helper takes the saved layout before the filter, while the host takes the filter first.
    void Fill(int view, const std::string& settings = {}, const std::string& filter = {}) {
        m_host.Fill(view, m_session, FilterBarSnapshot(), filter, settings);
    }
    // Reads by column id rather than by position, so a restored column order does not change what
    // is collected.
    std::vector<std::string> Column(int columnId) const {
        std::vector<std::string> texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts.push_back(m_list.GetItemTextById(row, columnId));
        return texts;
    }

    // m_list and m_messages are declared before m_host, so both exist when m_host is built with
    // references to them.
    CMyListCtrl m_list;
    RecordingMessages m_messages;
    CViewHost m_host{m_list, m_messages};
    FakeSqlSession m_session;
};

TEST_F(ViewHostTest, AViewFillsWithItsColumnsRowsAndEditors) {
    // Each answered row is id, name and must-validate flag, in that order.
    m_session.AnswerRows("FROM `departments`", {{"3", "Gyártás", "1"}, {"9", "Iroda", "0"}});
    // With this saved layout the expected widths are 0, the default 200 and 77, and the expected
    // display order is 2, 0, 1, as checked below.
    Fill(kViewDepartments, "i8;0;;77;I8;2;0;1;", " AND (u.name LIKE '%a%') \n");

    ASSERT_EQ(m_list.GetColumnCount(), 3);
    EXPECT_EQ(m_list.GetColumnCaption(0), "Azonosító");
    EXPECT_EQ(m_list.GetColumnCaption(1), "report_8_name");
    // Saved widths where they are usable (the hidden first column stays hidden), defaults elsewhere.
    EXPECT_EQ(m_list.GetColumnWidth(0), 0);
    // Nothing usable is saved for this column, so it takes its default width.
    EXPECT_EQ(m_list.GetColumnWidth(1), 200);
    EXPECT_EQ(m_list.GetColumnWidth(2), 77);
    EXPECT_EQ(m_list.GetColumnOrder(), (std::vector<int>{2, 0, 1}));
    // Ids are shown padded to ten digits: "3" becomes "0000000003".
    EXPECT_EQ(Column(DEPARTMENTS_COL_ID), (std::vector<std::string>{"0000000003", "0000000009"}));
    // The flag field is shown with its code in brackets: "1" reads "[1] Yes".
    EXPECT_EQ(Column(DEPARTMENTS_COL_MUST_VALIDATE), (std::vector<std::string>{"[1] Yes", "[0] No"}));
    EXPECT_EQ(m_session.Statements().size(), 1u);
    // The filter is passed on verbatim, trailing newline included, between "WHERE 1 " and the
    // ORDER BY.
    EXPECT_NE(m_session.Statements()[0].find("WHERE 1  AND (u.name LIKE '%a%') \n ORDER BY"),
              std::string::npos);
    // The host leaves the session closed once the fill is done.
    EXPECT_FALSE(m_session.IsOpen());
    EXPECT_TRUE(m_messages.Shown().empty());
    // The name column gets an edit box limited to 64 characters only because the edit right is
    // held.
    ASSERT_NE(m_list.GetColumnEditor(1), nullptr);
    EXPECT_TRUE(m_list.GetColumnEditor(1)->OpensEditBox());
    EXPECT_EQ(m_list.GetColumnEditor(1)->maxLength, 64);
    EXPECT_TRUE(m_list.GetPopupSettings().insertEnabled);
    ASSERT_NE(m_host.Current(), nullptr);
    EXPECT_EQ(m_host.Current()->View(), kViewDepartments);
}

TEST_F(ViewHostTest, WithoutTheEditRightTheViewIsReadOnly) {
    g_editRights = 0;
    m_session.AnswerRows("FROM `departments`", {{"3", "Gyártás", "1"}});
    Fill(kViewDepartments);
    EXPECT_EQ(m_list.GetColumnEditor(1), nullptr);
    EXPECT_FALSE(m_list.GetPopupSettings().insertEnabled);
    // Without the edit right, inserting is off but saving the report stays available.
    EXPECT_TRUE(m_list.GetPopupSettings().saveReportEnabled);
}

TEST_F(ViewHostTest, FailuresAreToldAndTheListKeepsWhatItCould) {
    struct Case {
        const char* name;
        std::vector<ISqlSession::OpenResult> opens;
        std::string failing;
        std::string failingResult;
        int columns;
        std::vector<std::string> messages;
    };
    // Scripting kNoConnection makes the host build no columns, while kNoSlot still builds all
    // three columns but reads no rows. The last three cases open normally and fail later, or find
    // nothing.
    const Case cases[] = {
        {"no server: no columns, editors still",
         {ISqlSession::OpenResult::kNoConnection},
         {},
         {},
         0,
         {"error: no server"}},
        {"no slot: columns, no rows", {ISqlSession::OpenResult::kNoSlot}, {}, {}, 3, {"error: no slot"}},
        {"a failed statement", {}, "FROM `departments`", {}, 3, {"error: query failed"}},
        {"a failed result", {}, {}, "FROM `departments`", 3, {"error: no result"}},
        {"an empty table", {}, {}, {}, 3, {"notice: empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new session and recorder but reuses m_list, so the column count shows
        // what that case's fill left behind.
        FakeSqlSession session;
        session.ScriptOpens(c.opens);
        if (!c.failing.empty())
            session.FailWhenContains(c.failing);
        if (!c.failingResult.empty())
            session.FailResultWhenContains(c.failingResult);
        RecordingMessages messages;
        CViewHost host(m_list, messages);
        host.Fill(kViewDepartments, session, FilterBarSnapshot(), {}, {});
        EXPECT_EQ(m_list.GetColumnCount(), c.columns);
        EXPECT_EQ(m_list.GetItemCount(), 0);
        EXPECT_EQ(messages.Shown(), c.messages);
        // Editors are installed in every case, even when no column was built.
        EXPECT_NE(m_list.GetColumnEditor(1), nullptr);
        EXPECT_FALSE(session.IsOpen());
    }
}

TEST_F(ViewHostTest, ACountedFillReportsEachNewPercentAndFlagsRows) {
    // The count of 4 makes each of the four rows add 25 percent, and each new percent is told
    // once.
    m_session.AnswerRows("count(*)", {{"4"}});
    m_session.AnswerRows("SELECT id, name", {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
    Fill(kViewTicketTariffs);
    EXPECT_EQ(m_messages.Shown(),
              (std::vector<std::string>{"notice: 25%", "notice: 50%", "notice: 75%", "notice: 100%"}));
    EXPECT_EQ(Column(TICKETTARIFFS_COL_NAME), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Only the top seven bits are compared. Row 1 holds id 2, which MapRow flagged.
    EXPECT_EQ(m_list.GetItemData(1) & 0xFE000000u, 0x04000000u);
    EXPECT_EQ(m_list.GetColumnCaption(1), "Name");
    EXPECT_EQ(m_list.GetColumnAlign(1), ColumnAlign::Right);
}

TEST_F(ViewHostTest, AViewNotBuiltYetShowsAnEmptyListWithItsPopup) {
    // A view whose maker the registry does not hold.
    RegisterViewDefinition(kViewUsers, nullptr);
    // The users maker was removed just above, so the host runs no statement and leaves Current
    // empty. It still sets the popup's report title.
    Fill(kViewUsers);
    // Restores the makers at once. The assertions that follow read the state the fill already
    // left.
    RegisterBuiltViews();
    EXPECT_EQ(m_list.GetColumnCount(), 0);
    EXPECT_EQ(m_list.GetPopupSettings().reportTitle, "title_10_users");
    EXPECT_TRUE(m_session.Statements().empty());
    EXPECT_EQ(m_host.Current(), nullptr);
}

// A choice made for several selected days reaches only the days whose cell is open: a locked day
// keeps its record type and its lock, which the operator could not have changed on its own row.
TEST_F(ViewHostTest, AChoiceForSeveralRowsLeavesTheirLockedCellsAsTheyWere) {
    g_editRights = kWorktimeEditRight;
    g_viewRights = kWorktimeModifierViewRight;
    g_operatorUserId = 7;
    // Builds a row of 36 fields, all "0" except the date, the user id and field 26. The test reads
    // field 26 as the lock: the first row gets "1" and is locked.
    const auto day = [](const char* userId, const char* locked) {
        std::vector<std::string> fields(36, "0");
        fields[0] = "2026-03-05";
        fields[1] = userId;
        fields[26] = locked;
        return fields;
    };
    // Any absence code other than the day's own value serves as the new choice.
    const std::string otherType(g_absenceCodeNames[3]);
    struct Case {
        int columnId;
        std::string chosen;
    };
    const Case cases[] = {{WORKTIME_COL_RECORD_TYPE, otherType}, {WORKTIME_COL_LOCK, kOpenDayText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columnId);
        FakeSqlSession session;
        session.AnswerRows("from `worktimelist`", {day("4", "1"), day("5", "0")});
        m_host.Fill(kViewWorktime, session, FilterBarSnapshot(), {}, {});
        ASSERT_EQ(m_list.GetItemCount(), 2);
        const int column = m_list.GetColumnIndexById(c.columnId);
        const std::string lockedBefore = m_list.GetItemText(0, column);
        ASSERT_TRUE(m_list.IsCellLocked(0, column));
        ASSERT_FALSE(m_list.IsCellLocked(1, column));
        // Both rows are selected, but the editor is opened on the open row 1, so the choice is
        // applied to the whole selection.
        m_list.SelectAllRows();
        plat::ScriptedMenuChooser chooser;
        chooser.QueueText(c.chosen);
        m_list.OpenCellEditor(1, column);
        ASSERT_EQ(chooser.Shown().size(), 1u);
        EXPECT_EQ(m_list.GetItemText(1, column), c.chosen);
        EXPECT_EQ(m_list.GetItemText(0, column), lockedBefore);
        EXPECT_EQ(m_list.GetItemTextById(0, WORKTIME_COL_LOCK), kLockedDayText);
        // No change flag on the locked row means a save would skip it.
        EXPECT_EQ(m_list.GetItemData(0) & ROWFLAG_CHANGED, 0u) << "the locked day is not to be saved";
    }
    // The edit rights are reset by TearDown; these two globals are set only here and are cleared
    // by hand.
    g_viewRights = 0;
    g_operatorUserId = 0;
}

} // namespace
