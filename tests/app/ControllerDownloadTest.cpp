// The controller download against the stand-in's simulated controllers, linked in directly: what each
// node's user table holds afterwards, the tries and the operator's question, aborts and the locking
// of every bus on every way out.
#include "app/download/CControllerDownload.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "devserver/BusSimulator.h"
#include "tests/app/SimulatorBusLink.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Devices = std::map<std::uint8_t, SimulatedDevice>;
using Table = std::map<std::uint32_t, RecordedUser>;

// Users and rules for the download come from maps. A scripted failure for an id takes precedence
// over its user, and an id found in neither map is reported inactive.
class FakeUsers final : public IDownloadUserSource {
public:
    std::map<std::uint32_t, DownloadUser> users;
    std::map<std::pair<std::uint32_t, std::uint32_t>, CDoorAccessRule> rules; // (group, door)
    // Per user id, the lookup result ReadUser returns in place of the user.
    std::map<std::uint32_t, UserLookup> failures;
    // How many times the download called Finish.
    int finished = 0;

    UserLookup ReadUser(std::uint32_t userId, DownloadUser& user) override {
        if (const auto failure = failures.find(userId); failure != failures.end())
            return failure->second;
        const auto found = users.find(userId);
        if (found == users.end())
            return UserLookup::Inactive;
        user = found->second;
        return UserLookup::Active;
    }
    CDoorAccessRule FirstRule(std::uint32_t group, std::uint32_t door) override {
        const auto found = rules.find({group, door});
        // A (group, door) pair with no entry gives a default CDoorAccessRule.
        return found != rules.end() ? found->second : CDoorAccessRule{};
    }
    void Finish() override { ++finished; }

    void AddRule(std::uint32_t group, unsigned bus, unsigned node, unsigned channel, std::uint32_t orMask,
                 std::uint32_t andMask) {
        const std::uint32_t door = PackDoorId(node, channel, bus, 0);
        rules[{group, door}] = {group, door, orMask, andMask};
    }
};

// Records everything the download shows and counts its calls. Each operator question takes the
// next answer from a queue.
class RecordingFace final : public IDownloadFace {
public:
    struct Message {
        std::string text;
        bool error;
    };
    std::vector<Message> messages;
    std::deque<FailureChoice> answers;
    int begins = 0;
    int ends = 0;
    int questions = 0;
    int pumps = 0;
    int abortAtPump = -1; // the operator's abort is seen at this pump (counted from 1)

    void Begin() override { ++begins; }
    void End() override { ++ends; }
    void ShowNotice(const std::string& text) override { messages.push_back({text, false}); }
    void ShowError(const std::string& text) override { messages.push_back({text, true}); }
    // Every call counts as one pump. With the default of -1 the count never matches, so no abort
    // is seen.
    bool AbortRequested() override { return ++pumps == abortAtPump; }
    FailureChoice AskAfterFailures() override {
        ++questions;
        // A question with no queued answer fails the test and answers Abort, so the download still
        // ends.
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected question";
            return FailureChoice::Abort;
        }
        const FailureChoice answer = answers.front();
        answers.pop_front();
        return answer;
    }
    const Message& Last() const { return messages.back(); }
    // True when any shown message matches both the text and the error flag.
    bool Showed(const std::string& text, bool error) const {
        for (const Message& message : messages) {
            if (message.text == text && message.error == error)
                return true;
        }
        return false;
    }
};

// Kind 1 unless a test passes another; SinglePacketControllerBus passes 9.
SimulatedBus Bus(std::uint8_t number, const std::string& name, std::vector<std::pair<unsigned, int>> nodes,
                 std::uint8_t kind = 1, std::uint32_t controllerId = 0x00C0FFEE) {
    SimulatedBus bus;
    bus.number = number;
    bus.name = name;
    bus.kind = kind;
    bus.controllerId = controllerId;
    for (const auto& [node, type] : nodes)
        bus.nodeTypes[node] = static_cast<std::int16_t>(type);
    return bus;
}

// One ticked row per node, at channel 0 of the bus. ProgressTexts shows the row text appearing in
// some nodes' progress lines.
std::vector<DownloadNode> Ticked(unsigned bus, std::vector<unsigned> nodes) {
    std::vector<DownloadNode> ticked;
    for (const unsigned node : nodes)
        ticked.push_back({PackDoorId(node, 0, bus, 0), "[row of node " + std::to_string(node) + "]"});
    return ticked;
}

std::vector<std::uint8_t> Zeros(std::size_t count) {
    return std::vector<std::uint8_t>(count, 0);
}

class ControllerDownloadTest : public ::testing::Test {
public:
    // A fresh CControllerDownload is built per run over the same simulator, link, users, face and
    // texts. Anything that carries over between runs lives only in these members.
    DownloadResult Run(const std::vector<std::uint32_t>& userIds, const std::vector<DownloadNode>& ticked) {
        CControllerDownload download(m_link, m_users, m_face, m_texts);
        return download.Run(userIds, ticked);
    }
    Table UserTable(std::uint8_t bus, std::uint8_t device) const {
        const Devices devices = m_buses.Devices(bus);
        const auto found = devices.find(device);
        return found != devices.end() ? found->second.users : Table{};
    }
    // Every listed bus must end locked.
    void ExpectEveryBusLocked(std::initializer_list<std::uint8_t> buses) const {
        for (const std::uint8_t bus : buses)
            EXPECT_FALSE(m_buses.BusState(bus).unlocked) << "bus " << int(bus);
    }

    BusSimulator m_buses;
    SimulatorBusLink m_link{m_buses};
    FakeUsers m_users;
    RecordingFace m_face;
    // Unless a test adds entries, error texts appear as their keys, such as message_errorSQLQuery.
    // UnreachableServerTouchesNothing adds one entry.
    CLanguageTable m_texts;
};

TEST_F(ControllerDownloadTest, EveryFamilyGetsItsUsersInItsFormat) {
    // Node 6 (a relay panel) takes no download; node 7 is not ticked.
    m_buses.UseSite({Bus(1, "Földszint", {{1, 2}, {2, 31}, {3, 16}, {4, 26}, {5, 21}, {6, 14}, {7, 33}})});
    // All three cards have 3 in their high 16 bits, so their second forms are 300000 plus the low
    // part: 300404 and 301024.
    const std::uint32_t card4 = (3u << 16) | 404, card8 = (3u << 16) | 808, card1024 = (3u << 16) | 1024;
    // User 5 has no entry, so it is sent as inactive. User 8's group 11 has no rules, so user 8
    // has no access anywhere.
    m_users.users = {{4, {"Négy", 10, card4, 123456}},
                     {8, {"Nyolc", 11, card8, 4321}},
                     {1024, {"Ezerhuszonnégy", 10, card1024, 99}},
                     {5000, {"Ötezer", 10, 5000, 5}}};
    m_users.AddRule(10, 1, 1, 0, 0, 1); // PIN only
    m_users.AddRule(10, 1, 2, 0, 0, 3); // PIN and card
    m_users.AddRule(10, 1, 3, 0, 0, 2); // card
    m_users.AddRule(10, 1, 3, 3, 3, 0); // PIN or card
    // Channel 0 of node 4: card.
    m_users.AddRule(10, 1, 4, 0, 0, 2);
    m_users.AddRule(10, 1, 4, 5, 6, 0); // card or fingerprint: nothing the controllers know
    m_users.AddRule(10, 1, 4, 15, 0, 3);

    // Id 5000 is past every node's limit, so it appears in no table.
    const DownloadResult result = Run({4, 5, 8, 1024, 5000}, Ticked(1, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
    EXPECT_FALSE(result.withErrors);

    // Readers take ids below 1024; the PIN-only rule sends the card as 0, a clearing has zeros.
    EXPECT_EQ(UserTable(1, 1),
              (Table{{4, {4, 0, 57920, {2}}}, {5, {5, 0, 0, {0}}}, {8, {8, card8, 4321, {0}}}}));
    // Node 2 is a long reader. The (0, 3) rule gives 0xD8, and no access gives 0x18.
    EXPECT_EQ(UserTable(1, 2),
              (Table{{4, {4, card4, 57920, {0xD8}}}, {5, {5, 0, 0, {0x18}}}, {8, {8, card8, 4321, {0x18}}}}));
    // Frame nodes take ids below 5000: 16 payload bytes carry channels 0-3, 28 carry all 16.
    EXPECT_EQ(UserTable(1, 3), (Table{{4, {4, card4, 123456, {1, 0, 0, 3}}},
                                      {5, {5, 0, 0, Zeros(4)}},
                                      {8, {8, card8, 4321, Zeros(4)}},
                                      {1024, {1024, card1024, 99, {1, 0, 0, 3}}}}));
    // Channel 0's card rule gives 1, channel 5's unknown pair gives 0, and channel 15's
    // PIN-and-card rule gives 4.
    const std::vector<std::uint8_t> node4Access = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
    EXPECT_EQ(UserTable(1, 4), (Table{{4, {4, card4, 123456, node4Access}},
                                      {5, {5, 0, 0, Zeros(16)}},
                                      {8, {8, card8, 4321, Zeros(16)}},
                                      {1024, {1024, card1024, 99, node4Access}}}));
    // One follow-up after each user whose id is a multiple of 4.
    EXPECT_EQ(m_buses.Devices(1).at(3).followUps, 3u);
    EXPECT_EQ(m_buses.Devices(1).at(4).followUps, 3u);
    // The packet controller: each card with doors in both its forms, a card without doors once, the
    // inactive user not at all; the door bits come from the doors at nodes 1-4.
    EXPECT_EQ(UserTable(1, BusSimulator::kPacketController),
              (Table{{card4, {0, card4, 123456, {1, 1, 1, 1}}},
                     {300404, {0, 300404, 123456, {1, 1, 1, 1}}},
                     {card8, {0, card8, 0, {0, 0, 0, 0}}},
                     {card1024, {0, card1024, 99, {1, 1, 1, 1}}},
                     {301024, {0, 301024, 99, {1, 1, 1, 1}}}}));
    // Node 6 is ticked but its type takes nothing. Node 7 exists but is not ticked.
    EXPECT_EQ(m_buses.Devices(1).count(6), 0u);
    EXPECT_EQ(m_buses.Devices(1).count(7), 0u);

    const SimulatedBusState state = m_buses.BusState(1);
    EXPECT_EQ(state.unlocks, 1u);
    EXPECT_EQ(state.locks, 1u);
    // One clearing, for the bus's single packet controller node.
    EXPECT_EQ(state.clears, 1u);
    EXPECT_FALSE(state.unlocked);
    EXPECT_EQ(m_face.begins, 1);
    EXPECT_EQ(m_face.ends, 1);
    EXPECT_EQ(m_users.finished, 1);
    EXPECT_EQ(m_face.questions, 0);
    EXPECT_EQ(m_face.Last().text, "Download succeeded!");
    EXPECT_FALSE(m_face.Last().error);
}

TEST_F(ControllerDownloadTest, ProgressTexts) {
    m_buses.UseSite(
        {Bus(0, "Nulla", {{9, 99}}), Bus(2, "Parkolóház", {{3, 2}, {7, 33}, {9, 14}, {200, 21}})});
    m_users.users = {{12, {"Kovács Anna", 1, 77, 1}}};
    // User 13 is unknown to m_users, so its lines name it <inactive>. Bus 0 has no ticked node and
    // gives no progress line.
    Run({12, 13}, Ticked(2, {3, 7}));
    // Bus 2 is the second of two buses, and user ids are padded to ten digits. Only node 7's lines
    // carry the ticked row's text.
    const std::vector<std::string> expected = {
        "BUS [002] Parkolóház (2/2) / Node [003] Soyal AR-721H (1/3) / User [0000000012] Kovács Anna (1/2)",
        "BUS [002] Parkolóház (2/2) / Node [003] Soyal AR-721H (1/3) / User [0000000013] <inactive> (2/2)",
        "BUS [002] Parkolóház (2/2) / Node [007] Korvanta PD-52 (2/3) / [row of node 7] / User [0000000012] "
        "Kovács Anna (1/2)",
        "BUS [002] Parkolóház (2/2) / Node [007] Korvanta PD-52 (2/3) / User [0000000013] <inactive> (2/2)",
        "Download succeeded!",
    };
    ASSERT_EQ(m_face.messages.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(m_face.messages[index].text, expected[index]);
}

TEST_F(ControllerDownloadTest, UserListIsCutToEachFamilysTable) {
    m_buses.UseSite({Bus(1, "B", {{1, 2}, {2, 16}})});
    // Entry 1024 is id 2000 and entry 1025 id 5000; ids 1 to 1023 come before them.
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 1; id <= 1023; ++id)
        ids.push_back(id);
    ids.push_back(2000);
    ids.push_back(5000);
    Run(ids, Ticked(1, {1, 2}));
    const Table reader = UserTable(1, 1);
    // The reader keeps ids 1 to 1023 and nothing else.
    EXPECT_EQ(reader.size(), 1023u);
    EXPECT_EQ(reader.count(2000), 0u);
    const Table frames = UserTable(1, 2);
    EXPECT_EQ(frames.size(), 1024u) << "every id below 5000 of the whole list";
    EXPECT_EQ(frames.count(2000), 1u);
    EXPECT_EQ(frames.count(5000), 0u);
}

TEST_F(ControllerDownloadTest, TenFailedTriesAskTheOperator) {
    struct Case {
        const char* name;
        FailureChoice answer;
        DownloadResult::Ending ending;
        bool withErrors;
        Table node10; // user 4's writes are refused ten times; users 5 and 6 follow
        bool node11Written;
        std::string lastMessage;
    };
    // Retry writes all three users once the ten refusals are spent. Abort leaves node 10 empty and
    // never reaches node 11.
    const std::vector<Case> cases = {
        {"retry", FailureChoice::Retry, DownloadResult::Ending::Completed, false,
         Table{{4, {4, 40, 1, Zeros(4)}}, {5, {5, 50, 1, Zeros(4)}}, {6, {6, 60, 1, Zeros(4)}}}, true,
         "Download succeeded!"},
        // Ignore: the user's clearing still goes in, the rest of the node is skipped.
        {"ignore", FailureChoice::Ignore, DownloadResult::Ending::Completed, true,
         Table{{4, {4, 0, 0, Zeros(4)}}}, true, "Download completed with errors!"},
        {"abort", FailureChoice::Abort, DownloadResult::Ending::Ended, false, Table{}, false,
         "Download error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_buses.Reset();
        m_face = RecordingFace();
        m_buses.UseSite({Bus(1, "B", {{10, 16}, {11, 16}})});
        // Node 10 refuses its first ten replies, all of them spent on user 4 before the question.
        m_buses.ScriptReplies(1, 10, 0, 10, ScriptedReply::Refuse);
        m_users.users = {{4, {"", 0, 40, 1}}, {5, {"", 0, 50, 1}}, {6, {"", 0, 60, 1}}};
        m_face.answers = {c.answer};

        const DownloadResult result = Run({4, 5, 6}, Ticked(1, {10, 11}));
        EXPECT_EQ(result.ending, c.ending);
        EXPECT_EQ(result.withErrors, c.withErrors);
        EXPECT_EQ(m_face.questions, 1);
        EXPECT_EQ(UserTable(1, 10), c.node10);
        EXPECT_EQ(UserTable(1, 11).size(), c.node11Written ? 3u : 0u);
        EXPECT_EQ(m_face.Last().text, c.lastMessage);
        // Only the success message is shown as a notice; the other endings are shown as errors.
        EXPECT_EQ(m_face.Last().error, c.lastMessage != "Download succeeded!");
        ExpectEveryBusLocked({1});
        EXPECT_EQ(m_face.ends, 1);
    }
}

TEST_F(ControllerDownloadTest, IgnoringAFailedClearingSkipsTheRestOfTheNode) {
    m_buses.UseSite({Bus(1, "B", {{1, 31}})});
    // Twenty refusals: ten before the first question, ten more bought by its Retry, and then the
    // second question is answered with Ignore.
    m_buses.ScriptReplies(1, 1, 0, 20, ScriptedReply::Refuse);
    m_face.answers = {FailureChoice::Retry, FailureChoice::Ignore};
    m_users.users = {{9, {"", 0, 90, 9}}};
    // User 3 is inactive: its clearing fails 20 times; user 9 is never reached.
    const DownloadResult result = Run({3, 9}, Ticked(1, {1}));
    EXPECT_EQ(m_face.questions, 2);
    EXPECT_TRUE(result.withErrors);
    EXPECT_TRUE(UserTable(1, 1).empty());
    // All 20 writes were refused, which is why the table stays empty.
    EXPECT_EQ(m_buses.Devices(1).at(1).writes, 20u);
}

TEST_F(ControllerDownloadTest, DeviceFailuresWithinTheTries) {
    struct Case {
        const char* name;
        int type;
        ScriptedReply reply;
        unsigned failures;
        int reconnects;
        int questions;
    };
    const std::vector<Case> cases = {
        // The error byte closes the link; the next try makes it again and goes on.
        {"error byte on a frame", 26, ScriptedReply::ErrorByte, 1, 1, 0},
        {"error bytes on a node command", 2, ScriptedReply::ErrorByte, 3, 3, 0},
        {"error byte on a packet", 21, ScriptedReply::ErrorByte, 1, 1, 0},
        // A reply shorter than the bytes it is checked by is a failure, ten of them a question.
        {"short node replies", 3, ScriptedReply::Short, 10, 0, 1},
        {"short frame replies", 30, ScriptedReply::Short, 10, 0, 1},
        {"bad packet CRCs", 21, ScriptedReply::Refuse, 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_buses.Reset();
        m_face = RecordingFace();
        m_face.answers = {FailureChoice::Retry};
        // A link of its own per case, so Reconnects counts only that case's reconnects.
        SimulatorBusLink link(m_buses);
        m_buses.UseSite({Bus(1, "B", {{1, c.type}})});
        // Type 21 nodes are written through the packet controller device, so that is where replies
        // are scripted and the result is read.
        const std::uint8_t device = c.type == 21 ? BusSimulator::kPacketController : 1;
        m_buses.ScriptReplies(1, device, 0, c.failures, c.reply);
        m_users.users = {{5, {"", 0, 0x0001000A, 1}}};
        // A card rule at node 1, channel 0 for group 0, so the reader gets a mode and the packet
        // controller a door.
        m_users.AddRule(0, 1, 1, 0, 0, 2);

        CControllerDownload download(link, m_users, m_face, m_texts);
        const DownloadResult result = download.Run({5}, Ticked(1, {1}));
        EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
        // Each error byte costs one reconnect and stays under ten failures, so no question is
        // asked. Short replies and refusals need no reconnect, but their ten failures raise one
        // question, answered with Retry.
        EXPECT_EQ(link.Reconnects(), c.reconnects);
        EXPECT_EQ(m_face.questions, c.questions);
        EXPECT_FALSE(UserTable(1, device).empty()) << "written in the end";
        ExpectEveryBusLocked({1});
    }
}

TEST_F(ControllerDownloadTest, AbortBeforeTheNextUserLocksTheBus) {
    m_buses.UseSite({Bus(1, "A", {{1, 16}}), Bus(2, "B", {{1, 16}})});
    // The first pump passes and user 1 is written. The second pump, before user 2, sees the abort.
    // Users 1 to 3 are unknown to m_users, so user 1's entry is a clearing.
    m_face.abortAtPump = 2;
    const DownloadResult result = Run({1, 2, 3}, Ticked(1, {1}));
    EXPECT_EQ(result.ending, DownloadResult::Ending::Ended);
    EXPECT_EQ(UserTable(1, 1).size(), 1u) << "the first user went in, the second did not";
    EXPECT_TRUE(m_face.Showed("Download aborted by user!", true));
    EXPECT_EQ(m_buses.BusState(1).locks, 1u);
    EXPECT_EQ(m_buses.BusState(2).unlocks, 0u) << "the next bus is not started";
    ExpectEveryBusLocked({1, 2});
    EXPECT_EQ(m_face.ends, 1);
    EXPECT_EQ(m_users.finished, 1);
}

TEST_F(ControllerDownloadTest, EveryWayOutLocksTheUnlockedBus) {
    struct Case {
        const char* name;
        std::function<void(ControllerDownloadTest&)> arrange;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a statement fails",
         [](ControllerDownloadTest& t) { t.m_users.failures[2] = UserLookup::QueryFailed; },
         "message_errorSQLQuery"},
        {"the link cannot be made for a user",
         [](ControllerDownloadTest& t) { t.m_users.failures[2] = UserLookup::ConnectFailed; },
         "message_errorConnect"},
        {"the operator aborts after failures",
         [](ControllerDownloadTest& t) {
             // Node 1's first reply passes and replies 1 to 10 are error bytes. After those ten
             // failures the queued Abort ends the download.
             t.m_buses.ScriptReplies(1, 1, 1, 10, ScriptedReply::ErrorByte);
             t.m_face.answers = {FailureChoice::Abort};
         },
         "Download error!"},
        // The lock itself fails once: the link is made again and the lock repeated.
        {"the lock fails once",
         [](ControllerDownloadTest& t) {
             // User 2's lookup ends the download with ResultFailed, and the lock that follows
             // fails once.
             t.m_users.failures[2] = UserLookup::ResultFailed;
             t.m_buses.FailBusCommands(1, BusCommand::Lock, 1);
         },
         "message_errorSQLGetResult"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_buses.Reset();
        m_face = RecordingFace();
        // Only the failures are cleared between cases; the other members of m_users carry over.
        m_users.failures.clear();
        m_buses.UseSite({Bus(1, "A", {{1, 26}})});
        c.arrange(*this);
        const DownloadResult result = Run({1, 2, 3}, Ticked(1, {1}));
        EXPECT_EQ(result.ending, DownloadResult::Ending::Ended);
        EXPECT_TRUE(m_face.Showed(c.message, true));
        ExpectEveryBusLocked({1});
        EXPECT_EQ(m_face.ends, 1);
    }
}

TEST_F(ControllerDownloadTest, BusCommandFailures) {
    // Unlocking the second bus fails: the download ends, the first bus was locked after its nodes.
    m_buses.UseSite({Bus(1, "A", {{1, 16}}), Bus(2, "B", {{1, 16}})});
    // Bus 2's first unlock command fails.
    m_buses.FailBusCommands(2, BusCommand::Unlock, 1);
    DownloadResult result = Run({1}, Ticked(1, {1}));
    EXPECT_EQ(result.ending, DownloadResult::Ending::Ended);
    EXPECT_EQ(m_face.Last().text, "Cannot unlock BUS!");
    EXPECT_EQ(m_buses.BusState(1).locks, 1u);
    EXPECT_EQ(m_buses.BusState(2).unlocks, 0u);
    ExpectEveryBusLocked({1, 2});

    // A failed clearing of the packet controller is shown, the node is still written, and the
    // download ends as completed with errors.
    m_buses.Reset();
    m_face = RecordingFace();
    m_buses.UseSite({Bus(3, "C", {{2, 21}})});
    // ClearAll fails once on bus 3.
    m_buses.FailBusCommands(3, BusCommand::ClearAll, 1);
    // m_users has no rules in this test, so user 1's card goes in once, without doors.
    m_users.users = {{1, {"", 0, 0x00010001, 0}}};
    result = Run({1}, Ticked(3, {2}));
    EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
    EXPECT_TRUE(result.withErrors);
    EXPECT_TRUE(m_face.Showed("Download error on [ClarAll]!", true));
    EXPECT_EQ(UserTable(3, BusSimulator::kPacketController).size(), 1u) << "card without doors";
    EXPECT_EQ(m_face.Last().text, "Download completed with errors!");
}

// The link breaks while a bus's information is read. That bus may have controllers: it is read again
// over a new link, and when it cannot be read at all the download does not claim success. The buses
// after it are read and written all the same.
TEST_F(ControllerDownloadTest, ABusWhoseInformationCannotBeReadIsNoAbsentBus) {
    const struct {
        const char* name;
        unsigned failedReads;
        bool secondBusWritten;
        const char* ending;
        bool error;
    } cases[] = {
        {"read again over a new link", 1, true, "Download succeeded!", false},
        {"not readable at all", 2, false, "Download completed with errors!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_buses.Reset();
        m_face = RecordingFace();
        m_buses.UseSite({Bus(1, "A", {{1, 16}}), Bus(2, "B", {{1, 16}}), Bus(3, "C", {{1, 16}})});
        // One failed read is recovered over a new link. With two failed reads, both tries at bus 2
        // fail.
        m_buses.FailBusCommands(2, BusCommand::Information, c.failedReads);
        m_users.users = {{1, {"Anna", 0, 0x00010001, 0}}};
        // Node 1 of each of buses 1, 2 and 3.
        std::vector<DownloadNode> ticked = Ticked(1, {1});
        for (const unsigned bus : {2u, 3u})
            ticked.push_back(Ticked(bus, {1}).front());
        const DownloadResult result = Run({1}, ticked);
        EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
        EXPECT_EQ(result.withErrors, c.error);
        EXPECT_EQ(m_face.Last().text, c.ending);
        EXPECT_EQ(m_face.Last().error, c.error);
        EXPECT_EQ(UserTable(1, 1).size(), 1u);
        EXPECT_EQ(UserTable(2, 1).size(), c.secondBusWritten ? 1u : 0u);
        // Bus 2 is unlocked only when its information could be read.
        EXPECT_EQ(m_buses.BusState(2).unlocks, c.secondBusWritten ? 1u : 0u);
        EXPECT_EQ(UserTable(3, 1).size(), 1u) << "the buses after it are still written";
        ExpectEveryBusLocked({1, 2, 3});
    }
}

TEST_F(ControllerDownloadTest, NothingTickedStillUnlocksAndLocksEveryBus) {
    // Bus 254 has no nodes at all and must still be unlocked and locked.
    m_buses.UseSite({Bus(0, "A", {{1, 16}}), Bus(7, "B", {{1, 2}}), Bus(254, "C", {})});
    const DownloadResult result = Run({1, 2}, {});
    EXPECT_EQ(result.ending, DownloadResult::Ending::Completed);
    for (const std::uint8_t bus : {0, 7, 254}) {
        EXPECT_EQ(m_buses.BusState(bus).unlocks, 1u) << int(bus);
        EXPECT_EQ(m_buses.BusState(bus).locks, 1u) << int(bus);
        EXPECT_TRUE(m_buses.Devices(bus).empty());
    }
    // With nothing ticked, the final message is the only one shown.
    ASSERT_EQ(m_face.messages.size(), 1u);
    EXPECT_EQ(m_face.Last().text, "Download succeeded!");
}

TEST_F(ControllerDownloadTest, SinglePacketControllerBus) {
    // On a kind-9 bus node 1 is the packet controller whatever its table says, other nodes are none.
    m_buses.UseSite({Bus(4, "Fürdő", {{1, 16}, {2, 26}}, 9, 777)});
    m_users.users = {{1, {"", 5, (1u << 16) | 1, 1234}}};
    // Group 5 has a card rule at bus 4, node 2, channel 0, so the second door bit is set.
    m_users.AddRule(5, 4, 2, 0, 0, 2);
    Run({1}, Ticked(4, {1, 2}));
    // The second form is 1 * 100000 + 1 = 100001.
    EXPECT_EQ(UserTable(4, BusSimulator::kPacketController),
              (Table{{(1u << 16) | 1, {0, (1u << 16) | 1, 1234, {0, 1, 0, 0}}},
                     {100001, {0, 100001, 1234, {0, 1, 0, 0}}}}));
    EXPECT_EQ(m_buses.Devices(4).count(1), 0u);
    EXPECT_EQ(m_buses.Devices(4).count(2), 0u);
}

TEST_F(ControllerDownloadTest, UnreachableServerTouchesNothing) {
    m_buses.UseSite({Bus(1, "A", {{1, 16}})});
    // The link cannot be made, so the download never begins: no Begin or End, and the bus is never
    // unlocked. The one message shown is the connect error, translated by m_texts.
    m_link.SetReachable(false);
    m_texts.Add("message_errorConnect", "Nem sikerült kapcsolódni a szerverhez!");
    const DownloadResult result = Run({1}, Ticked(1, {1}));
    EXPECT_EQ(result.ending, DownloadResult::Ending::NotStarted);
    EXPECT_EQ(m_face.begins, 0);
    EXPECT_EQ(m_face.ends, 0);
    ASSERT_EQ(m_face.messages.size(), 1u);
    EXPECT_EQ(m_face.Last().text, "Nem sikerült kapcsolódni a szerverhez!");
    EXPECT_TRUE(m_face.Last().error);
    EXPECT_EQ(m_buses.BusState(1).unlocks, 0u);
}

} // namespace
