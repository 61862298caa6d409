// The event view of an operator bound to a firm against the stand-in: its first fill with slot 0
// refused by the server still hands the loader the operator's firm, so the loads show the firm's
// events and those of no firm, never another firm's.
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/RecordingEventSink.h"
#include "tests/views/support/RecordingMessages.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/events/CEventListLoader.h"
#include "views/events/EventListState.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr int kMonitorSlot = 1;

void ConnectTo(CServerConnection& connection, const std::string& host, std::uint16_t port,
               const DevServerInfo& info) {
    connection.SetParameters(host, port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
}

TEST(EventViewOnStandIn, AFirmBoundOperatorSeesOnlyItsFirmsEventsAfterAFirstFillWithoutASlot) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    DevServerDatabase database(info);
    StatementsAtExit cleanup(database);
    const std::string key = DevServerDatabase::UniqueName("evfirm");
    // A door id and a day of this test's own: the loads see its events only.
    const std::uint32_t door = 0x7E000000u | static_cast<std::uint32_t>(getpid() & 0xFFFF);
    const std::string day =
        "2037-0" + std::to_string(1 + getpid() % 9) + "-1" + std::to_string(getpid() % 10);
    cleanup.Add("DELETE FROM `firms` WHERE `name` LIKE '" + key + "%'");
    cleanup.Add("DELETE FROM `users` WHERE `name` LIKE '" + key + "%'");
    cleanup.Add("DELETE FROM `eventlist` WHERE `doorId`=" + std::to_string(door));
    database.Execute("INSERT INTO `firms` (`name`) VALUES ('" + key + "-own'), ('" + key + "-other')");
    const std::string own = database.QueryValue("SELECT `id` FROM `firms` WHERE `name`='" + key + "-own'");
    const std::string other =
        database.QueryValue("SELECT `id` FROM `firms` WHERE `name`='" + key + "-other'");
    database.Execute("INSERT INTO `users` (`name`, `firm`) VALUES ('" + key + "-own', " + own + "), ('" +
                     key + "-other', " + other + "), ('" + key + "-none', 0)");
    for (const char* who : {"own", "other", "none"}) {
        database.Execute("INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `note`) SELECT '" +
                         day + " 10:00:00', " + std::to_string(door) + ", 12, `id`, '" + who +
                         "' FROM `users` WHERE `name`='" + key + "-" + who + "'");
    }

    // A stand-in that has one database session for all slots, on the legacy road, where opening a slot
    // is a request of its own; another link holds that session, so slot 0 is refused.
    DevServerProcess::Options options;
    options.extendedProtocol = false;
    options.extraArguments = {"--max-database-sessions", "1"};
    DevServerProcess crowded(info, options);
    crowded.Start();
    CServerConnection holder;
    ConnectTo(holder, crowded.Host(), crowded.Port(), info);
    ASSERT_TRUE(holder.Connect());
    ASSERT_TRUE(holder.SqlConnect(kMonitorSlot));

    g_languageTable.Clear();
    g_languageTableName = "lang_eng";
    g_operatorFirmId = static_cast<std::uint32_t>(std::stoul(own));
    g_isAdminOperator = false;
    SetEventListRequest({});
    g_eventQueryReady = false;
    RegisterBuiltViews();
    CMyListCtrl list;
    RecordingMessages messages;
    CViewHost host(list, messages);
    CServerConnection refused;
    ConnectTo(refused, crowded.Host(), crowded.Port(), info);
    CServerSqlSession uiSlot(refused, 0);
    ASSERT_TRUE(refused.Connect());
    ASSERT_FALSE(refused.SqlConnect(0)) << "the stand-in should refuse the slot";
    host.Fill(kViewEventList, uiSlot, FilterBarSnapshot(), "", "");
    EXPECT_EQ(list.GetColumnCount(), 14);
    EXPECT_EQ(CurrentEventListRequest().operatorFirmId, g_operatorFirmId);

    // The monitor's load on a link of its own, as far as the view lets it start.
    if (g_eventQueryReady) {
        CServerConnection monitor;
        ConnectTo(monitor, info.host, info.port, info);
        CServerSqlSession monitorSlot(monitor, kMonitorSlot);
        FilterBarSnapshot bar;
        bar.dateFrom = ParseDateTime(day + " 00:00:00");
        bar.dateTo = ParseDateTime(day + " 23:59:59");
        bar.tickedDoorIds = {door};
        CFilterBarState barState;
        barState.Write(bar);
        RecordingEventSink sink;
        CEventListLoader loader(sink, barState);
        ASSERT_TRUE(loader.Load(monitorSlot, EventLoadLink{}));
        std::vector<std::string> notes;
        for (const EventRow& row : sink.rows) {
            const std::string* note = row.cells.Find(EVENTLIST_COL_NOTE);
            notes.push_back(note != nullptr ? *note : std::string());
        }
        EXPECT_EQ(notes, (std::vector<std::string>{"own", "none"}));
    }
    g_eventQueryReady = false;
    g_operatorFirmId = 0;
    g_languageTableName.clear();
    SetEventListRequest({});
}

} // namespace
