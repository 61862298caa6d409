// The anti-passback errors view filled from the stand-in: who is listed, with which areas; and an
// error resolved either way: the user's areas, the audit row and the event that tells who decided.
#include "app/mainwindow/AntiPassbackResolution.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/RecordingMessages.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(AntiPassbackOnStandIn, ListsUsersOutOfTheirAreaWithOutsideAndMissingAreas) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerDatabase database(info);
    // Unique names keep this run's rows apart from other data in the shared database; the delete
    // is handed to cleanup before the insert runs.
    const std::string area = DevServerDatabase::UniqueName("Ter");
    StatementsAtExit cleanup(database, "DELETE FROM `areas` WHERE `name`='" + area + "'");
    database.Execute("INSERT INTO `areas` (`name`) VALUES ('" + area + "')");
    const std::string areaId =
        database.QueryValue("SELECT MAX(`id`) FROM `areas` WHERE `name`='" + area + "'");
    // An id a million above the new area's, giving a user whose entered area no area row is
    // expected to have.
    const std::string missingArea = std::to_string(std::stoul(areaId) + 1000000);
    const std::string prefix = DevServerDatabase::UniqueName("apb");
    cleanup.Add("DELETE FROM `users` WHERE `name` LIKE '" + prefix + "%'");
    struct User {
        std::string name;
        std::string entered;
        std::string stay;
    };
    const User users[] = {
        {prefix + "a", areaId, "0"},      // entered the area, held to be outside
        {prefix + "b", areaId, areaId},   // where it should be: not listed
        {prefix + "c", missingArea, "0"}, // an area that no longer exists
    };
    for (const User& user : users)
        database.Execute("INSERT INTO `users` (`name`, `enteredToArea`, `stayInArea`) VALUES ('" + user.name +
                         "', " + user.entered + ", " + user.stay + ")");

    // Only the outside text is loaded, so a stay area of 0 shows as that word, as the expected
    // cells below use.
    g_languageTable.Clear();
    g_languageTable.Add("common_outside", "Kint");
    RegisterBuiltViews();
    CServerConnection connection;
    connection.SetParameters(info.host, info.port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
    CServerSqlSession session(connection, 0);
    CMyListCtrl list;
    RecordingMessages messages;
    CViewHost host(list, messages);
    // Fills the list control with the anti-passback errors view, read through the session.
    host.Fill(kViewAntiPassBackErrors, session, {}, "", "");

    std::map<std::string, std::pair<std::string, std::string>> listed;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::string user = list.GetItemTextById(row, ANTIPASSBACK_COL_USER);
        // Other users in the database may be listed too. Only rows whose user cell contains this
        // run's prefix are kept, each mapped to its should-stay and where-stay cells.
        if (user.find(prefix) != std::string::npos)
            listed[user.substr(13)] = {list.GetItemTextById(row, ANTIPASSBACK_COL_AREA_SHOULD_STAY),
                                       list.GetItemTextById(row, ANTIPASSBACK_COL_AREA_WHERE_STAY)};
    }
    // Area cells read as the id zero-padded to ten digits in brackets, then the name. For example,
    // id 42 gives "[0000000042] " before the name. The missing area's name shows as <n/a>.
    const std::string areaText = "[" + std::string(10 - areaId.size(), '0') + areaId + "] " + area;
    const std::string missingText = "[" + std::string(10 - missingArea.size(), '0') + missingArea + "] <n/a>";
    // User b, already in the area it should be in, must be absent.
    EXPECT_EQ(listed, (std::map<std::string, std::pair<std::string, std::string>>{
                          {prefix + "a", {areaText, "[0000000000] Kint"}},
                          {prefix + "c", {missingText, "[0000000000] Kint"}}}));
    // Filling the view must not raise any message.
    EXPECT_TRUE(messages.Shown().empty());
}

TEST(AntiPassbackOnStandIn, AResolvedErrorSetsTheUsersAreasAuditsAndWritesItsEvent) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerDatabase database(info);
    const std::string prefix = DevServerDatabase::UniqueName("apr");
    StatementsAtExit cleanup(database, "DELETE FROM `users` WHERE `name` LIKE '" + prefix + "%'");
    // Setting the operator name to the prefix lets this run's audit rows in clientqueries be
    // counted and deleted by it; it is cleared at the end.
    g_operatorName = prefix;
    cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + prefix + "'");
    std::map<std::string, std::string> ids;
    // Two users, each recorded as entered into area 7 while held to stay in area 3.
    for (const char* suffix : {"yes", "no"}) {
        database.Execute("INSERT INTO `users` (`name`, `enteredToArea`, `stayInArea`) VALUES ('" + prefix +
                         suffix + "', 7, 3)");
        ids[suffix] = database.QueryValue("SELECT `id` FROM `users` WHERE `name`='" + prefix + suffix + "'");
        cleanup.Add("DELETE FROM `eventlist` WHERE `userId`=" + ids[suffix]);
    }
    CServerConnection connection;
    connection.SetParameters(info.host, info.port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
    CServerSqlSession session(connection, 0);
    RecordingMessages messages;
    // Builds the row as the view shows it: the user cell carries the zero-padded id, followed by
    // the entered and stay area cells.
    const auto error = [&](const std::string& id) {
        return AntiPassbackError{"[" + std::string(10 - id.size(), '0') + id + "] x", "[0000000007] Raktár",
                                 "[0000000003] Iroda"};
    };
    const auto areas = [&](const std::string& id) {
        return database.Query("SELECT `enteredToArea`, `stayInArea` FROM `users` WHERE `id`=" + id).at(0);
    };

    // Deciding for the stay area sets both columns to 3; deciding for the entered area sets both
    // to 7.
    EXPECT_TRUE(ResolveAntiPassbackError(session, messages, error(ids["yes"]),
                                         AntiPassbackDecision::kInStayArea, "Kovács O'Hara"));
    EXPECT_EQ(areas(ids["yes"]), (std::vector<std::string>{"3", "3"}));
    EXPECT_TRUE(ResolveAntiPassbackError(session, messages, error(ids["no"]),
                                         AntiPassbackDecision::kInEnteredArea, "Kovács O'Hara"));
    EXPECT_EQ(areas(ids["no"]), (std::vector<std::string>{"7", "7"}));
    EXPECT_TRUE(messages.Shown().empty());
    // Each resolution writes one event 60 whose note is the decider text, a semicolon and the
    // chosen area's cell; the apostrophe in the decider text comes back intact.
    EXPECT_EQ(database.Query("SELECT `note` FROM `eventlist` WHERE `event`=60 AND `userId` IN (" +
                             ids["yes"] + ", " + ids["no"] + ") ORDER BY `userId`"),
              (std::vector<std::vector<std::string>>{{"Kovács O'Hara; [0000000003] Iroda"},
                                                     {"Kovács O'Hara; [0000000007] Raktár"}}));
    // One audit row for each resolved error.
    EXPECT_EQ(database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" + prefix + "'"), "2");
    EXPECT_FALSE(ResolveAntiPassbackError(session, messages, {"no id", "a", "b"},
                                          AntiPassbackDecision::kInStayArea, "x"))
        << "a user cell without its id sends nothing";
    g_operatorName.clear();
}

} // namespace
