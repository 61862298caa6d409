// Statements, rows, the file store and the bus commands against the stand-in server, on both roads:
// the fixture's stand-in answers the extended query command, a stand-in of the test's own is told
// not to, so that its link takes the legacy road.
#include "common/SqlText.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/CSqlRow.h"
#include "platform/core/Cp1250.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The two protocol roads each parameterized test runs on.
enum class Road { Legacy, Extended };

// Suffix for the instantiated test names, e.g. BothRoads/DevServerQueries.ReadsManyRows/Legacy.
std::string RoadName(const ::testing::TestParamInfo<Road>& road) {
    return road.param == Road::Extended ? "Extended" : "Legacy";
}

// Lets gtest print the parameter in words in failure messages.
void PrintTo(Road road, std::ostream* out) {
    *out << (road == Road::Extended ? "extended road" : "legacy road");
}

class DevServerQueries : public ::testing::TestWithParam<Road> {
protected:
    // The extended road uses the fixture's server; the legacy road starts a server of the test's
    // own with the extended protocol switched off and aims the link at its port.
    void SetUp() override {
        std::uint16_t port = m_info.port;
        if (!Extended()) {
            DevServerProcess::Options options;
            options.extendedProtocol = false;
            m_legacyServer = std::make_unique<DevServerProcess>(m_info, options);
            m_legacyServer->Start();
            port = m_legacyServer->Port();
        }
        AimAtStandIn(m_connection, m_info, port);
        m_connection.SetWaits(TestWaits());
        ASSERT_TRUE(m_connection.Connect());
        // Confirms the link really took the road the parameter names.
        ASSERT_EQ(m_connection.IsExtendedProtocol(), Extended());
    }

    bool Extended() const { return GetParam() == Road::Extended; }

    // Every row of a read on the slot, or nothing when a step fails.
    std::vector<std::vector<std::string>> Read(const std::string& statement, int slot = 0) {
        // The leading Connect logs in again if an earlier step ended the link, which the
        // legacy-road tests rely on. An empty vector means either a failed step or a result
        // without rows.
        std::vector<std::vector<std::string>> rows;
        if (!m_connection.Connect() || !m_connection.SqlConnect(slot) ||
            !m_connection.SqlQuery(slot, statement) || !m_connection.SqlGetResult(slot))
            return rows;
        CSqlRow row;
        while (m_connection.SqlFetchRow(slot, row)) {
            // Each fetched row becomes one vector of all its fields, in column order.
            auto& fields = rows.emplace_back();
            for (int i = 0; i < row.FieldCount(); ++i)
                fields.emplace_back(row.GetField(i));
        }
        m_connection.SqlClose(slot);
        return rows;
    }

    // For statements without a result set: true when connect, slot open and send all succeed.
    // SqlClose runs whatever the outcome, so slot 0 is free for the next step.
    bool Write(const std::string& statement) {
        const bool written =
            m_connection.Connect() && m_connection.SqlConnect(0) && m_connection.SqlQuery(0, statement);
        m_connection.SqlClose(0);
        return written;
    }

    // Read from the environment at construction, before SetUp uses it.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    // Set only on the legacy road; declared before m_connection, so the connection is destroyed
    // before its server.
    std::unique_ptr<DevServerProcess> m_legacyServer;
    CServerConnection m_connection;
};

TEST_P(DevServerQueries, ReadsManyRows) {
    // Each row has a number, a text with a non-ASCII letter and an empty field; the empty third
    // column must come back as an empty string, not be dropped.
    const auto rows = Read("SELECT seq, CONCAT('sor ', seq, ' ő'), '' FROM seq_1_to_5000");
    ASSERT_EQ(rows.size(), 5000u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        ASSERT_EQ(rows[i], (std::vector<std::string>{number, "sor " + number + " ő", ""})) << i;
    }
    EXPECT_EQ(m_connection.GetStatus(), kStatusConnected);
}

// An empty result is a result; a statement without a result set is none. On the legacy road the
// server's refusal of SqlGetResult ends the link, on the extended road the link stays.
TEST_P(DevServerQueries, EmptyResultsAndStatementsWithoutOne) {
    ASSERT_TRUE(m_connection.SqlConnect(0));
    ASSERT_TRUE(m_connection.SqlQuery(0, "SELECT seq FROM seq_1_to_10 WHERE seq > 100"));
    ASSERT_TRUE(m_connection.SqlGetResult(0));
    CSqlRow row;
    EXPECT_FALSE(m_connection.SqlFetchRow(0, row));
    EXPECT_TRUE(m_connection.SqlClose(0));

    ASSERT_TRUE(m_connection.SqlConnect(0));
    ASSERT_TRUE(m_connection.SqlQuery(0, "DO 1"));
    // DO sends fine but yields no result set, so SqlGetResult fails.
    EXPECT_FALSE(m_connection.SqlGetResult(0));
    EXPECT_EQ(m_connection.IsOpen(), Extended());
    EXPECT_EQ(m_connection.GetStatus(), Extended() ? kStatusConnected : kStatusDisconnected);
    m_connection.SqlClose(0);
    // On the legacy road Read's own Connect logs in again.
    EXPECT_EQ(Read("SELECT 'next'"), (std::vector<std::vector<std::string>>{{"next"}}));
}

TEST_P(DevServerQueries, FailedStatements) {
    ASSERT_TRUE(m_connection.SqlConnect(0));
    EXPECT_FALSE(m_connection.SqlQuery(0, "SELECT * FROM `no_such_table_here`"));
    if (Extended()) {
        EXPECT_EQ(m_connection.Slot(0).ErrorLevel(), 1146);
        EXPECT_EQ(m_connection.GetStatus(), kStatusConnected);
        EXPECT_TRUE(m_connection.IsOpen());
    } else {
        EXPECT_EQ(m_connection.GetStatus(), kStatusDisconnected);
        EXPECT_FALSE(m_connection.IsOpen());
    }
    m_connection.SqlClose(0);
    // Either way the next sequence finds a working link.
    EXPECT_EQ(Read("SELECT 'after'"), (std::vector<std::vector<std::string>>{{"after"}}));
}

TEST_P(DevServerQueries, NestedReadsOnASecondSlot) {
    ASSERT_TRUE(m_connection.SqlConnect(0));
    ASSERT_TRUE(m_connection.SqlQuery(0, "SELECT seq FROM seq_1_to_30"));
    ASSERT_TRUE(m_connection.SqlGetResult(0));
    // A row source on slot 2 with kClosed as its after-select mode, so slot 0's result stays open
    // while the inner statements run.
    CServerRowSource nested(m_connection, 2, CServerRowSource::SlotAfterSelect::kClosed);
    CSqlRow row;
    int expected = 1;
    for (; m_connection.SqlFetchRow(0, row); ++expected) {
        ASSERT_STREQ(row.GetField(0), std::to_string(expected).c_str());
        std::vector<std::vector<std::string>> square;
        ASSERT_TRUE(nested.Select(
            "SELECT seq * seq FROM seq_1_to_30 WHERE seq = " + std::string(row.GetField(0)), square));
        ASSERT_EQ(square, (std::vector<std::vector<std::string>>{{std::to_string(expected * expected)}}));
    }
    // Thirty rows raise expected from 1 to 31.
    EXPECT_EQ(expected, 31);
    m_connection.SqlClose(0);
}

// Texts travel as UTF-8 here and as Windows-1250 on the wire and in the database.
TEST_P(DevServerQueries, HungarianTextsRoundTrip) {
    const std::string text = "Árvíztűrő tükörfúrógép – „ŐőŰű” €";
    EXPECT_EQ(Read("SELECT '" + EscapeSqlString(text) + "'"),
              (std::vector<std::vector<std::string>>{{text}}));

    DevServerDatabase database(m_info);
    const std::string table = DevServerDatabase::UniqueName("hu_");
    // A fresh table with a cp1250 column, dropped at the end of the test.
    database.Execute("CREATE TABLE `" + table + "` (`id` INT, `name` VARCHAR(100)) DEFAULT CHARSET=cp1250");
    EXPECT_TRUE(Write("INSERT INTO `" + table + "` VALUES (1, '" + EscapeSqlString(text) + "')"));
    EXPECT_EQ(Read("SELECT `name` FROM `" + table + "`"), (std::vector<std::vector<std::string>>{{text}}));
    // Builds the uppercase hex of the Windows-1250 bytes, high nibble first (a byte 0xC1 gives
    // "C1"), to match HEX() and show the stored bytes are the Windows-1250 form rather than UTF-8.
    std::string hex;
    for (unsigned char byte : plat::Utf8ToCp1250(text)) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    EXPECT_EQ(database.QueryValue("SELECT HEX(`name`) FROM `" + table + "`"), hex);
    database.Execute("DROP TABLE `" + table + "`");
}

// The legacy road takes a statement of up to 4095 bytes as sent (here most characters are two bytes
// in UTF-8 and one on the wire); the extended road has no limit of its own.
TEST_P(DevServerQueries, StatementLengthLimit) {
    // Builds "SELECT '" (8 bytes), bytes - 9 letters ő and a closing quote, so the Windows-1250
    // form is exactly bytes long: 4095 gives 4086 letters plus 9 framing bytes. bytes must be at
    // least 9.
    const auto statementOfLength = [](std::size_t bytes) {
        std::string padding;
        for (std::size_t i = 0; i < bytes - 9; ++i)
            padding += "ő";
        return "SELECT '" + padding + "'";
    };
    const std::string atLimit = statementOfLength(4095);
    ASSERT_EQ(plat::Utf8ToCp1250(atLimit).size(), 4095u);
    const auto rows = Read(atLimit);
    ASSERT_EQ(rows.size(), 1u);
    // The value is the padding alone, 4086 bytes on the wire.
    EXPECT_EQ(plat::Utf8ToCp1250(rows[0][0]).size(), 4095u - 9);

    ASSERT_TRUE(m_connection.SqlConnect(0));
    // One byte over the limit already fails on the legacy road, and the refusal leaves the link
    // connected.
    EXPECT_EQ(m_connection.SqlQuery(0, statementOfLength(4096)), Extended());
    EXPECT_EQ(m_connection.SqlQuery(0, statementOfLength(20000)), Extended());
    EXPECT_EQ(m_connection.GetStatus(), kStatusConnected);
    EXPECT_TRUE(m_connection.IsOpen());
    m_connection.SqlClose(0);
}

INSTANTIATE_TEST_SUITE_P(BothRoads, DevServerQueries, ::testing::Values(Road::Legacy, Road::Extended),
                         RoadName);

TEST(DevServerFileStore, UploadDownloadDelete) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    CServerConnection connection;
    connection.SetParameters(info.host, info.port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
    connection.SetWaits(TestWaits());
    ASSERT_TRUE(connection.Connect());

    TemporaryDirectory folder;
    // 70000 bytes of i * 7 cut to a char: the pattern starts with a zero byte and runs through all
    // 256 byte values, so a text-only or NUL-terminated path would break it.
    std::string photo(70000, '\0');
    for (std::size_t i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>(i * 7);
    WriteTextFile(folder.FilePath("photo.jpg"), photo);
    const std::string remote = ".\\" + DevServerDatabase::UniqueName("photo") + ".jpg";

    EXPECT_TRUE(connection.UploadServerFile(folder.FilePath("photo.jpg"), remote));
    std::vector<std::uint8_t> data;
    // Starts true so the test sees the download reset it.
    bool incomplete = true;
    ASSERT_TRUE(connection.DownloadServerFile(remote, data, &incomplete));
    EXPECT_FALSE(incomplete);
    EXPECT_TRUE(std::string(data.begin(), data.end()) == photo);
    EXPECT_TRUE(connection.DeleteServerFile(remote));
    // After the delete a download fails without marking the data incomplete, and a second delete
    // fails too.
    EXPECT_FALSE(connection.DownloadServerFile(remote, data, &incomplete));
    EXPECT_FALSE(incomplete);
    EXPECT_FALSE(connection.DeleteServerFile(remote));
    // A path that leaves the store is refused, and the link stays.
    EXPECT_FALSE(connection.DownloadServerFile("..\\..\\..\\etc\\passwd", data, &incomplete));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.GetStatus(), kStatusConnected);
}

TEST(DevServerBuses, AbsentBusesAndAcknowledgedCommands) {
    const DevServerInfo info = DevServerInfo::FromEnvironment();
    CServerConnection connection;
    connection.SetParameters(info.host, info.port, info.login, info.password, false, "", 0, "", "");
    connection.SetTrustedCaFile(info.ca);
    connection.SetWaits(TestWaits());
    ASSERT_TRUE(connection.Connect());
    std::array<std::uint8_t, CServerConnection::kBusInfoSize> record{};
    // 0xAA in every byte, so the check below shows the read wrote the record.
    record.fill(0xAA);
    ASSERT_TRUE(connection.ReadBusInfo(250, record));
    EXPECT_EQ(record[772], 0); // not in use
    // Unlock and lock of this bus are both acknowledged, and the link stays connected.
    EXPECT_TRUE(connection.UnlockBus(250));
    EXPECT_TRUE(connection.LockBus(250));
    EXPECT_EQ(connection.GetStatus(), kStatusConnected);
}

} // namespace
