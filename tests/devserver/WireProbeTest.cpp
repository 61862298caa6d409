// Random and truncated frames before and after the login, as a careless or hostile client sends
// them: nobody gets in without a password, and the operators are served afterwards.

#include "tests/devserver/StandInTest.h"

#include <random>

namespace {

using DevServerWireProbeTest = StandInTest;

std::string RandomBytes(std::mt19937& random, std::size_t count) {
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string U32(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// A request of the client's command table (or an unknown command) with random arguments, cut short
// at a random point half of the time. Statements are harmless selects.
std::string RandomRequest(std::mt19937& random) {
    static const std::uint8_t commands[] = {4,  7,  8,  9,  10, 13, 14, 15, 16, 17, 18, 19, 21,
                                            22, 24, 26, 27, 28, 29, 30, 31, 0,  3,  99, 255};
    const std::uint8_t command = commands[random() % std::size(commands)];
    std::string request(1, static_cast<char>(command));
    const std::string nul(1, '\0');
    switch (command) {
    case 15:
    case 24:
        request += static_cast<char>(random() % 6);
        request += "SELECT " + std::to_string(random() % 1000) + nul;
        break;
    case 18: {
        const std::string bytes = RandomBytes(random, random() % 2000);
        // Now and then a declared size that does not match what follows.
        const std::uint32_t declared = random() % 4 == 0 ? static_cast<std::uint32_t>(random())
                                                         : static_cast<std::uint32_t>(bytes.size());
        request += ".\\probe" + std::to_string(random() % 20) + ".bin" + nul + U32(declared) + bytes;
        break;
    }
    default:
        request += RandomBytes(random, random() % 300);
        break;
    }
    if (random() % 2 == 0)
        request.resize(1 + random() % request.size());
    return request;
}

TEST_F(DevServerWireProbeTest, RandomAndTruncatedFramesLeaveTheServerServing) {
    ServerOptions options = DefaultOptions();
    options.handshakeTimeoutMs = 1000;
    options.loginTimeoutMs = 2000;
    StartServer(options);
    std::mt19937 random(20240519);
    for (int round = 0; round < 90; ++round) {
        SCOPED_TRACE(round);
        switch (round % 3) {
        case 0: { // bytes where the TLS handshake should begin
            WireClient client;
            ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
            client.Send(RandomBytes(random, 1 + random() % 400));
            break;
        }
        case 1: { // bytes where the login frame should be
            WireClient client;
            ASSERT_TRUE(client.Connect("127.0.0.1", m_server->Port()));
            ASSERT_TRUE(client.StartTls(m_info.ca, "127.0.0.1"));
            client.Send(RandomBytes(random, 1 + random() % 400));
            const std::string reply = client.ReceiveOnce(256, 100);
            EXPECT_TRUE(reply.empty() || reply.front() != '+') << "let in with random bytes";
            break;
        }
        default: { // requests after a login, whole or cut short, then the link just ends
            auto client = LoggedInClient();
            for (std::uint32_t request = random() % 4; request > 0; --request)
                client->Send(RandomRequest(random));
            if (random() % 2 == 0)
                client->Abandon();
            break;
        }
        }
    }

    // A normal login and a statement on both roads.
    auto client = LoggedInClient();
    EXPECT_EQ(client->SlotCommand(13, 0), 0);
    EXPECT_EQ(client->Query(0, "SELECT 42"), 0);
    EXPECT_EQ(client->SlotCommand(16, 0), 0);
    EXPECT_EQ(client->FetchRowBytes(0), std::string("\x01\0\0\0\x03\0\0\0"
                                                    "42\0",
                                                    11));
    const std::string name = client->QueryExtended(1, "SELECT 43");
    const auto archive = client->Download(".\\" + name);
    ASSERT_TRUE(archive.has_value()) << name;
    EXPECT_EQ(ReadZipEntries(*archive)->at("result_rows"), std::string("43\0", 3));
    EXPECT_EQ(client->Command(26), 0);
}

} // namespace
