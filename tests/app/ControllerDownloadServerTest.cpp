// The controller download as the main window runs it, over the server link to a stand-in of the
// test's own against the fixture's database: the demo site's users go into the simulated controllers
// of its two buses, and what each controller recorded is compared with a list worked out here from
// the users, their validity and their door groups' rules. Then failures over the real link.
#include "app/download/ControllerDownload.h"
#include "app/download/ControllerDownloadCalls.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "common/OperatorSession.h"
#include "devserver/DevServer.h"
#include "editors/doorgroups/DoorGroupRules.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/controls/CMessageBar.h"
#include "views/frame/CServerSqlSession.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include <QAction>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

using Table = std::map<std::uint32_t, RecordedUser>;

// Turns a database cell, which comes back as text, into a number with plat::LeadingUint32, so that
// ids, masks, card codes and PINs can be compared with what the controllers recorded.
std::uint32_t Number(const std::string& text) {
    return plat::LeadingUint32(text);
}

// The access modes the controllers know, by (or-mask, and-mask): card, PIN, PIN or card, PIN and card.
int ModeOf(std::uint32_t orMask, std::uint32_t andMask) {
    const std::map<std::pair<std::uint32_t, std::uint32_t>, int> modes = {
        {{0, 2}, 1}, {{0, 1}, 2}, {{3, 0}, 3}, {{0, 3}, 4}};
    // Example: or 0 with and 3 gives 4. A pair outside these four, such as (6, 0), gives 0, and so
    // does a door with no rule, which Rule reports as (0, 0).
    const auto found = modes.find({orMask, andMask});
    return found != modes.end() ? found->second : 0;
}

// The demo site as the database holds it, read in a few statements of this test's own.
class SiteExpectation {
public:
    // Subgroups are read in subGroupOrder, so Walk visits them in that order. Rules with both
    // masks zero are left out, so in Rule an empty rule in a parent group cannot hide a subgroup's
    // rule for the same door.
    explicit SiteExpectation(DevServerDatabase& database) {
        for (const auto& row : database.Query("SELECT `groupId`, `subGroupId` FROM `doorgroupsubgroups` "
                                              "ORDER BY `groupId`, `subGroupOrder`"))
            m_subgroups[Number(row[0])].push_back(Number(row[1]));
        for (const auto& row :
             database.Query("SELECT `groupId`, `doorId`, `accessMaskOr`, `accessMaskAnd` "
                            "FROM `doorgrouprules` WHERE (`accessMaskOr` | `accessMaskAnd`) <> 0"))
            m_rules[Number(row[0])][Number(row[1])] = {Number(row[2]), Number(row[3])};
    }

    // (or, and) of the first rule for the door along the group's subgroups, depth first.
    std::pair<std::uint32_t, std::uint32_t> Rule(std::uint32_t group, std::uint32_t door) const {
        // Lists the group and everything under it in visiting order, then returns the first listed
        // group that holds a rule for the door. Example: group 10 has no rule for the door and its
        // subgroups are 11 then 12, both with one; the result is 11's rule.
        std::vector<std::uint32_t> tree;
        Walk(group, tree);
        for (const std::uint32_t member : tree) {
            const auto rules = m_rules.find(member);
            if (rules == m_rules.end())
                continue;
            if (const auto rule = rules->second.find(door); rule != rules->second.end())
                return rule->second;
        }
        // No group in the tree has a nonzero rule for the door, so ModeOf turns this into 0.
        return {0, 0};
    }

private:
    // Pre-order, depth first: a parent comes before its subgroups. A subgroup id of 0 is skipped.
    // A group already in the tree is not walked again, so a cycle among groups ends and a group
    // reached twice appears once.
    void Walk(std::uint32_t group, std::vector<std::uint32_t>& tree) const {
        tree.push_back(group);
        const auto subgroups = m_subgroups.find(group);
        if (subgroups == m_subgroups.end())
            return;
        for (const std::uint32_t subgroup : subgroups->second) {
            if (subgroup != 0 && std::find(tree.begin(), tree.end(), subgroup) == tree.end())
                Walk(subgroup, tree);
        }
    }

    // Subgroup ids per group, in subGroupOrder.
    std::map<std::uint32_t, std::vector<std::uint32_t>> m_subgroups;
    // Per group, then per door id, the (or, and) masks of its nonzero rule.
    std::map<std::uint32_t, std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>> m_rules;
};

// One user row as this test reads it. active is SRVIsUserActive's answer, group is the user's door
// group, and card and pin are the raw codes that the expectations cut down per controller family.
struct SiteUser {
    std::uint32_t id = 0;
    bool active = false;
    std::uint32_t group = 0, card = 0, pin = 0;
};

// Each test gets its own DevServer over the fixture's database and its own operator, logged in
// through g_serverConnection. The download also gets a window, menu bar, node list and message bar
// that belong to this test.
class ControllerDownloadServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a unique login, so tests running beside each other never share an
        // operator; TearDown deletes it.
        m_login = DevServerDatabase::UniqueName("dl");
        m_password = "pw of " + m_login;
        m_database.CreateOperator(m_login, m_password);
        ServerOptions options;
        // Port 0 goes to the server. The client then connects to whatever m_server->Port() reports
        // after Start.
        options.port = 0;
        options.mysqlSocket = m_info.mysqlSocket;
        options.database = m_info.database;
        options.mysqlUser = m_info.mysqlUser;
        // Reads only the first whitespace-separated word of the password file, so a trailing
        // newline never becomes part of the password.
        std::ifstream(m_info.mysqlPasswordFile) >> options.mysqlPassword;
        options.certificateFile = m_info.cert;
        options.keyFile = m_info.key;
        options.filesRoot = m_folder.FilePath("files");
        options.serverWorkIntervalMs = 0;
        // Read here in SetUp. A subclass that wants another value must set m_zippedResults in its
        // constructor, which runs before SetUp.
        options.extendedProtocol = m_zippedResults;
        m_server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;

        g_serverConnection.SetParameters("127.0.0.1", m_server->Port(), m_login, m_password, false, "", 0, "",
                                         "");
        g_serverConnection.SetTrustedCaFile(m_info.ca);
        g_serverConnection.SetWaits({5000, 10000, 3000, 60000});
        ASSERT_TRUE(g_serverConnection.Connect());

        // All three widgets are children of m_window, so Qt deletes them with it. g_messageBar is
        // the global the download writes to and the tests read from, so it is pointed at this
        // test's bar.
        m_menuBar = new QMenuBar(&m_window);
        m_nodeList = new QTreeWidget(&m_window);
        g_messageBar = new CMessageBar(&m_window);
    }
    void TearDown() override {
        // The client disconnects before the server stops. g_downloadUserIds is cleared so the next
        // test does not start with this test's ids.
        g_serverConnection.Disconnect();
        m_server->Stop();
        m_database.DeleteOperator(m_login);
        g_downloadUserIds.clear();
    }

    // Adds one checked row per door. Each row's text comes from FormatDoorText, and the door
    // address is stored under kDownloadNodeAddressRole.
    void TickNodes(const std::vector<std::pair<std::uint32_t, std::string>>& doors) {
        for (const auto& [address, name] : doors) {
            auto* item = new QTreeWidgetItem(
                m_nodeList, QStringList{QString::fromStdString(FormatDoorText(address, name))});
            item->setData(0, kDownloadNodeAddressRole, address);
            item->setCheckState(0, Qt::Checked);
        }
    }
    DownloadResult Download() {
        // Runs the download the way the main window does, on this fixture's widgets and on
        // g_downloadUserIds. The second callback only counts its calls in m_menuLoads, and the
        // tests expect that count to be 1 after each download.
        return StartControllerDownload(
            {m_window,
             *m_menuBar,
             m_nodeList,
             g_messageBar,
             {[this] { BuildMenuBar(*m_menuBar, MainMenuTemplate(kMenuDownload)); },
              [this] { ++m_menuLoads; }, kCommandAbortDownload}},
            g_downloadUserIds);
    }
    std::map<std::uint32_t, SiteUser> Users(const std::vector<std::uint32_t>& ids) {
        std::string list;
        for (const std::uint32_t id : ids)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        // Ids with no row in users get no entry, and the expectations then treat them like
        // inactive users.
        std::map<std::uint32_t, SiteUser> users;
        for (const auto& row :
             m_database.Query("SELECT `id`, SRVIsUserActive(`id`, 0), `doorGroupId`, `cardCode`, "
                              "`pinCode` FROM `users` WHERE `id` IN (" +
                              list + ")"))
            users[Number(row[0])] = {Number(row[0]), row[1] == "1", Number(row[2]), Number(row[3]),
                                     Number(row[4])};
        return users;
    }
    Table Recorded(std::uint8_t bus, std::uint8_t device) {
        const auto devices = m_server->Buses().Devices(bus);
        const auto found = devices.find(device);
        // A device the simulated bus never recorded gives an empty table. That equals an
        // expectation with no users.
        return found != devices.end() ? found->second.users : Table{};
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    TemporaryDirectory m_folder;
    std::string m_login;
    std::string m_password;
    std::unique_ptr<DevServer> m_server;
    QWidget m_window;
    QMenuBar* m_menuBar = nullptr;
    QTreeWidget* m_nodeList = nullptr;
    // Calls of the download's second menu callback.
    int m_menuLoads = 0;
    // Statements take the zipped-result road, as with the real server; a test with thousands of
    // statements takes the quicker road of rows one by one, which the download uses alike.
    bool m_zippedResults = true;
};

class DemoSiteDownloadTest : public ControllerDownloadServerTest {
public:
    // Set in the constructor because SetUp reads it when it fills the server options.
    DemoSiteDownloadTest() { m_zippedResults = false; }
};

TEST_F(DemoSiteDownloadTest, DemoSiteGoesIntoEveryControllerFamily) {
    // Every controller node of the site's buses is ticked.
    std::map<std::uint32_t, int> nodeTypes; // by address
    std::vector<std::pair<std::uint32_t, std::string>> doors;
    // Takes every door whose bus appears in srv_buses. The bus is taken from the door id, shifted
    // right by 9 and cut to ten bits. Only ids that the given mask leaves at zero are kept, and
    // each node's type picks its expectation below.
    for (const auto& row :
         m_database.Query("SELECT d.`id`, d.`name`, d.`type` FROM `doors` d JOIN `srv_buses` b "
                          "ON b.`bus` = ((d.`id` >> 9) & 1023) WHERE (d.`id` & 3670272) = 0 "
                          "ORDER BY d.`id`")) {
        doors.emplace_back(Number(row[0]), row[1]);
        nodeTypes[Number(row[0])] = static_cast<int>(Number(row[2]));
    }
    TickNodes(doors);
    // The demo's users, then ids at the edges of the user tables that no user has.
    std::vector<std::uint32_t> ids;
    for (const auto& row : m_database.Query("SELECT `id` FROM `users` WHERE `id` <= 310 ORDER BY `id`"))
        ids.push_back(Number(row[0]));
    // Requires more than 300 demo users at or below id 310. A half-loaded database fails here
    // rather than passing by comparing nearly empty tables.
    ASSERT_GT(ids.size(), 300u);
    // 1023 and 4999 are the last ids the readers and the frame nodes take, and 1024 and 5000 the
    // first they do not. No user stands behind these ids, so where they are taken they are
    // expected as all-zero entries.
    for (const std::uint32_t edge : {1023u, 1024u, 4999u, 5000u})
        ids.push_back(edge);
    g_downloadUserIds = ids;

    const DownloadResult result = Download();
    ASSERT_EQ(result.ending, DownloadResult::Ending::Completed) << g_messageBar->GetText();
    EXPECT_FALSE(result.withErrors);
    EXPECT_EQ(g_messageBar->GetText(), "Download succeeded!");
    EXPECT_EQ(m_menuLoads, 1);

    const std::map<std::uint32_t, SiteUser> users = Users(ids);
    const SiteExpectation rules(m_database);
    std::set<int> families;
    for (const auto& [address, type] : nodeTypes) {
        const unsigned bus = GetDoorBus(address), node = GetDoorNode(address);
        SCOPED_TRACE("bus " + std::to_string(bus) + " node " + std::to_string(node) + " type " +
                     std::to_string(type));
        // The type numbers sort nodes into the three layouts the expectations build: frame nodes
        // with 4 or 16 access bytes, and short or long readers with one access byte each.
        const bool frame = type == 16 || type == 33 || (type >= 26 && type <= 30);
        const bool shortData = type == 2 || type == 3 || type == 15;
        const bool longData = type == 31;
        if (!frame && !shortData && !longData)
            continue; // packet controllers below; other devices take nothing
        // These tags only show that each kind of node was met. Types 16 and 33 share one tag and
        // the other frame types share another.
        families.insert(frame ? (type == 16 || type == 33 ? 16 : 28) : (shortData ? 0x83 : 0x84));
        Table expected;
        for (const std::uint32_t id : ids) {
            // Frame nodes take ids below 5000 and readers ids below 1024. An id past a node's
            // limit has no entry at all, not even a zeroed one.
            if (id >= (frame ? 5000u : 1024u))
                continue;
            const auto user = users.find(id);
            // A missing or inactive user keeps card 0, PIN 0 and all-zero access bytes.
            RecordedUser entry{id, 0, 0, {}};
            const bool active = user != users.end() && user->second.active;
            if (frame) {
                // Types 16 and 33 carry 4 channels and the other frame types carry 16. Each
                // channel is its own door id, packed from node, channel and bus, and its rule
                // gives that channel's byte.
                const std::size_t channels = type == 16 || type == 33 ? 4 : 16;
                for (unsigned channel = 0; channel < channels; ++channel) {
                    const auto [orMask, andMask] =
                        active ? rules.Rule(user->second.group, PackDoorId(node, channel, bus, 0))
                               : std::pair<std::uint32_t, std::uint32_t>{};
                    entry.access.push_back(static_cast<std::uint8_t>(ModeOf(orMask, andMask)));
                }
                if (active) {
                    entry.cardCode = user->second.card;
                    entry.pin = user->second.pin;
                }
            } else {
                // Index is ModeOf's value. Example: mode 4 gives 3 on a short reader and 0xD8 on a
                // long one. An inactive user stays at index 0, giving 0 or 0x18.
                const std::vector<int> values = shortData ? std::vector<int>{0, 1, 2, 2, 3}
                                                          : std::vector<int>{0x18, 0x58, 0x98, 0x98, 0xD8};
                int mode = 0;
                if (active) {
                    const auto [orMask, andMask] =
                        rules.Rule(user->second.group, PackDoorId(node, 0, bus, 0));
                    mode = ModeOf(orMask, andMask);
                    entry.cardCode = mode == 2 ? 0 : user->second.card; // PIN alone: no card
                    // Readers keep the PIN's low 16 bits: 123456 becomes 57920.
                    entry.pin = user->second.pin & 0xFFFF;
                }
                entry.access = {static_cast<std::uint8_t>(values[static_cast<std::size_t>(mode)])};
            }
            expected[id] = entry;
        }
        EXPECT_EQ(Recorded(static_cast<std::uint8_t>(bus), static_cast<std::uint8_t>(node)), expected);
    }

    // The packet controllers of bus 2: each active user's card with the door bits of nodes 1-4, in both
    // forms when a door is open to it, else once without doors.
    Table packets;
    // The packet expectation is keyed by card code, as Recorded returns it for the packet
    // controller. Users who are missing, inactive, or at id 5000 and above get nothing.
    for (const std::uint32_t id : ids) {
        const auto user = users.find(id);
        if (id >= 5000 || user == users.end() || !user->second.active)
            continue;
        std::vector<std::uint8_t> bits;
        // One bit per node 1 to 4 on bus 2, channel 0. A bit is set when the user's rule there
        // gives any of the four access modes.
        for (unsigned door = 1; door <= 4; ++door) {
            const auto [orMask, andMask] = rules.Rule(user->second.group, PackDoorId(door, 0, 2, 0));
            bits.push_back(ModeOf(orMask, andMask) != 0 ? 1 : 0);
        }
        const std::uint32_t card = user->second.card;
        if (bits == std::vector<std::uint8_t>{0, 0, 0, 0}) {
            packets[card] = {0, card, 0, bits};
            continue;
        }
        // The card's second form is its high 16 bits times 100000 plus its low 16 bits. Example:
        // (3 << 16) | 404 becomes 300404.
        const std::uint32_t decimal = (card >> 16) * 100000u + (card & 0xFFFF);
        // Both forms carry the PIN's low 24 bits. A card without doors carries PIN 0.
        packets[card] = {0, card, user->second.pin & 0xFFFFFF, bits};
        packets[decimal] = {0, decimal, user->second.pin & 0xFFFFFF, bits};
        // Tag 21 is added only when some user has a door on the packet controller, so the family
        // check below also requires that.
        families.insert(21);
    }
    EXPECT_EQ(Recorded(2, BusSimulator::kPacketController), packets);
    EXPECT_EQ(families, (std::set<int>{16, 28, 0x83, 0x84, 21})) << "every family was written";

    // The demo's rules give every access value somewhere, the PIN-only one with its card left out.
    bool pinOnly = false;
    // The test expects the single access value 2 with card 0 and a nonzero PIN on node 5 of bus 1.
    for (const auto& [id, entry] : Recorded(1, 5))
        pinOnly = pinOnly ||
                  (entry.access == std::vector<std::uint8_t>{2} && entry.cardCode == 0 && entry.pin != 0);
    EXPECT_TRUE(pinOnly) << "the restaurant's reader lets some users in by PIN alone";

    for (const std::uint8_t bus : {1, 2}) {
        // Each bus must have been unlocked once and locked once, and must be left locked.
        const SimulatedBusState state = m_server->Buses().BusState(bus);
        EXPECT_FALSE(state.unlocked);
        EXPECT_EQ(state.unlocks, 1u);
        EXPECT_EQ(state.locks, 1u);
    }
    EXPECT_EQ(m_server->Buses().BusState(2).clears, 2u) << "once for each packet controller node";
}

// A kind-1 bus with one node of the given type, for tests that script the replies of that one
// node.
SimulatedBus FrameBus(std::uint8_t number, unsigned node, int type) {
    SimulatedBus bus;
    bus.number = number;
    bus.name = "Teszt " + std::to_string(number);
    bus.kind = 1;
    bus.nodeTypes[node] = static_cast<std::int16_t>(type);
    return bus;
}

TEST_F(ControllerDownloadServerTest, ErrorByteReconnectsAndRefusalsAsk) {
    m_server->Buses().UseSite({FrameBus(1, 6, 16), FrameBus(2, 12, 26)});
    // The first write meets no device (the error byte ends the link); ten refusals follow.
    m_server->Buses().ScriptReplies(1, 6, 0, 1, ScriptedReply::ErrorByte);
    // After reply 0's error byte, node 6 refuses replies 1 to 10. Ten failures in a row bring up
    // the one question, and it is answered with the queued Retry.
    m_server->Buses().ScriptReplies(1, 6, 1, 10, ScriptedReply::Refuse);
    TickNodes({{PackDoorId(6, 0, 1, 0), "Raktár"}, {PackDoorId(12, 0, 2, 0), "Kártyakiadó"}});
    g_downloadUserIds = {1, 2, 3, 5};
    plat::ScriptedMessageBox box;
    box.QueueAnswer(plat::MessageAnswer::Retry);

    const DownloadResult result = Download();
    EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
    ASSERT_EQ(box.Shown().size(), 1u) << "one question after ten refusals";
    EXPECT_EQ(box.Shown()[0].text, "Download error!");
    const SimulatedDevice node6 = m_server->Buses().Devices(1).at(6);
    // Every try reached the device again after the error byte: 1 + 10 failed, then 4 users.
    EXPECT_EQ(node6.writes, 15u);
    EXPECT_EQ(node6.users.size(), 4u);
    // Node 12 on bus 2 is not scripted and takes all four users.
    EXPECT_EQ(Recorded(2, 12).size(), 4u);
    for (const std::uint8_t bus : {1, 2})
        EXPECT_FALSE(m_server->Buses().BusState(bus).unlocked);
}

TEST_F(ControllerDownloadServerTest, AbortingLocksEveryBusAndGivesTheWindowBack) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    plat::ScriptedMessageBox box;
    // Each case resets the simulator and the menu-load count, then arranges its own way out.
    // Afterwards every bus must be locked, g_downloadRunning false and the node list enabled
    // again.
    const std::vector<Case> cases = {
        {"the abort command",
         [this] {
             // Runs at the first look at pending window messages, before the first user.
             QTimer::singleShot(0, m_menuBar, [this] {
                 // Looks for the abort command by each action's data among the menu bar's actions
                 // and triggers it, as a click would.
                 for (QAction* action : m_menuBar->findChildren<QAction*>()) {
                     if (action->data().toInt() == kCommandAbortDownload)
                         action->trigger();
                 }
             });
         },
         "Download aborted by user!"},
        {"Abort after ten refusals",
         [this, &box] {
             // Node 12 refuses its first ten replies. The queued Abort answers the question that
             // follows.
             m_server->Buses().ScriptReplies(2, 12, 0, 10, ScriptedReply::Refuse);
             box.QueueAnswer(plat::MessageAnswer::Abort);
         },
         "Download error!"},
    };
    TickNodes({{PackDoorId(6, 0, 1, 0), "Raktár"}, {PackDoorId(12, 0, 2, 0), "Kártyakiadó"}});
    g_downloadUserIds = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one m_server, so its buses are reset and the site is loaded again
        // before each one.
        m_server->Buses().Reset();
        m_server->Buses().UseSite({FrameBus(1, 6, 16), FrameBus(2, 12, 26)});
        m_menuLoads = 0;
        c.arrange();
        const DownloadResult result = Download();
        EXPECT_EQ(result.ending, DownloadResult::Ending::Ended);
        EXPECT_EQ(g_messageBar->GetText(), c.message);
        EXPECT_TRUE(g_messageBar->IsError());
        for (const std::uint8_t bus : {1, 2})
            EXPECT_FALSE(m_server->Buses().BusState(bus).unlocked) << int(bus);
        EXPECT_FALSE(g_downloadRunning);
        EXPECT_TRUE(m_nodeList->isEnabled());
        EXPECT_EQ(m_menuLoads, 1);
    }
}

TEST_F(ControllerDownloadServerTest, ADoorGroupSavedByItsEditorReachesTheControllersOfItsUsers) {
    // A group and an active user of this test's own, the user's id one that a frame controller takes.
    StatementsAtExit cleanup(m_database);
    // The group, its rules and subgroups, the user and the operator's audit rows are each
    // registered for deletion as soon as their key is known.
    const std::string name = DevServerDatabase::UniqueName("dgdl");
    m_database.Execute("INSERT INTO `doorgroups` (`name`) VALUES ('" + name + "')");
    const std::string group =
        m_database.QueryValue("SELECT `id` FROM `doorgroups` WHERE `name`='" + name + "'");
    cleanup.Add("DELETE FROM `doorgroups` WHERE `id`=" + group);
    cleanup.Add("DELETE FROM `doorgrouprules` WHERE `groupId`=" + group);
    cleanup.Add("DELETE FROM `doorgroupsubgroups` WHERE `groupId`=" + group);
    // The callback builds the insert for a candidate id. The id ClaimFree returns is used as the
    // user's id from here on.
    const std::uint64_t user = m_database.ClaimFree(3000, 1999, [&](std::uint64_t id) {
        return "INSERT INTO `users` (`id`, `name`, `doorGroupId`, `accessMode`, `cardCode`, `pinCode`, "
               "`autoUploadRequest`) VALUES (" +
               std::to_string(id) + ", '" + name + "', " + group + ", 2, 123456, '4321', 0)";
    });
    cleanup.Add("DELETE FROM `users` WHERE `id`=" + std::to_string(user));
    // The save runs under this operator's name, which is how its audit row is found below and
    // removed at exit.
    g_operatorName = m_login;
    cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + m_login + "'");

    // The editor's save: PIN and card on channel 1 of node 6.
    const std::uint32_t door = PackDoorId(6, 1, 1, 0);
    const DoorRuleChoices choices;
    DoorRuleRow row = DefaultRuleRow(door, "Raktár", choices);
    row[kRuleAccessMode] = "[000/003] PIN+Kártya";
    CServerSqlSession session(g_serverConnection, 0);
    ScriptedPrompter prompter;
    EditorSaveContext context{session, prompter};
    // Saves the rule row for the new group through the server link, the way the door group editor
    // does.
    ASSERT_TRUE(
        ReplaceSet(context, DoorGroupRules::Replacement(Number(group), {door}, {row}, {}, {})).stored);
    g_operatorName.clear();
    // Stand-in servers running beside this test take upload requests within a second: the request is
    // read from the audit log.
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" + m_login +
                                    "' AND `query`='UPDATE `users` SET `autoUploadRequest`=1 WHERE "
                                    "`doorGroupId`=''" +
                                    group + "'''"),
              "1");

    // The simulated site is loaded only after the save: one type-16 frame node with four channels.
    m_server->Buses().UseSite({FrameBus(1, 6, 16)});
    TickNodes({{PackDoorId(6, 0, 1, 0), "Raktár"}});
    g_downloadUserIds = {static_cast<std::uint32_t>(user)};
    const DownloadResult result = Download();
    ASSERT_EQ(result.ending, DownloadResult::Ending::Completed) << g_messageBar->GetText();
    const Table recorded = Recorded(1, 6);
    ASSERT_EQ(recorded.count(static_cast<std::uint32_t>(user)), 1u);
    // Channel 1 holds 4, which is what ModeOf gives for or 0 and and 3. The other three channels
    // hold 0 because the group has no rules for them.
    EXPECT_EQ(recorded.at(static_cast<std::uint32_t>(user)).access, (std::vector<std::uint8_t>{0, 4, 0, 0}));
}

} // namespace
