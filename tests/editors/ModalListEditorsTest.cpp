// The month ends, bus services and firm parking lots editors without their windows: the statements
// of flagged rows, the card code's halves, the quota set, the picture names an upload may take and
// how a picture is fitted into its frame.
#include "common/SqlText.h"
#include "editors/busservices/BusServices.h"
#include "editors/firms/FirmParkingLots.h"
#include "editors/firms/FirmPictures.h"
#include "editors/frame/FlaggedListSettling.h"
#include "editors/frame/JpegCheck.h"
#include "editors/worktime/WorktimeMonthEnds.h"
#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

// Turns the changes that CollectRowChanges builds for the flagged rows into texts in the same
// order. A forgotten row becomes "(forget)", so a row dropped without a statement still holds its
// place in the expected vector.
std::vector<std::string> Statements(const IListRows& rows, const FlaggedRowStatements& statements) {
    std::vector<std::string> texts;
    for (const RowChange& change : CollectRowChanges(rows, statements))
        texts.push_back(change.kind == RowChangeKind::kForget ? "(forget)" : change.statement);
    return texts;
}

TEST(MonthEndsTest, EachFlaggedRowGivesItsStatementAndTheYearIsARangeOfDates) {
    // The unflagged first row gives nothing. Rows 2 and 3 carry an id, so they update and delete
    // by it. Rows 4 and 5 have none, so the changed one is inserted and the deleted one is only
    // forgotten.
    InMemoryListRows rows({
        {0, {{kMonthEndIdColumn, "0000000001"}, {kMonthEndDateColumn, "2024-01-26"}}},
        {ROWFLAG_CHANGED, {{kMonthEndIdColumn, "0000000002"}, {kMonthEndDateColumn, "2024-02-23"}}},
        {ROWFLAG_DELETE | ROWFLAG_CHANGED, {{kMonthEndIdColumn, "0000000003"}, {kMonthEndDateColumn, "x"}}},
        {ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, "2024-04-2'6"}}},
        {ROWFLAG_DELETE | ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, "2024-05-31"}}},
    });
    // The id text "0000000002" is written as the number 2, and the apostrophe in the date text is
    // escaped as \'. The statements take the date cells as they stand, without checking them.
    EXPECT_EQ(Statements(rows, MonthEndStatements()),
              (std::vector<std::string>{"UPDATE `worktimemonthends` SET `date`='2024-02-23' WHERE `id`=2",
                                        "DELETE FROM `worktimemonthends` WHERE `id`=3",
                                        "INSERT INTO `worktimemonthends` (`date`) VALUES ('2024-04-2\\'6')",
                                        "(forget)"}));
    // A year becomes the closed range from its 1 January to its 31 December, sorted by date: 2024
    // gives 2024-01-01 to 2024-12-31.
    EXPECT_EQ(MonthEndsOfYearStatement(2024),
              "SELECT `id`, `date` FROM `worktimemonthends` WHERE "
              "`date`>='2024-01-01' AND `date`<='2024-12-31' ORDER BY `date`");
}

TEST(MonthEndsTest, OnlyADateOfTheCalendarIsAMonthEnd) {
    struct Case {
        const char* text;
        bool date;
    };
    // Only the exact form YYYY-MM-DD of a real day passes. 2024-02-29 is a leap day but 2025-02-29
    // is not. A one-digit month, a slash, a letter or a trailing space fails, and so do month 0,
    // month 13 and year 0.
    const Case cases[] = {
        {"2026-01-30", true},  {"2024-02-29", true},  {"2025-02-29", false}, {"2026-13-45", false},
        {"2026-04-31", false}, {"2026-00-10", false}, {"0000-00-00", false}, {"", false},
        {"2026-1-30", false},  {"2026/01/30", false}, {"2026-01-3x", false}, {"2026-01-30 ", false},
        {"2026-13-15", false}, // a month past December with a day every month has
        {"0000-01-10", false}, // year 0: on the calendar, never a server date
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMonthEndDateText(c.text), c.date) << '"' << c.text << '"';

    // What would be saved is looked at; a row marked for deletion or left as it was is not.
    InMemoryListRows rows({
        {0, {{kMonthEndIdColumn, "0000000001"}, {kMonthEndDateColumn, "junk"}}},
        {ROWFLAG_CHANGED | ROWFLAG_DELETE, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, ""}}},
        {ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, "2026-02-27"}}},
    });
    // The unchanged "junk" row and the deleted empty row are skipped, and the changed row has a
    // date, so no row is reported.
    EXPECT_EQ(FirstUndatedMonthEnd(rows), std::nullopt);
    rows.Rows().push_back({ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, ""}}});
    // The first changed row without a date is reported by its date text, here the empty string,
    // which is why the result is an engaged optional of "" rather than nullopt.
    EXPECT_EQ(FirstUndatedMonthEnd(rows), std::optional<std::string>(""));
}

TEST(FlaggedListSettlingTest, ARefusalAfterYesKeepsTheEditsAndSendsNothing) {
    InMemoryListRows rows({{ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, ""}}}});
    FakeSqlSession session;
    // Yes answers the first call's question and No the second's. The refusal's "no date" is shown
    // only as an ok box, which takes no scripted answer.
    ScriptedPrompter prompter({IPrompter::Answer::kYes, IPrompter::Answer::kNo});
    EditorSaveContext context{session, prompter};
    ListSettlingAsk ask{"question", true};
    ask.refusal = [] { return std::optional<std::string>("no date"); };
    const auto none = [](const StoredRowChange&) {};
    // A refusal after Yes returns kKept before any statement runs. The session stays empty and the
    // row keeps ROWFLAG_CHANGED for another try.
    EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), ask, none), ListSettling::kKept);
    EXPECT_TRUE(session.Statements().empty());
    EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{ROWFLAG_CHANGED}));
    // On the second close No returns kDropped, and no second ok box is shown, so the refusal plays
    // no part after No.
    EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), ask, none), ListSettling::kDropped)
        << "No still drops the edits";
    // Each prompt is recorded with a prefix naming its kind: the ask question, the refusal's text,
    // then the question again.
    EXPECT_EQ(prompter.Questions(), (std::vector<std::string>{"yes/no/cancel: question", "ok: no date",
                                                              "yes/no/cancel: question"}));
}

TEST(FlaggedListSettlingTest, TheAnswerDecidesAndAStoredSaveIsNotSentAgain) {
    // Each block gets a fresh pair of rows: a new dated row to insert and stored row 9 marked only
    // for deletion.
    const auto list = [] {
        return InMemoryListRows(
            {{ROWFLAG_CHANGED, {{kMonthEndIdColumn, ""}, {kMonthEndDateColumn, "2024-01-26"}}},
             {ROWFLAG_DELETE, {{kMonthEndIdColumn, "0000000009"}}}});
    };
    const ListSettlingAsk ask{"question", true};
    const auto none = [](const StoredRowChange&) {};
    {
        FakeSqlSession session;
        ScriptedPrompter prompter({IPrompter::Answer::kCancel, IPrompter::Answer::kNo});
        EditorSaveContext context{session, prompter};
        InMemoryListRows rows = list();
        // Cancel keeps everything pending. No then clears both rows' flags to 0 with nothing sent,
        // so a third call finds nothing left.
        EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), ask, none), ListSettling::kKept);
        EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), ask, none), ListSettling::kDropped);
        EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{0, 0}));
        EXPECT_TRUE(session.Statements().empty());
        EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), ask, none),
                  ListSettling::kNothingPending);
    }
    FakeSqlSession session;
    // The inserted row's new id is read back through LAST_INSERT_ID, answered here as 17.
    session.AnswerRows("LAST_INSERT_ID", {{"17"}});
    // The deletion of row 9 is made to fail; the stored id text is written as the number 9.
    session.FailWhenContains("DELETE FROM `worktimemonthends` WHERE `id`=9");
    ScriptedPrompter prompter;
    EditorSaveContext context{session, prompter};
    InMemoryListRows rows = list();
    // With {"", false} no question is put, and the prompter holds no answers. The failing delete
    // returns kKept and shows kMonthEndsSaveFailedText as the only prompt.
    EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), {"", false}, none), ListSettling::kKept);
    // Both rows keep their flags, the new row as well as the refused deletion.
    EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{ROWFLAG_CHANGED, ROWFLAG_DELETE}))
        << "a refused statement leaves every edit pending";
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{std::string("ok: ") + kMonthEndsSaveFailedText}));
    // Clearing row 1's flags leaves only the insert, which now succeeds.
    rows.Rows()[1].flags = 0;
    std::vector<StoredRowChange> applied;
    EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), {"", false},
                                [&applied](const StoredRowChange& change) { applied.push_back(change); }),
              ListSettling::kStored);
    // The callback receives the row index 0, the kind kInsert and the id 17 that LAST_INSERT_ID
    // gave.
    EXPECT_EQ(applied, (std::vector<StoredRowChange>{{0, RowChangeKind::kInsert, 17}}));
    // Once the change is stored every flag is cleared, so the next close finds kNothingPending.
    EXPECT_EQ(rows.AllFlags(), (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(SettleFlaggedList(context, rows, MonthEndStatements(), {"", false}, none),
              ListSettling::kNothingPending)
        << "a second close stores nothing twice";
}

TEST(BusServicesTest, TheCardCodeAndItsHalvesFollowEachOther) {
    // The card code is a 32-bit number whose high and low 16-bit halves have their own columns,
    // and an edit in any of the three columns yields the new code.
    const struct {
        int column;
        const char* cardCode;
        const char* edited;
        std::uint32_t expected;
    } cases[] = {
        {kBusCardCodeColumn, "65537", "65537", 65537},
        {kBusHighHalfColumn, "65537", "2", 131073},
        {kBusLowHalfColumn, "131072", "70000", 196607},
        {kBusLowHalfColumn, "131073", "0", 131072},
        {kBusHighHalfColumn, "5", "65535", 0xFFFF0005},
        {kBusHighHalfColumn, "5", "99999", 0xFFFF0005},
        {kBusLowHalfColumn, "", "", 0},
    };
    // Editing the high half of 65537 to 2 keeps the low 1: 2*65536+1 = 131073. A low half of 70000
    // on 131072 is held to 65535, giving 196607. A high half of 99999 is likewise held to 65535,
    // giving 0xFFFF0005. Empty texts give 0.
    for (const auto& c : cases)
        EXPECT_EQ(CardCodeAfterEdit(c.column, c.cardCode, c.edited), c.expected)
            << c.cardCode << " " << c.edited;
    // A column that is none of the three gives no value, so there is no code to write.
    EXPECT_FALSE(CardCodeAfterEdit(kBusNameColumn, "1", "x"));
    // Building the cells splits 65537 back into a high half of 1 and a low half of 1.
    const std::vector<std::string> cells = BusServiceCells({3, "Járat", "50", "", 65537});
    EXPECT_EQ(cells[kBusHighHalfColumn], "1");
    EXPECT_EQ(cells[kBusLowHalfColumn], "1");
}

TEST(BusServicesTest, NumbersAreWrittenAsParsedAndANewMarkedRowIsNeverInserted) {
    // Every row names the service "Járat 'A'", so each statement shows the apostrophe escaped.
    const auto row = [](std::uint32_t flags, const char* id, const char* capacity, const char* cardCode) {
        return TestRow{flags,
                       {{kBusIdColumn, id},
                        {kBusNameColumn, "Járat 'A'"},
                        {kBusCapacityColumn, capacity},
                        {kBusNoteColumn, "n"},
                        {kBusCardCodeColumn, cardCode}}};
    };
    // Row 1 has a capacity with a quote and trailing text, and row 2 has empty numbers. Row 3 is a
    // new row marked for deletion. Row 4 is a stored row flagged only ROWFLAG_DELETE, without
    // ROWFLAG_CHANGED.
    InMemoryListRows rows(
        {row(ROWFLAG_CHANGED, "0000000002", "50' OR 1=1", "65538"), row(ROWFLAG_CHANGED, "", "", ""),
         row(ROWFLAG_CHANGED | ROWFLAG_DELETE, "", "1", "1"), row(ROWFLAG_DELETE, "0000000004", "", "")});
    // Numeric cells are parsed and written unquoted: "50' OR 1=1" becomes 50 and empty cells
    // become 0. Row 4 is still deleted although only ROWFLAG_DELETE is set.
    EXPECT_EQ(
        Statements(rows, BusServiceStatements()),
        (std::vector<std::string>{
            "UPDATE `busservices` SET `name`='Járat \\'A\\'', `capacity`=50, `note`='n', `cardCode`=65538 "
            "WHERE `id`=2",
            "INSERT INTO `busservices` (`name`, `capacity`, `note`, `cardCode`) VALUES ('Járat \\'A\\'', 0, "
            "'n', 0)",
            "(forget)", "DELETE FROM `busservices` WHERE `id`=4"}));
    const BusServiceStatements statements;
    // The deletion's error text names the id cell as shown, leading zeros included, not the parsed
    // number.
    EXPECT_EQ(statements.ErrorText(ListRow(rows, 3), RowChangeKind::kDelete),
              "Hiba történt a(z) 0000000004 azonosítójú rekord törlése közben (QUERY)!");
}

TEST(FirmParkingLotsTest, OnlyRowsWithAQuotaAreStoredAndAnEmptyCellIsZero) {
    // Each area cell starts with the area id in brackets, and the second row's label also names a
    // firm in a second bracket.
    InMemoryListRows rows({
        {ROWFLAG_CHANGED, {{kLotsAreaColumn, "[0000000000] Összes terület"}, {kLotsNormalColumn, "12"}}},
        {0, {{kLotsAreaColumn, "[0000000006] Mélygarázs / [0000000002] Acme"}, {kLotsPriorityColumn, "2"}}},
        {ROWFLAG_CHANGED, {{kLotsAreaColumn, "[0000000007] Udvar"}}},
    });
    // The quota set is replaced whole: one delete of firm 5's rows, then an insert for each row
    // with any quota, whatever its flags. The unflagged second row is therefore inserted, and the
    // third row, with neither quota cell, is not.
    const SetReplacement replacement = QuotaReplacement(5, rows);
    EXPECT_EQ(replacement.deleteStatement, "DELETE FROM `firmparkinglots` WHERE `firmId`=5");
    // The area id comes from the first bracket (6, not the firm's 2), and an empty quota cell is
    // written as 0.
    EXPECT_EQ(replacement.insertStatements,
              (std::vector<std::string>{"INSERT INTO `firmparkinglots` (`firmId`, `areaId`, `normalLots`, "
                                        "`priorityLots`) VALUES (5, 0, 12, 0)",
                                        "INSERT INTO `firmparkinglots` (`firmId`, `areaId`, `normalLots`, "
                                        "`priorityLots`) VALUES (5, 6, 0, 2)"}));
    // The " / [firm] name" part is added only when the firm id is not 0, as the second call shows
    // by leaving out "nincs megadva".
    EXPECT_EQ(AreaLabel(6, "Mélygarázs", 2, "Acme"), "[0000000006] Mélygarázs / [0000000002] Acme");
    EXPECT_EQ(AreaLabel(7, "Udvar", 0, "nincs megadva"), "[0000000007] Udvar");
}

TEST(FirmParkingLotsTest, NoDropsTheSwitchesTooAndAClosingWithoutChangesStoresThem) {
    // Firm 5 with the arguments true and false gives this update of the info panel switches, which
    // the second block expects to be sent.
    const std::string switches = InfoPanelSettingsStatement(5, true, false);
    EXPECT_EQ(switches, "UPDATE ip_r_firmimages SET showOnInfoPanel=1, logosize=1 WHERE firmId=5");
    {
        FakeSqlSession session;
        ScriptedPrompter prompter({IPrompter::Answer::kNo});
        InMemoryListRows rows(
            {{ROWFLAG_CHANGED, {{kLotsAreaColumn, "[0000000000] x"}, {kLotsNormalColumn, "1"}}}});
        // Answering No to the change-count question still returns true but sends nothing, not even
        // the switch update.
        EXPECT_TRUE(SaveFirmParkingLots(session, prompter, 5, rows, true, false, false));
        EXPECT_TRUE(session.Statements().empty());
        EXPECT_EQ(prompter.Questions(),
                  (std::vector<std::string>{"yes/no/cancel: 1 elem megváltozott.\n\nKívánja végrehajtani a "
                                            "változtatásokat?"}));
    }
    FakeSqlSession session;
    ScriptedPrompter prompter;
    InMemoryListRows rows;
    // With no rows there is nothing to ask, yet the switch update is sent, followed by its audit
    // statement.
    EXPECT_TRUE(SaveFirmParkingLots(session, prompter, 5, rows, true, false, false));
    EXPECT_EQ(session.Statements(), (std::vector<std::string>{switches, BuildAuditQuery(switches)}));
    EXPECT_TRUE(prompter.Questions().empty());
}

TEST(FirmPicturesTest, OnlyTheFileNamesOwnJpegSuffixIsTaken) {
    // Only the file name's last suffix counts: ".JPG" is lowered to ".jpg", a ".jpg" in a folder
    // name is ignored, and "logo.jpg.php" is refused because it ends in ".php".
    const struct {
        const char* path;
        std::optional<std::string> suffix;
    } cases[] = {
        {"/home/a/logo.JPG", ".jpg"},       {"C:\\képek\\térkép.jpeg", ".jpeg"},
        {"/home/a/logo.png", std::nullopt}, {"/home/a.jpg/logo", std::nullopt},
        {"/home/a/logo.php", std::nullopt}, {"/home/a/logo.jpg.php", std::nullopt},
        {"/home/a/logo", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UploadSuffix(c.path), c.suffix) << c.path;
    // A picture name joins the kind's prefix, the firm id padded to ten digits and the suffix.
    EXPECT_EQ(FirmPictureName(FirmPicture::kLogo, 7, ".jpg"), "logo_0000000007.jpg");
    EXPECT_EQ(FirmPicturePath(FirmPictureName(FirmPicture::kMap, 7, ".jpeg")),
              "/var/www/TabloHost/firmimages/map_0000000007.jpeg");
    // The statement stores the file name in the kind's column and sets the matching new-picture
    // column to NOW().
    EXPECT_EQ(FirmPictureStatement(FirmPicture::kMap, 7, "map_0000000007.jpg"),
              "UPDATE ip_r_firmimages SET map='map_0000000007.jpg', newMap=NOW() WHERE firmId=7");
}

TEST(FirmPicturesTest, APictureFitsItsFrameCentredAcrossTheSpareDirection) {
    // At 200x100, a 100x100 picture is limited by the height, so it keeps width 100 at x = 10 +
    // (200-100)/2 = 60. In 101x100, a 3x2 picture gets height 101*2/3 = 67 in integers, at y =
    // (100-67)/2 = 16. A zero dimension returns the frame unchanged.
    const struct {
        PictureRect frame;
        int width, height;
        PictureRect expected;
    } cases[] = {
        {{10, 20, 200, 100}, 100, 100, {60, 20, 100, 100}}, // frame wider: shrinks left and right
        {{10, 20, 100, 200}, 100, 50, {10, 95, 100, 50}},   // frame taller: shrinks top and bottom
        {{0, 0, 300, 150}, 600, 300, {0, 0, 300, 150}},     // same proportion
        {{0, 0, 101, 100}, 3, 2, {0, 16, 101, 67}},         // integer arithmetic
        {{5, 5, 50, 50}, 0, 10, {5, 5, 50, 50}},            // no size: the frame
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitCentred(c.frame, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(FirmPicturesTest, OnlyBytesThatDecodeAsJpegGoUp) {
    // An 8x6 red picture is encoded in memory with Qt, giving real JPEG and PNG bytes to check.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto encoded = [&picture](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    const QByteArray jpeg = encoded("JPEG");
    EXPECT_TRUE(IsJpegPicture(jpeg));
    EXPECT_FALSE(IsJpegPicture(encoded("PNG"))) << "a picture, but not a JPEG";
    EXPECT_FALSE(IsJpegPicture("<?php system($_GET['c']); ?>"));
    // The bytes must decode as a JPEG, so a real JPEG's first four bytes followed by script text
    // are refused.
    EXPECT_FALSE(IsJpegPicture(jpeg.left(4) + "<?php ?>")) << "a JPEG's first bytes before a script";
    // Empty bytes are refused as well.
    EXPECT_FALSE(IsJpegPicture({}));
}

} // namespace
