// The worktime day editor without its window, against a recording session: the range a manual event
// may take, how rows are coloured, the approval moving between its states, and what each action
// sends (audited), refuses or shows.
#include "editors/worktime/WorktimeDay.h"

#include "common/RightFlags.h"
#include "common/SqlText.h"
#include "editors/frame/EditorMessages.h"
#include "editors/worktime/WorktimeDayStatements.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// DayRangeOf spans the given day and the whole next day, so 2024-02-28 reaches 2024-02-29
// 23:59:59. A time one second past either end is outside, and so is a time without seconds.
TEST(WorktimeDayRange, BothEndsAreInsideAndASecondOutsideIsRefused) {
    const std::optional<DayRange> range = DayRangeOf("2024-02-28");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start, "2024-02-28 00:00:00");
    EXPECT_EQ(range->end, "2024-02-29 23:59:59") << "the day after a leap day's eve is the 29th";
    const struct {
        const char* time;
        bool inside;
    } cases[] = {
        {"2024-02-28 00:00:00", true},  {"2024-02-29 23:59:59", true},  {"2024-02-29 12:00:00", true},
        {"2024-02-27 23:59:59", false}, {"2024-03-01 00:00:00", false}, {"2024-02-28 00:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInDayRange(*range, c.time), c.inside) << c.time;
    // The refusal text quotes the rejected time and then both ends of the range joined by " .. ".
    EXPECT_EQ(DayRangeRefusalText(*range, "2024-03-01 00:00:00"),
              "A megadott időpont\n\n\t2024-03-01 00:00:00\n\nkívülesik a megengedett tartományon\n\n\t"
              "2024-02-28 00:00:00 .. 2024-02-29 23:59:59");
    // ListedRangeOf starts one day earlier than the editable range, so 2024-01-01 lists from
    // 2023-12-31.
    EXPECT_EQ(ListedRangeOf("2024-01-01")->start, "2023-12-31 00:00:00") << "the day before crosses the year";
    // Empty, impossible, unpadded or quoted days give no range at all, so nothing built from them
    // reaches a statement.
    for (const char* notADay : {"", "2024-02-30", "2024-1-05", "abcd-ef-gh", "2024-02-28'"})
        EXPECT_FALSE(DayRangeOf(notADay)) << notADay;
}

// Classification is tested in priority order. A time outside 2024-05-15 is kOtherDay even when the
// row is disabled and manual. A disabled row on the day wins over the manual code. Anything else
// on the day with another code is kPlain.
TEST(WorktimeDayRows, AnotherDayComesBeforeDisabledWhichComesBeforeManual) {
    const struct {
        const char* time;
        bool disabled;
        std::uint32_t code;
        DayEventClass expected;
    } cases[] = {
        {"2024-05-14 23:00:00", true, kManualEventCode, DayEventClass::kOtherDay},
        {"2024-05-16 01:00:00", false, 4, DayEventClass::kOtherDay},
        {"2024-05-15 08:00:00", true, kManualEventCode, DayEventClass::kDisabled},
        {"2024-05-15 08:00:00", false, kManualEventCode, DayEventClass::kManual},
        {"2024-05-15 08:00:00", false, 4, DayEventClass::kPlain},
    };
    for (const auto& c : cases) {
        DayEvent event;
        event.time = c.time;
        event.disabled = c.disabled;
        event.code = c.code;
        EXPECT_EQ(ClassifyDayEvent(event, "2024-05-15"), c.expected) << c.time << " " << c.code;
    }
    // Per the expectation, the cell view pads the id to ten digits, the event code to three and
    // the function code to two, and shows the door in its bracketed number form. The note passes
    // through unchanged.
    DayEvent event{7, "2024-05-15 08:00:00", 513, "Főbejárat", 84, "Kézi", 1, "Munka", "[a] B", false};
    EXPECT_EQ(DayEventCells(event),
              (std::vector<std::string>{"0000000007", "2024-05-15 08:00:00", "[0001/001/00] Főbejárat",
                                        "[084] Kézi", "[01] Munka", "[a] B"}));
}

// kWorker is the worker whose day is edited and whose id goes into inserted events. kOperatorUser
// is the editing user written into approvals and day marks.
constexpr std::uint32_t kWorker = 12;
constexpr std::uint32_t kOperatorUser = 3;

class WorktimeDayTest : public ::testing::Test {
protected:
    // Row 40 carries event code 4 and row 41 code 84. The delete test relies on 41 being the only
    // manual row. mustValidate answers 1, which MustValidate and the mark statement later reflect.
    void SetUp() override {
        session.AnswerRows("FROM `doors`", {{"513", "Főbejárat"}});
        session.AnswerRows("FROM `functionlabels`", {{"1", "Munka"}});
        session.AnswerRows("`mustValidate`", {{"1"}});
        session.AnswerRows(
            "FROM `eventlist`",
            {{"40", "2024-05-15 07:58:00", "513", "Főbejárat", "4", "Belépés", "1", "Munka", "", "0"},
             {"41", "2024-05-15 12:00:00", "513", "Főbejárat", "84", "Kézi", "1", "Munka", "[x] Y", "0"}});
    }

    // The operator's name holds an apostrophe so that the insert test can check the note's
    // escaping.
    WorktimeDay Day(bool readOnly, std::uint32_t viewRights, bool validated = false) {
        return WorktimeDay(session, prompter, "2024-05-15", kWorker, readOnly, validated,
                           {kOperatorUser, "munkaugy", "O'Brien Anna", viewRights, "lang_hun"});
    }
    // rfind with position 0 is a prefix test, so only statements that do not start with SELECT
    // count as changes.
    std::vector<std::string> Changing() const {
        std::vector<std::string> changing;
        for (const std::string& statement : session.Statements())
            if (statement.rfind("SELECT", 0) != 0)
                changing.push_back(statement);
        return changing;
    }

    FakeSqlSession session;
    // The script holds a single Yes; a question asked after it is used up is answered No.
    ScriptedPrompter prompter{{IPrompter::Answer::kYes}};
    const std::uint32_t kAllRights = RightMask::kModifier | RightMask::kValidator;
};

// Each stored validatedBy gets a fresh session. 0 and 4294967295 read as not approved, a user id
// reads as approved. The editor starts with validated=false, so only the approved row counts as a
// change.
TEST_F(WorktimeDayTest, ApprovalIsReadFromTheDayAndWithdrawnByAnEventChange) {
    const struct {
        const char* validatedBy;
        bool validated;
    } stored[] = {{"0", false}, {"4294967295", false}, {"3", true}};
    for (const auto& s : stored) {
        FakeSqlSession own;
        own.AnswerRows("SELECT `validatedBy`", {{s.validatedBy}});
        WorktimeDay day(own, prompter, "2024-05-15", kWorker, false, false,
                        {kOperatorUser, "", "", kAllRights, ""});
        ASSERT_TRUE(day.Refresh());
        EXPECT_EQ(day.Validated(), s.validated) << s.validatedBy;
        EXPECT_EQ(day.ValidationChanged(), s.validated) << "only a state unlike the caller's is a change";
    }

    session.AnswerRows("SELECT `validatedBy`", {{"0"}});
    WorktimeDay day = Day(false, kAllRights);
    day.FillChoiceLists();
    day.Refresh();
    EXPECT_TRUE(day.CanApprove());
    ASSERT_TRUE(day.Approve());
    EXPECT_TRUE(day.Validated());
    EXPECT_TRUE(day.ValidationChanged());
    // Approve sends only the approval and its audit. Modified stays false until an event itself
    // changes.
    EXPECT_FALSE(day.Modified()) << "an approval alone asks for no recalculation";
    EXPECT_FALSE(day.CanApprove()) << "an approved day is not approved again";
    // Toggling an event withdraws the approval and writes the day mark. Every changing statement
    // is followed by its audit query, in the order sent.
    ASSERT_TRUE(day.ToggleDisabled({40}));
    EXPECT_FALSE(day.Validated());
    EXPECT_TRUE(day.Modified());
    EXPECT_TRUE(day.MustValidate());
    const std::string approve = ApproveDayStatement(kWorker, "2024-05-15", kOperatorUser);
    const std::string toggle = ToggleEventDisabledStatement(40);
    const std::string mark = MarkDayModifiedStatement(kWorker, "2024-05-15", kOperatorUser, true);
    EXPECT_EQ(Changing(), (std::vector<std::string>{approve, BuildAuditQuery(approve), toggle,
                                                    BuildAuditQuery(toggle), mark, BuildAuditQuery(mark)}));
    // With mustValidate answered 1, the mark writes 4294967295 into validatedBy rather than
    // leaving the day open.
    EXPECT_NE(mark.find("`validatedBy`='4294967295'"), std::string::npos) << "the department must validate";
}

// In the table, read-only offers nothing. Adding and toggling need no right here, deleting needs
// kModifier and approving needs kValidator.
TEST_F(WorktimeDayTest, RightsAndReadOnlyDecideWhatIsOffered) {
    const struct {
        bool readOnly;
        std::uint32_t rights;
        bool add, remove, toggle, approve;
    } cases[] = {
        {true, RightMask::kModifier | RightMask::kValidator, false, false, false, false},
        {false, RightMask::kModifier | RightMask::kValidator, true, true, true, true},
        {false, 0, true, false, true, false},
        {false, RightMask::kValidator, true, false, true, true},
    };
    session.AnswerRows("SELECT `validatedBy`", {{"0"}});
    for (const auto& c : cases) {
        WorktimeDay day = Day(c.readOnly, c.rights);
        day.FillChoiceLists();
        EXPECT_EQ(day.CanAddEvents(), c.add);
        EXPECT_EQ(day.CanDeleteEvents(), c.remove);
        EXPECT_EQ(day.CanToggleEvents(), c.toggle);
        EXPECT_EQ(day.CanApprove(), c.approve);
    }
    // A session with no answers yields an empty door list, and adding is withheld because an event
    // needs a door.
    FakeSqlSession noDoors;
    WorktimeDay day(noDoors, prompter, "2024-05-15", kWorker, false, false,
                    {kOperatorUser, "", "", kAllRights, ""});
    day.FillChoiceLists();
    EXPECT_FALSE(day.CanAddEvents()) << "without a door no manual event can be placed";
}

// The day is passed in as validated. 2024-05-16 23:59:59 is the last second of the range and is
// accepted. Indexes 0 and 0 pick door 513 and function 1 from the lists filled in SetUp.
TEST_F(WorktimeDayTest, AManualEventIsInsertedWithTheOperatorEscapedAndTheDayMarked) {
    session.AnswerRows("SELECT `validatedBy`", {{"4294967295"}});
    WorktimeDay day = Day(false, kAllRights, true);
    day.FillChoiceLists();
    ASSERT_TRUE(day.AddManualEvent("2024-05-16 23:59:59", 0, 0));
    const std::string insert =
        "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `functionCode`, `note`) VALUES "
        "('2024-05-16 23:59:59', 513, 84, 12, 1, '[munkaugy] O\\'Brien Anna')";
    ASSERT_GE(Changing().size(), 3u);
    EXPECT_EQ(Changing()[0], insert);
    EXPECT_EQ(Changing()[1], BuildAuditQuery(insert));
    EXPECT_EQ(Changing()[2], MarkDayModifiedStatement(kWorker, "2024-05-15", kOperatorUser, true));
    EXPECT_TRUE(day.Modified());
    EXPECT_FALSE(day.Validated());

    // The statement count is taken here, so that the two refusals below are shown to send nothing.
    // The second is refused because no door is chosen.
    const std::size_t sent = session.Statements().size();
    EXPECT_FALSE(day.AddManualEvent("2024-05-17 00:00:00", 0, 0));
    EXPECT_FALSE(day.AddManualEvent("2024-05-15 08:00:00", std::nullopt, 0)) << "no door chosen";
    EXPECT_EQ(session.Statements().size(), sent);
    // The time refusal is shown as an ok message starting with the range refusal text.
    EXPECT_EQ(prompter.Questions().back().rfind("ok: A megadott időpont", 0), 0u);
}

// An empty selection, then a selection holding the non-manual row 40, are refused with ok messages
// before any yes/no question uses up the single Yes.
TEST_F(WorktimeDayTest, OnlyManualEventsAreDeletedAndOnlyAfterYes) {
    session.AnswerRows("SELECT `validatedBy`", {{"0"}});
    WorktimeDay day = Day(false, kAllRights);
    day.FillChoiceLists();
    day.Refresh();
    EXPECT_FALSE(day.DeleteManualEvents({}));
    EXPECT_FALSE(day.DeleteManualEvents({41, 40}));
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{
                  "ok: Nem jelölt ki eseményt!",
                  "ok: A kijelölt események között szerepel nem kézzel felvitt esemény, ezért a "
                  "kérés nem hajtható végre!"}))
        << "a mixed selection is refused before any question";
    EXPECT_TRUE(Changing().empty());
    ASSERT_TRUE(day.DeleteManualEvents({41}));
    EXPECT_EQ(prompter.Questions().back(), "yes/no: Biztosan törli a kijelölt kézzel felvitt eseményeket?");
    EXPECT_EQ(Changing().front(), DeleteEventStatement(41));
    EXPECT_FALSE(day.DeleteManualEvents({41})) << "No is the answer once the script is used up";
}

// Only the worktimelist update fails. The event toggle has already gone through, so Modified and
// ValidationChanged still follow it, and the failure text is shown.
TEST_F(WorktimeDayTest, ARefusedDayUpdateIsShownAndTheFlagsStillFollowTheEvents) {
    session.AnswerRows("SELECT `validatedBy`", {{"0"}});
    session.FailWhenContains("UPDATE `worktimelist`");
    WorktimeDay day = Day(false, kAllRights);
    day.FillChoiceLists();
    day.Refresh();
    EXPECT_TRUE(day.ToggleDisabled({40}));
    EXPECT_TRUE(day.Modified()) << "the event changed on the server";
    EXPECT_TRUE(day.ValidationChanged());
    EXPECT_EQ(prompter.Questions().back(), std::string("ok: ") + kStatementFailedText);

    // A session with no worktime row makes Refresh fail and show kResultFailedText, since the
    // approval state cannot be read.
    FakeSqlSession missingDay;
    WorktimeDay other(missingDay, prompter, "2024-05-15", kWorker, false, false,
                      {kOperatorUser, "", "", 0, ""});
    EXPECT_FALSE(other.Refresh());
    EXPECT_EQ(prompter.Questions().back(), std::string("ok: ") + kResultFailedText)
        << "a day without its worktime row cannot be shown as approved or not";
}

// Per the checks, only the known language table lang_hun is used as given. A name containing
// injection falls back to lang_eng with no trace of the input. The last argument controls the
// functionCode>0 filter.
TEST(WorktimeDayStatementsTest, TheLabelTableIsAlwaysACheckedName) {
    const std::string listed =
        DayEventsStatement(12, "2024-05-14 00:00:00", "2024-05-16 23:59:59", "lang_hun", true);
    EXPECT_NE(listed.find("LEFT JOIN `eventlabels_lang_hun` l"), std::string::npos);
    EXPECT_NE(listed.find("AND e.`functionCode`>0 ORDER BY e.`time` ASC, e.`id` ASC"), std::string::npos);
    const std::string forged = DayEventsStatement(12, "a", "b", "x` l ON 1; DROP TABLE users; --", false);
    EXPECT_NE(forged.find("`eventlabels_lang_eng` l"), std::string::npos);
    EXPECT_EQ(forged.find("DROP"), std::string::npos);
    EXPECT_EQ(forged.find("functionCode`>0"), std::string::npos);
}

} // namespace
