// The users view against the stand-in, as the main window drives it: users added, changed and
// deleted (cleared in place, photo gone from the file store) and read back exactly; a payment booked
// by another session between the fill and the save kept; the duplicates mode finding texts with
// letters; and the change notices received by a real SMTP peer.
#include "common/CColumnChangeMasks.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "tests/net/SmtpPeer.h"
#include "tests/views/support/LinkCuttingSession.h"
#include "tests/views/support/UserChoiceTexts.h"
#include "tests/views/support/ViewsOnStandInFixture.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewDefinition.h"
#include "views/users/UsersStatements.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the tests compare of a stored user.
constexpr const char* kUserColumns =
    "CONCAT_WS('|', `name`, `identifier`, `sex`, `firm`, `doorGroupId`, `cardCode`, `pinCode`, `accessMode`, "
    "`dateOfBirth`, `note`, `validFrom`, `validTo`, `guest`, `btMAC`, `btRange`, `antiPassBack`, "
    "`accountBalance`, `numAccessRightsLeft`, `enteredToArea`, `stayInArea`, `vehicleInParkingLot`)";

// Each test tags its rows with the fixture's m_key: names start with it and notes equal it, so the
// fill filter and the cleanup reach only this test's users.
class UsersViewOnStandIn : public ViewsOnStandInFixture {
protected:
    void SetUp() override {
        // SetUpViews must succeed first; after a fatal failure nothing further is registered on a
        // half-built fixture.
        SetUpViews("UV");
        if (HasFatalFailure())
            return;
        AddUserChoiceTexts();
        // These three header texts are what the change notice body uses as row labels, as
        // ChangeNoticesGoToTheUser expects them.
        for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"report_10_name", "Név"},
                 {"report_10_note", "Megjegyzés"},
                 {"report_10_identifier", "Azonosító"}})
            g_languageTable.Add(key, text);
        // Clearing the view rights keeps a recorder or pass-editor kind left by another test from
        // limiting this view's editors.
        g_viewRights = 0;
        // The prefix delete catches rows the view itself inserted, such as the new user whose note
        // is m_key + " új". A user cleared in place loses its name and note, so this cannot reach
        // it.
        m_cleanup.push_back("DELETE FROM `users` WHERE `name` LIKE '" + m_key + "%' OR `note` LIKE '" +
                            m_key + "%'");
    }
    void TearDown() override {
        // Rows whose name and note were blanked by a clearing are found only by id. These deletes
        // are queued before the base TearDown is called.
        for (const std::string& id : m_ids)
            m_cleanup.push_back("DELETE FROM `users` WHERE `id`=" + id);
        ViewsOnStandInFixture::TearDown();
        // Change masks are global; emptying them keeps a bit set here from making a later test
        // send a notice.
        g_columnChangeMasks.Allocate(0);
    }

    // A user written directly into the database; its id.
    std::string AddUser(const std::string& suffix, const std::string& columns, const std::string& values) {
        // columns and values must each begin with ", " so they extend the name and note pair. The
        // note is exactly m_key, which FillOwn's LIKE filter matches.
        m_database.Execute("INSERT INTO `users` (`name`, `note`" + columns + ") VALUES ('" + m_key + suffix +
                           "', '" + m_key + "'" + values + ")");
        // The insert hands back no id, so it is read as the largest id with this test's unique
        // name. The id is recorded for the by-id cleanup.
        const std::string id = Value("SELECT MAX(`id`) FROM `users` WHERE `name`='" + m_key + suffix + "'");
        m_ids.push_back(id);
        return id;
    }
    // The view with this test's users only.
    void FillOwn(FilterBarSnapshot bar = {}) {
        // A fresh recorder means only this fill's messages are checked; any message starting with
        // "error:" fails the test.
        m_messages = RecordingMessages();
        CServerSqlSession session(m_connection, 0);
        // The extra condition keeps the list to this test's users, in the " AND (...) \n" shape
        // the view's filter SQL uses.
        m_host.Fill(kViewUsers, session, bar, " AND (u.note LIKE '" + m_key + "%') \n", m_settings);
        for (const std::string& shown : m_messages.Shown())
            EXPECT_FALSE(shown.starts_with("error:")) << shown;
    }
    // The id cell is matched in the form IdText renders it. Find returns -1 when no row has that
    // id.
    int Row(const std::string& id) const { return Find(USERS_COL_ID, IdText(std::stoul(id))); }
    std::string Stored(const std::string& id) {
        // The result is one '|'-joined string in kUserColumns order. CONCAT_WS skips NULLs, so a
        // NULL column would drop its part instead of leaving an empty one.
        return Value(std::string("SELECT ") + kUserColumns + " FROM `users` WHERE `id`=" + id);
    }
    // The pending edits saved with the users section and this mailer, as the save frame would.
    bool SaveWithMailer(const MailSettings& settings, ISqlSession* through = nullptr) {
        m_messages = RecordingMessages();
        CServerSqlSession server(m_connection, 0);
        ISqlSession& session = through != nullptr ? *through : server;
        CListCtrlRows rows(m_list);
        // One scripted Yes answers the save question; a further question would find no answer
        // left.
        m_prompter = ScriptedPrompter({IPrompter::Answer::kYes});
        IViewNeighbours neighbours;
        CChangeNoticeMailer mailer(settings);
        SaveContext context{session, m_prompter, rows, m_messages, neighbours, mailer};
        // The section comes from the view filled last, so FillOwn must run before this.
        const std::unique_ptr<SaveSection> section = m_host.Current()->MakeSaveSection();
        return RunSaveSection(*section, context);
    }

    // Ids of users added by AddUser or read back after an insert, deleted by id in TearDown.
    std::vector<std::string> m_ids;
};

TEST_F(UsersViewOnStandIn, UsersAreAddedChangedAndClearedAsTyped) {
    const std::string changed =
        AddUser("-c", ", `cardCode`, `accountBalance`, `stayInArea`, `enteredToArea`", ", 65537, 0, 0, 0");
    const std::string cleared =
        AddUser("-d", ", `cardCode`, `pinCode`, `licensePlate`", ", 99, 4321, 'ABC123'");
    const std::string photo = m_info.files + "/" + IdText(std::stoul(cleared)) + ".jpg";
    std::ofstream(photo, std::ios::binary) << "jpeg";
    FillOwn();
    ASSERT_EQ(m_list.GetItemCount(), 2);
    ASSERT_EQ(m_list.GetColumnCount(), 50);
    const int changedRow = Row(changed);
    ASSERT_GE(changedRow, 0);
    EXPECT_EQ(m_list.GetItemTextById(changedRow, USERS_COL_CARDCODE_SITE), "1");
    EXPECT_EQ(m_list.GetItemTextById(changedRow, USERS_COL_STAY_IN_AREA), "[0000000000] Kint");

    // A quote, a backslash, a percent sign and accented letters check that escaping keeps the name
    // exact through the save and the read-back.
    const std::string name = m_key + " O'Brien \\ 100% Árvíztűrő tükörfúrógép";
    // "Férfi" is stored as 1 and "[2] ..." as access mode 2. A distance of 250 is stored as 100,
    // the range's ceiling.
    Put(changedRow, {{USERS_COL_NAME, name},
                     {USERS_COL_WORKER_ID, "AB-12"},
                     {USERS_COL_SEX, "Férfi"},
                     {USERS_COL_ACCESS_MODE, "[2] Határozatlan"},
                     {USERS_COL_BT_DISTANCE, "250"},
                     {USERS_COL_VALID_FROM, "2026-01-01 08:00:00"},
                     {USERS_COL_VALID_TO, "2026-12-31 23:59:59"},
                     {USERS_COL_OVERRIDE_VEHICLE_STATE, "[0000000000] Kint"}});
    // A marked existing user is cleared in place: the row stays and its columns are blanked.
    Mark(Row(cleared));
    // The new row starts with empty cells; only the typed columns are filled.
    const int added = m_list.InsertItem(m_list.GetItemCount(), {});
    // "0042" is stored as 42, card 131074 is 0x20002, and the "[0000000000] Nincs" door group is
    // stored as 0. A new user gets antiPassBack 1, which shows in the expected string.
    Put(added, {{USERS_COL_NAME, m_key + "-n Őz 'Anna'"},
                {USERS_COL_NOTE, m_key + " új"},
                {USERS_COL_SEX, "Nő"},
                {USERS_COL_DOORGROUP, "[0000000000] Nincs"},
                {USERS_COL_CARDCODE, "131074"},
                {USERS_COL_PINCODE, "0042"},
                {USERS_COL_ACCESS_MODE, "[1] Határozott"},
                {USERS_COL_DAY_OF_BIRTH, "1990-05-06"},
                {USERS_COL_VALID_FROM, "2026-02-01 00:00:00"},
                {USERS_COL_VALID_TO, "2026-03-01 00:00:00"},
                {USERS_COL_GUEST_CARD, "[1] Igen"},
                {USERS_COL_BLUTOOTH_MAC, "AABBCCDDEEFF"},
                {USERS_COL_BT_DISTANCE, "40"},
                {USERS_COL_ACCOUNT_BALANCE, "0"}});

    // The single Yes answers the save question. No balance question is asked because the cleared
    // user's balance is 0.
    ASSERT_TRUE(Save(kViewUsers, {IPrompter::Answer::kYes})) << ::testing::PrintToString(m_messages.Shown());
    EXPECT_EQ(Stored(changed), name + "|AB-12|1|0|0|65537|0|2|0000-00-00|" + m_key +
                                   "|2026-01-01 08:00:00|2026-12-31 23:59:59|0||100|0|0|0|0|0|0");
    // The row still exists, but every compared column is empty or zero and both validity times are
    // zero datetimes.
    EXPECT_EQ(Stored(cleared),
              "||0|0|0|0|0|0|0000-00-00||0000-00-00 00:00:00|0000-00-00 00:00:00|0||0|0|0|0|0|0|0");
    EXPECT_FALSE(std::filesystem::exists(photo)) << "the photo stays in the file store";
    const std::string newId = Value("SELECT `id` FROM `users` WHERE `note`='" + m_key + " új'");
    m_ids.push_back(newId);
    EXPECT_EQ(Stored(newId), m_key + "-n Őz 'Anna'||2|0|0|131074|42|1|1990-05-06|" + m_key +
                                 " új|2026-02-01 00:00:00|2026-03-01 00:00:00|1|AABBCCDDEEFF|40|1|0|0|0|0|0");
    // Only the update and the insert carry the key in their text; the clearing statement names the
    // user by id alone, so two logged statements match.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM `clientqueries` WHERE `query` LIKE '%" + m_key + "%'"), "2");
}

// A payment and an entry counted by the server after the fill are kept when the operator saves
// another change of the same user; a balance the operator typed is written.
TEST_F(UsersViewOnStandIn, CountersChangedMeanwhileSurviveTheSave) {
    const std::string paying = AddUser("-p", ", `accountBalance`, `numAccessRightsLeft`", ", 100, 10");
    const std::string typed = AddUser("-t", ", `accountBalance`, `numAccessRightsLeft`", ", 100, 10");
    FillOwn();
    ASSERT_EQ(m_list.GetItemCount(), 2);
    // A second session books +500 and one entry for both users after the fill, so the list still
    // shows the old 100 and 10.
    m_database.Execute("UPDATE `users` SET `accountBalance`=`accountBalance`+500, "
                       "`numAccessRightsLeft`=`numAccessRightsLeft`-1 WHERE `id` IN (" +
                       paying + ", " + typed + ")");
    // Only the worker id changes. Balance and counter still equal the filled values, so the update
    // leaves them out and the server's 600 and 9 remain.
    Put(Row(paying), {{USERS_COL_WORKER_ID, "P-1"}});
    // Values that differ from what was filled are written as typed, replacing the concurrent
    // change.
    Put(Row(typed), {{USERS_COL_ACCOUNT_BALANCE, "2000"}, {USERS_COL_NUM_ACCESS_RIGHTS_LEFT, "3"}});
    ASSERT_TRUE(Save(kViewUsers, {IPrompter::Answer::kYes})) << ::testing::PrintToString(m_messages.Shown());
    EXPECT_EQ(
        Value("SELECT CONCAT_WS('|', `identifier`, `accountBalance`, `numAccessRightsLeft`) FROM `users` "
              "WHERE `id`=" +
              paying),
        "P-1|600|9");
    EXPECT_EQ(
        Value("SELECT CONCAT_WS('|', `accountBalance`, `numAccessRightsLeft`) FROM `users` WHERE `id`=" +
              typed),
        "2000|3");
}

// Worker ids and MACs with letters count as shared values; each user with a duplicate is one row
// and counted once.
TEST_F(UsersViewOnStandIn, TheDuplicatesModeFindsTextsWithLetters) {
    // Worker id and MAC are built from the process id so that runs sharing the database do not
    // match each other's users.
    const std::string worker = "K" + std::to_string(getpid());
    char mac[16];
    // "AB" plus ten hex digits makes twelve characters, which fit the 16-byte buffer with its
    // terminator.
    std::snprintf(mac, sizeof mac, "AB%010X", static_cast<unsigned>(getpid()) * 7919u);
    const std::string first = AddUser("-1", ", `identifier`", ", '" + worker + "'");
    const std::string second = AddUser("-2", ", `identifier`", ", '" + worker + "'");
    const std::string third = AddUser("-3", ", `btMAC`", ", '" + std::string(mac) + "'");
    const std::string fourth = AddUser("-4", ", `btMAC`", ", '" + std::string(mac) + "'");
    // Its identifier only contains the shared worker id, so it is not equal and must not count as
    // a duplicate.
    AddUser("-5", ", `identifier`", ", 'X" + worker + "'");
    // Same shape as BuildUsersRowCondition output: users from the first new id on, this test's
    // notes only.
    const std::string condition = "WHERE u.id>=" + first + " AND u.note LIKE '" + m_key + "%' ";
    // Two users share the identifier and two share the MAC; each counts once, giving 4.
    EXPECT_EQ(Value(BuildUsersDuplicatesCount(condition)), "4");

    FilterBarSnapshot bar;
    bar.showDuplicates = true;
    // Setting the page start to the first id makes the fill's row condition begin there.
    bar.pageStart = std::stoi(first);
    FillOwn(bar);
    for (const std::string& id : {first, second, third, fourth})
        EXPECT_GE(Row(id), 0) << id;
    // -1 means the non-matching user is not listed.
    EXPECT_EQ(Find(USERS_COL_NAME, m_key + "-5"), -1);
}

// The notice goes to the user's address once the change is stored, listing the id, the name and
// the changed columns; none without a mail server or without a change mask.
TEST_F(UsersViewOnStandIn, ChangeNoticesGoToTheUser) {
    const std::string id = AddUser("-m", ", `email`", ", 'kiss.anna@example.test'");
    // Both users get a changed note, but only the first gets a change mask, so only the first may
    // be mailed.
    const std::string other = AddUser("-o", ", `email`", ", 'other@example.test'");
    SmtpPeer peer;
    MailSettings settings;
    settings.smtpHost = "127.0.0.1";
    settings.smtpPort = peer.Port();
    settings.mailFrom = "korvanta@example.test";
    settings.serverName = "Teszt Szerver";
    FillOwn();
    const std::uint32_t userId = static_cast<std::uint32_t>(std::stoul(id));
    // The bit index is the column's offset from USERS_COL_ID, so only the note column is marked
    // for this user.
    g_columnChangeMasks.SetBit(userId, USERS_COL_NOTE - USERS_COL_ID);
    // Angle brackets, an ampersand and double quotes in the note must arrive HTML-escaped in the
    // body.
    Put(Row(id), {{USERS_COL_NOTE, m_key + " <új> & \"más\""}});
    Put(Row(other), {{USERS_COL_NOTE, m_key + " más"}});
    ASSERT_TRUE(SaveWithMailer(settings)) << ::testing::PrintToString(m_messages.Shown());

    ASSERT_TRUE(peer.HasMessage(1));
    EXPECT_FALSE(peer.HasMessage(2)) << "a user without a change mask got a notice";
    const std::string message = peer.Message(1);
    EXPECT_NE(message.find("To: <kiss.anna@example.test>\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Subject: Teszt Szerver\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("Content-Language: hu\r\n"), std::string::npos) << message;
    // The id and name rows come before the marked note row, each labelled with the report header
    // texts added in SetUp.
    const std::string body = "<html><body><center><b><big>Teszt Szerver</big><br></b><br><table>"
                             "<tr><td align=right>Azonosító: </td><td>" +
                             IdText(userId) + "</td></tr><tr><td align=right>Név: </td><td>" + m_key +
                             "-m</td></tr><tr><td align=right>Megjegyzés: </td><td>" + m_key +
                             " &lt;új&gt; &amp; &quot;más&quot;</td></tr></table></center></body></html>";
    EXPECT_NE(message.find(body), std::string::npos) << message;
    // The SMTP envelope must name just the header recipient.
    EXPECT_NE(peer.Facts(1).find(R"("rcpt_tos": ["kiss.anna@example.test"])"), std::string::npos);

    // Without a mail server nothing is sent, with or without a mask.
    FillOwn();
    g_columnChangeMasks.SetBit(userId, USERS_COL_NOTE - USERS_COL_ID);
    Put(Row(id), {{USERS_COL_NOTE, m_key + " harmadik"}});
    MailSettings noServer = settings;
    // An empty host means no mail server. The save must still store the note and send nothing.
    noServer.smtpHost.clear();
    ASSERT_TRUE(SaveWithMailer(noServer));
    EXPECT_FALSE(peer.HasMessage(2));
    EXPECT_EQ(Value("SELECT `note` FROM `users` WHERE `id`=" + id), m_key + " harmadik");
}

// A change lost with the link sends no notice: the user is not told of a change that did not happen.
TEST_F(UsersViewOnStandIn, NoNoticeForAChangeThatFailed) {
    const std::string id = AddUser("-f", ", `email`", ", 'kiss.anna@example.test'");
    SmtpPeer peer;
    MailSettings settings;
    settings.smtpHost = "127.0.0.1";
    settings.smtpPort = peer.Port();
    settings.mailFrom = "korvanta@example.test";
    FillOwn();
    g_columnChangeMasks.SetBit(static_cast<std::uint32_t>(std::stoul(id)), USERS_COL_NOTE - USERS_COL_ID);
    Put(Row(id), {{USERS_COL_NOTE, m_key + " x"}});
    // The session is set to lose the link at the users update, so the save fails after the change
    // was queued.
    LinkCuttingSession cutting(m_connection, "UPDATE `users`");
    EXPECT_FALSE(SaveWithMailer(settings, &cutting));
    EXPECT_FALSE(peer.HasMessage(1));
    // The note still equals m_key as inserted, so no change happened and no notice was due.
    EXPECT_EQ(Value("SELECT `note` FROM `users` WHERE `id`=" + id), m_key);
}

} // namespace
