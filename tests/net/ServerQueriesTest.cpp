/*
 * Drives CServerConnection, CQuerySequence and CServerRowSource against ScriptedPeer servers. The
 * tests check both what the client returns and the bytes the peer received. LinkedPeer runs the
 * greeting, login and session set-up on the legacy or extended road, connects the client, and then
 * hands the link to each test's script. Received() strips the set-up bytes, so expected
 * transcripts begin at the test's first command. Each script must read and answer in the client's
 * sending order, because every reply is consumed by the command that caused it.
 */
#include "common/SqlText.h"
#include "net/CQuerySequence.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/CSqlRow.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/net/TestCertificates.h"
#include "tests/support/TemporaryDirectory.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// A peer that sets up a link (legacy or extended road), then runs the test's script; and a client
// connected to it. Received() gives what the peer read after the set-up.
class LinkedPeer {
public:
    // The handler runs set-up, records how many bytes had arrived by then, and only then runs the
    // test's script. m_serve and m_setUpLength are declared before m_peer, so both are built
    // before the peer can call the handler.
    LinkedPeer(bool extended, std::function<void(PeerLink&)> serve, int ioMs = 5000)
        : m_serve(std::move(serve)), m_peer([this, extended](PeerLink& link, int) {
              extended ? ServeExtendedLink(link) : ServeLegacyLink(link);
              m_setUpLength = link.Received().size();
              m_serve(link);
          }) {
        m_connection.SetParameters("127.0.0.1", m_peer.Port(), "operator", "secret", false, "", 0, "", "");
        m_connection.SetWaits(TestWaits(ioMs));
        // Connect runs the greeting, login and session steps against the set-up half of the
        // script; its result is kept for Connected().
        m_connected = m_connection.Connect();
    }

    CServerConnection& Connection() { return m_connection; }
    bool Connected() const { return m_connected; }
    // Disconnects first so the script sees the link end and Finish() can collect the transcript.
    // The set-up bytes are then cut off, and a peer with no transcript yields an empty string.
    std::string Received() {
        m_connection.Disconnect();
        const auto transcripts = m_peer.Finish();
        return transcripts.empty() ? std::string() : transcripts[0].substr(m_setUpLength);
    }

private:
    std::function<void(PeerLink&)> m_serve;
    // Atomic because it is written inside the peer's handler and read by Received().
    std::atomic<std::size_t> m_setUpLength{0};
    ScriptedPeer m_peer;
    CServerConnection m_connection;
    bool m_connected = false;
};

// Copies the row's fields in order, so a whole row compares as one vector.
std::vector<std::string> Fields(const CSqlRow& row) {
    std::vector<std::string> fields;
    for (int i = 0; i < row.FieldCount(); ++i)
        fields.emplace_back(row.GetField(i));
    return fields;
}

// The legacy read cycle, byte for byte: statements go out in Windows-1250 and fields come back as
// UTF-8; an answer shorter than a row header ends the rows.
TEST(LegacyRoad, ReadCycle) {
    // In order: the ping, open slot 2 (13), the statement (15), the result request (16), one row
    // (17), the end of rows (17, answered with one byte) and the close (14).
    LinkedPeer peer(false, [](PeerLink& link) {
        link.Read(1); // the ping of Connect
        link.Send(Bytes({0}));
        link.Read(2);
        link.Send(Bytes({0}));
        ReadTextCommand(link, true);
        link.Send(Bytes({0}));
        link.Read(2);
        link.Send(Bytes({0}));
        link.Read(2);
        // Row header: three fields in ten bytes, namely "7", an empty field and the name. The
        // literal is split after \xE1 because the hex escape would otherwise swallow the following
        // c as another hex digit.
        link.Send(Le32(3) + Le32(10) +
                  "7\0\0Kov\xE1"
                  "cs\0"s);
        link.Read(2);
        // One byte is shorter than a row header, so the rows end while the link stays up.
        link.Send(Bytes({1}));
        link.Read(2);
        link.Send(Bytes({0}));
    });
    ASSERT_TRUE(peer.Connected());
    CServerConnection& connection = peer.Connection();
    EXPECT_FALSE(connection.IsExtendedProtocol());
    {
        CQuerySequence sequence(connection, 2);
        ASSERT_TRUE(sequence.Open());
        ASSERT_TRUE(sequence.Read("SELECT id, note, name FROM users WHERE name='tűrő'"));
        // The legacy road leaves the extended row count at 0.
        EXPECT_EQ(connection.GetLastExtendedRowCount(), 0);
        CSqlRow row;
        ASSERT_TRUE(sequence.FetchRow(row));
        EXPECT_EQ(Fields(row), (std::vector<std::string>{"7", "", "Kovács"}));
        EXPECT_FALSE(sequence.FetchRow(row));
    }
    // The short answer that ended the rows did not drop the connection.
    EXPECT_EQ(connection.GetStatus(), kStatusConnected);
    EXPECT_EQ(peer.Received(), Bytes({26}) + Bytes({13, 2}) + Bytes({15, 2}) +
                                   "SELECT id, note, name FROM users WHERE name='t\xFBr\xF5'\0"s +
                                   Bytes({16, 2}) + Bytes({17, 2}) + Bytes({17, 2}) + Bytes({14, 2}));
}

// The row source reads a whole statement per Select; whether the slot is closed after it is the
// caller's choice (the login pass keeps slot 0 open for its own later statements).
TEST(LegacyRoad, RowSourceClosesTheSlotOnlyWhenAsked) {
    LinkedPeer peer(false, [](PeerLink& link) {
        // The same exchange runs twice; only the second one, for the kClosed source, ends with a
        // close command.
        for (const bool closes : {false, true}) {
            link.Read(1); // the ping of Connect
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Bytes({0}));
            ReadTextCommand(link, true);
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Le32(2) + Le32(5) + "7\0ab\0"s);
            link.Read(2);
            link.Send(Bytes({1}));
            if (closes) {
                link.Read(2);
                link.Send(Bytes({0}));
            }
        }
    });
    ASSERT_TRUE(peer.Connected());
    const std::vector<std::vector<std::string>> expected{{"7", "ab"}};
    std::vector<std::vector<std::string>> rows;
    CServerRowSource leftOpen(peer.Connection(), 1, CServerRowSource::SlotAfterSelect::kLeftOpen);
    ASSERT_TRUE(leftOpen.Select("SELECT 1", rows));
    EXPECT_EQ(rows, expected);
    CServerRowSource closed(peer.Connection(), 1, CServerRowSource::SlotAfterSelect::kClosed);
    // rows still held the first result, so finding exactly one row here shows Select replaces its
    // contents rather than appending.
    ASSERT_TRUE(closed.Select("SELECT 2", rows));
    EXPECT_EQ(rows, expected);
    // Ping, open, statement, result, one row and the end of the rows.
    const auto wholeRead = [](const std::string& statement) {
        return Bytes({26}) + Bytes({13, 1}) + Bytes({15, 1}) + statement + '\0' + Bytes({16, 1}) +
               Bytes({17, 1}) + Bytes({17, 1});
    };
    // The one close (14, 1) at the end comes from the kClosed source; the kLeftOpen source sent
    // none.
    EXPECT_EQ(peer.Received(), wholeRead("SELECT 1") + wholeRead("SELECT 2") + Bytes({14, 1}));
}

// Rows that stop before the result's end are a failed read, not a short result: the caller must not
// take a language table or door rules from what happened to arrive.
TEST(RowSource, ACutResultIsAFailureOnBothRoads) {
    struct Case {
        const char* what;
        bool extended;
        std::function<void(PeerLink&)> serve;
    };
    // Serves a legacy read whose first row is one field in two bytes ("7"), reads the next row
    // request, then lets the case decide how the read breaks.
    const auto legacyRowThen = [](std::function<void(PeerLink&)> after) {
        return [after](PeerLink& link) {
            link.Read(1); // the ping of Connect
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Bytes({0}));
            ReadTextCommand(link, true);
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Bytes({0}));
            link.Read(2);
            link.Send(Le32(1) + Le32(2) + "7\0"s);
            link.Read(2);
            after(link);
        };
    };
    // Three rows announced, two in the archive.
    const std::string shortArchive = MakeZip({{"error_level", "0"},
                                              {"num_result_rows", "3"},
                                              {"num_fields", "1"},
                                              {"field_names", "id\0"s},
                                              {"result_rows", "7\0"
                                                              "8\0"s}});
    // Each case delivers the row "7" and then breaks it: a closed link, a header of three fields
    // in two bytes, or an archive announcing 3 rows while result_rows holds two values.
    const Case cases[] = {
        {"legacy link broken after a row", false, legacyRowThen([](PeerLink& link) { link.Close(); })},
        {"legacy row that does not hold its fields", false, legacyRowThen([](PeerLink& link) {
             link.Send(Le32(3) + Le32(2) + "8\0"s);
             ServePings(link);
         })},
        {"extended archive with fewer rows than announced", true,
         [&](PeerLink& link) {
             link.Read(1); // the ping of Connect
             link.Send(Bytes({0}));
             ServeExtendedResult(link, "xres_4.zip", shortArchive);
             ServePings(link);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkedPeer peer(c.extended, c.serve);
        ASSERT_TRUE(peer.Connected());
        CServerRowSource rows(peer.Connection(), 0, CServerRowSource::SlotAfterSelect::kLeftOpen);
        std::vector<std::vector<std::string>> read;
        // Select fails in all three cases, yet the row that arrived before the break must still be
        // in read.
        EXPECT_FALSE(rows.Select("SELECT id FROM doorgrouprules", read));
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.front(), std::vector<std::string>{"7"}) << "what arrived is still handed back";
    }
}

// The limit counts the encoded statement: 4095 bytes and the NUL go out, 4096 are refused unsent.
TEST(LegacyRoad, StatementLimitsAndRefusalsSendNothing) {
    std::string atLimit;
    // Each character here is two bytes in UTF-8 but one on the wire (0xF5 in the transcript), so
    // 4095 of them hit the limit exactly; the added "x" makes 4096.
    for (int i = 0; i < 4095; ++i)
        atLimit += "ő"; // two bytes in UTF-8, one on the wire
    // Only the accepted statement and SqlConnect(4) are answered, so any byte sent by a refused
    // call would show up in the transcript.
    LinkedPeer peer(false, [](PeerLink& link) {
        ReadTextCommand(link, true);
        link.Send(Bytes({0}));
        link.Read(2);
        link.Send(Bytes({0}));
    });
    CServerConnection& connection = peer.Connection();
    EXPECT_TRUE(connection.SqlQuery(0, atLimit));
    EXPECT_FALSE(connection.SqlQuery(0, atLimit + "x"));
    // Slots 4 and -1 are refused before anything is sent.
    EXPECT_FALSE(connection.SqlQuery(4, "SELECT 1"));
    EXPECT_FALSE(connection.SqlQuery(-1, "SELECT 1"));
    // A NUL inside the statement is refused, since a NUL is what ends a statement on the wire.
    EXPECT_FALSE(connection.SqlQuery(0, "SELECT 1\0; DELETE FROM users"s));
    EXPECT_FALSE(connection.SqlGetResult(4));
    CSqlRow row;
    EXPECT_FALSE(connection.SqlFetchRow(4, row));
    // SqlConnect and SqlClose forward any slot byte.
    EXPECT_TRUE(connection.SqlConnect(4));
    EXPECT_EQ(connection.GetStatus(), kStatusConnected);
    // The transcript holds 15 on slot 0, then 4095 bytes of 0xF5 and the NUL, then 13 with slot
    // byte 4.
    EXPECT_EQ(peer.Received(), Bytes({15, 0}) + std::string(4095, '\xF5') + '\0' + Bytes({13, 4}));
}

// Overlong forms of a quote, a backslash, a double quote, a dollar sign and a NUL pass through the
// escaping untouched (it sees no such character) and must not become one on the wire: the value stays
// inside its quotes and the statement ends at its own NUL.
TEST(LegacyRoad, OverlongFormsCannotCloseAQuoteOrEndTheStatement) {
    const std::string value = "x\xC0\xA7 OR 1=1 -- \xC1\x9C\xC0\xA2\xE0\x80\xA4\xC0\x80;DROP"s;
    const std::string statement = "SELECT 1 FROM users WHERE name='" + EscapeSqlString(value) + "'";
    LinkedPeer peer(false, [](PeerLink& link) {
        ReadTextCommand(link, true);
        link.Send(Bytes({0}));
    });
    ASSERT_TRUE(peer.Connection().SqlQuery(0, statement));
    // Each overlong sequence becomes a single '?', the three-byte form as well as the two-byte
    // ones. The five sequences give one '?' after x and four before ;DROP.
    EXPECT_EQ(peer.Received(), Bytes({15, 0}) + "SELECT 1 FROM users WHERE name='x? OR 1=1 -- ????;DROP'\0"s);
}

TEST(LegacyRoad, FailuresAndMalformedRows) {
    // linkKept means the socket stays open and the status connected. Otherwise the socket closes
    // and the status turns disconnected.
    struct Case {
        const char* what;
        std::function<void(PeerLink&)> serve;
        std::function<bool(CServerConnection&)> call;
        bool linkKept;
    };
    CSqlRow row;
    const auto fetch = [&](CServerConnection& connection) { return connection.SqlFetchRow(0, row); };
    const Case cases[] = {
        {"statement refused",
         [](PeerLink& link) {
             // Byte 1 refuses the statement, and the client then drops the link.
             ReadTextCommand(link, true);
             link.Send(Bytes({1}));
         },
         [](CServerConnection& connection) { return connection.SqlQuery(0, "SELEKT"); }, false},
        {"no result set",
         [](PeerLink& link) {
             link.Read(2);
             link.Send(Bytes({1}));
         },
         [](CServerConnection& connection) { return connection.SqlGetResult(0); }, false},
        {"close refused",
         [](PeerLink& link) {
             link.Read(2);
             link.Send(Bytes({1}));
         },
         [](CServerConnection& connection) { return connection.SqlClose(0); }, false},
        {"fields do not match their count",
         [](PeerLink& link) {
             link.Read(2);
             // Three fields are announced, but the four bytes hold only two NUL-ended ones: the
             // row fails while the link stays up.
             link.Send(Le32(3) + Le32(4) + "a\0b\0"s);
         },
         fetch, true},
        {"more fields than bytes",
         [](PeerLink& link) {
             link.Read(2);
             // Nine fields cannot fit in four bytes.
             link.Send(Le32(9) + Le32(4) + "a\0b\0"s);
         },
         fetch, true},
        {"header cut short ends the rows",
         [](PeerLink& link) {
             link.Read(2);
             // Three bytes are shorter than the two numbers of a row header, so this reads as the
             // end of the rows rather than a broken link.
             link.Send(Bytes({3, 0, 0}));
         },
         fetch, true},
        {"truncated row",
         [](PeerLink& link) {
             link.Read(2);
             // Ten bytes are announced and four sent before the peer closes, so the fetch fails on
             // a lost link.
             link.Send(Le32(2) + Le32(10) + "abcd"s);
             link.Close();
         },
         fetch, false},
        {"row larger than any row can be",
         [](PeerLink& link) {
             link.Read(2);
             // The peer holds the link open until the client closes it, so the failure has to come
             // from the announced size alone, not from the end of the stream.
             link.Send(Le32(1) + Le32(0x7FFFFFFF) + "a\0"s);
             link.WaitForClose();
         },
         fetch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ServePings follows each script so that a kept link answers the ping sent by the Connect
        // below.
        LinkedPeer peer(false, [&](PeerLink& link) {
            c.serve(link);
            ServePings(link);
        });
        CServerConnection& connection = peer.Connection();
        EXPECT_FALSE(c.call(connection));
        EXPECT_EQ(connection.IsOpen(), c.linkKept);
        EXPECT_EQ(connection.GetStatus(), c.linkKept ? kStatusConnected : kStatusDisconnected);
        // Whatever happened, the next Connect finds a usable link.
        EXPECT_TRUE(!c.linkKept || connection.Connect());
    }
}

// On the extended road a result arrives as one archive; a nested read on another slot leaves the
// first result where it was. No slot commands (13, 14, 16, 17) go out at all.
TEST(ExtendedRoad, ReadsWithANestedReadOnASecondSlot) {
    // Names and values are stored here in a single-byte encoding, and the checks below expect them
    // back as UTF-8.
    const std::string outer = MakeResultArchive(
        {"id", "n\xE9v"}, {{"1", "\xC1rv\xEDzt\xFBr\xF5"}, {"2", "t\xFCk\xF6rf\xFAr\xF3g\xE9p"}, {"3", ""}});
    const std::string inner = MakeResultArchive({"count(*)"}, {{"42"}});
    LinkedPeer peer(true, [&](PeerLink& link) {
        // Each query is answered with its own archive name, which the client must then download.
        ServeExtendedResult(link, "xres_1_0_2.zip", outer);
        ServeExtendedResult(link, "xres_1_2_3.zip", inner);
    });
    CServerConnection& connection = peer.Connection();
    ASSERT_TRUE(connection.IsExtendedProtocol());
    CSqlRow row;
    CSqlRow nested;
    // On this road SqlConnect sends nothing; the transcript has no 13.
    ASSERT_TRUE(connection.SqlConnect(0));
    ASSERT_TRUE(connection.SqlQuery(0, "SELECT id, név FROM users"));
    // The row count is known straight after SqlQuery, since the whole archive has already been
    // downloaded by then.
    EXPECT_EQ(connection.GetLastExtendedRowCount(), 3);
    ASSERT_TRUE(connection.SqlGetResult(0));
    EXPECT_EQ(connection.Slot(0).FieldNames(), (std::vector<std::string>{"id", "név"}));
    ASSERT_TRUE(connection.SqlFetchRow(0, row));
    EXPECT_EQ(Fields(row), (std::vector<std::string>{"1", "Árvíztűrő"}));

    // Slot 2 runs a whole query while slot 0 still holds two unread rows.
    ASSERT_TRUE(connection.SqlConnect(2));
    ASSERT_TRUE(connection.SqlQuery(2, "SELECT count(*) FROM doors"));
    ASSERT_TRUE(connection.SqlFetchRow(2, nested));
    EXPECT_EQ(Fields(nested), (std::vector<std::string>{"42"}));
    EXPECT_FALSE(connection.SqlFetchRow(2, nested));
    EXPECT_TRUE(connection.SqlClose(2));

    // Slot 0 resumes at its second row, untouched by slot 2.
    ASSERT_TRUE(connection.SqlFetchRow(0, row));
    EXPECT_EQ(Fields(row), (std::vector<std::string>{"2", "tükörfúrógép"}));
    ASSERT_TRUE(connection.SqlFetchRow(0, row));
    EXPECT_EQ(Fields(row), (std::vector<std::string>{"3", ""}));
    EXPECT_FALSE(connection.SqlFetchRow(0, row));
    EXPECT_TRUE(connection.SqlClose(0));
    // Only 24 (statement with slot) and 19 (download) go out, and the statement is sent with
    // n\xE9v in the single-byte encoding.
    EXPECT_EQ(peer.Received(), Bytes({24, 0}) + "SELECT id, n\xE9v FROM users\0"s + Bytes({19}) +
                                   ".\\xres_1_0_2.zip\0"s + Bytes({24, 2}) + "SELECT count(*) FROM doors\0"s +
                                   Bytes({19}) + ".\\xres_1_2_3.zip\0"s);
}

TEST(ExtendedRoad, PollsUntilTheResultIsThere) {
    const std::string archive = MakeResultArchive({"now()"}, {{"2024-05-01 12:00:00"}});
    LinkedPeer peer(true, [&](PeerLink& link) {
        ReadTextCommand(link, true);
        link.Send("xres_9.zip\0"s);
        // The first three downloads get a zero length, which the client treats as not ready and
        // asks again; the fourth brings the archive.
        for (int attempt = 0; attempt < 3; ++attempt) {
            ReadTextCommand(link, false);
            link.Send(Le32(0));
        }
        ReadTextCommand(link, false);
        link.Send(Le32(static_cast<std::uint32_t>(archive.size())) + archive);
    });
    ASSERT_TRUE(peer.Connection().SqlQuery(0, "SELECT NOW()"));
    const std::string poll = Bytes({19}) + ".\\xres_9.zip\0"s;
    // Four identical download requests: the client keeps polling the same name.
    EXPECT_EQ(peer.Received(), Bytes({24, 0}) + "SELECT NOW()\0"s + poll + poll + poll + poll);
}

// What the extended road does with statements that fail or bring no rows: a failure never ends
// the link, and the slot tells a statement without a result set from an empty result.
TEST(ExtendedRoad, FailedAndEmptyResults) {
    // queried is what SqlQuery returns, hasResult what SqlGetResult returns, and errorLevel is the
    // slot's, -1 in every case where no archive was read.
    struct Case {
        const char* what;
        std::function<void(PeerLink&)> serve;
        bool queried;
        bool hasResult;
        int errorLevel;
        bool linkKept;
    };
    // Announces xres_5.zip and serves the given archive when that name is requested.
    const auto answer = [](const std::string& archive) {
        return [archive](PeerLink& link) { ServeExtendedResult(link, "xres_5.zip", archive); };
    };
    // error_level 1064 makes SqlQuery fail while SqlGetResult succeeds and the slot reports 1064.
    // num_result_rows -1 marks a statement without a result set, so SqlGetResult fails. An empty
    // row list is a result with no rows.
    const Case cases[] = {
        {"refused by the server",
         [](PeerLink& link) {
             ReadTextCommand(link, true);
             // A reply of -ERR in place of a name means no download follows and the error level
             // stays -1.
             link.Send("-ERR slot busy\0"s);
         },
         false, true, -1, true},
        {"statement failed", answer(MakeZip({{"error_level", "1064"}})), false, true, 1064, true},
        {"no result set", answer(MakeZip({{"error_level", "0"}, {"num_result_rows", "-1"}})), true, false, 0,
         true},
        {"empty result", answer(MakeResultArchive({"id"}, {})), true, true, 0, true},
        {"result never appears",
         [](PeerLink& link) {
             ReadTextCommand(link, true);
             link.Send("xres_6.zip\0"s);
             // Answers each poll with a zero length until the client stops asking and the read
             // comes back empty.
             while (!ReadTextCommand(link, false).empty())
                 link.Send(Le32(0));
         },
         false, true, -1, true},
        {"download cut off",
         [](PeerLink& link) {
             ReadTextCommand(link, true);
             link.Send("xres_7.zip\0"s);
             ReadTextCommand(link, false);
             // 100 bytes are announced and four sent before the close, so the link is lost; the
             // status still reads connected below.
             link.Send(Le32(100) + "PK\x03\x04"s);
             link.Close();
         },
         false, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkedPeer peer(true, c.serve);
        CServerConnection& connection = peer.Connection();
        ServerConnectionWaits waits = TestWaits();
        // Polling is bounded at 300 ms, so the result that never appears is given up quickly.
        waits.extendedResultMs = 300;
        connection.SetWaits(waits);
        EXPECT_EQ(connection.SqlQuery(0, "SELECT 1"), c.queried);
        EXPECT_EQ(connection.SqlGetResult(0), c.hasResult);
        EXPECT_EQ(connection.Slot(0).ErrorLevel(), c.errorLevel);
        CSqlRow row;
        EXPECT_FALSE(connection.SqlFetchRow(0, row));
        EXPECT_EQ(connection.IsOpen(), c.linkKept);
        // The status stays connected in every case, even where the link is lost.
        EXPECT_EQ(connection.GetStatus(), kStatusConnected);
    }
}

TEST(FileStore, Downloads) {
    struct Case {
        const char* what;
        std::string reply;
        bool complete;
        bool incomplete;
        std::size_t received;
        bool linkKept;
        int status;
    };
    // received counts the bytes that actually arrived; incomplete marks a transfer that ended
    // before its announced length.
    const Case cases[] = {
        {"complete file", Le32(5) + "photo", true, false, 5, true, kStatusConnected},
        {"file not there", Le32(0), false, false, 0, true, kStatusConnected},
        {"transfer cut off", Le32(100) + std::string(50, 'x'), false, true, 50, false, kStatusConnected},
        {"length beyond any file", Le32(0xFFFFFFFFu) + "x", false, false, 0, false, kStatusDisconnected},
        // Memory is taken as the bytes arrive, not for the length announced.
        {"a gigabyte announced, ten bytes sent", Le32(0x3FFFFFFFu) + std::string(10, 'x'), false, true, 10,
         false, kStatusConnected},
        {"no answer", "", false, false, 0, false, kStatusDisconnected},
        // The rest of the length would otherwise be read as the answer to the next command.
        {"length cut after two bytes", Le32(5).substr(0, 2), false, false, 0, false, kStatusDisconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkedPeer peer(false, [&](PeerLink& link) {
            ReadTextCommand(link, false);
            link.Send(c.reply);
            link.Close();
        });
        // Each output starts away from its expected value (data non-empty, incomplete inverted,
        // received 77), so the call must write all of them.
        std::vector<std::uint8_t> data{1, 2, 3};
        bool incomplete = !c.incomplete;
        std::size_t received = 77;
        EXPECT_EQ(peer.Connection().DownloadServerFile(".\\0000000042.jpg", data, &incomplete, &received),
                  c.complete);
        EXPECT_EQ(incomplete, c.incomplete);
        EXPECT_EQ(received, c.received);
        // data is emptied on every failure and holds the file only when it is complete.
        EXPECT_EQ(std::string(data.begin(), data.end()), c.complete ? "photo" : "");
        EXPECT_EQ(peer.Connection().IsOpen(), c.linkKept);
        EXPECT_EQ(peer.Connection().GetStatus(), c.status);
        EXPECT_EQ(peer.Received(), Bytes({19}) + ".\\0000000042.jpg\0"s);
    }
}

TEST(FileStore, UploadDeleteAndShareSettings) {
    TemporaryDirectory folder;
    // Ten bytes with a NUL inside, so the upload must send by length and not stop at a NUL.
    WriteTextFile(folder.FilePath("photo.jpg"), "JPEG\0bytes"s);
    WriteTextFile(folder.FilePath("empty.jpg"), "");
    // Two uploads (18, then the length and ten bytes), two deletes (31) and two share notices
    // (29), each pair answered 0 and then 1. The tests take 0 as success and 1 as refusal.
    LinkedPeer peer(false, [](PeerLink& link) {
        ReadTextCommand(link, false);
        link.Read(4 + 10);
        link.Send(Bytes({0}));
        ReadTextCommand(link, false);
        link.Read(4 + 10);
        link.Send(Bytes({1}));
        ReadTextCommand(link, false);
        link.Send(Bytes({0}));
        ReadTextCommand(link, false);
        link.Send(Bytes({1}));
        link.Read(1);
        link.Send(Bytes({0}));
        link.Read(1);
        link.Send(Bytes({1}));
    });
    CServerConnection& connection = peer.Connection();
    EXPECT_TRUE(connection.UploadServerFile(folder.FilePath("photo.jpg"), ".\\0000000042.jpg"));
    // Refusals of the store keep the link.
    EXPECT_FALSE(connection.UploadServerFile(folder.FilePath("photo.jpg"), ".\\0000000043.jpg"));
    EXPECT_TRUE(connection.IsOpen());
    // Nothing goes out for an empty or missing file.
    EXPECT_FALSE(connection.UploadServerFile(folder.FilePath("empty.jpg"), ".\\0000000044.jpg"));
    EXPECT_FALSE(connection.UploadServerFile(folder.FilePath("missing.jpg"), ".\\0000000045.jpg"));
    EXPECT_TRUE(connection.DeleteServerFile(".\\0000000042.jpg"));
    EXPECT_FALSE(connection.DeleteServerFile(".\\0000000043.jpg"));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_TRUE(connection.NotifyShareSettingsChanged());
    // Unlike the store refusals, a refused share notice turns the status to disconnected.
    EXPECT_FALSE(connection.NotifyShareSettingsChanged());
    EXPECT_EQ(connection.GetStatus(), kStatusDisconnected);
    EXPECT_EQ(peer.Received(), Bytes({18}) + ".\\0000000042.jpg\0"s + Le32(10) + "JPEG\0bytes"s +
                                   Bytes({18}) + ".\\0000000043.jpg\0"s + Le32(10) + "JPEG\0bytes"s +
                                   Bytes({31}) + ".\\0000000042.jpg\0"s + Bytes({31}) +
                                   ".\\0000000043.jpg\0"s + Bytes({29}) + Bytes({29}));
}

TEST(BusCommands, RequestsAndReplies) {
    // BUS-3 at the start and a 1 at byte 772 let the checks see that the whole record was copied,
    // not only its front.
    std::string busInfo(CServerConnection::kBusInfoSize, '\0');
    busInfo.replace(0, 5, "BUS-3");
    busInfo[772] = 1;
    LinkedPeer peer(false, [&](PeerLink& link) {
        link.Read(2); // unlock
        link.Send(Bytes({0}));
        link.Read(2); // bus information
        link.Send(busInfo);
        // Node command: five header bytes (9, bus 3, 5, 131, length 10), then 256 payload bytes
        // holding the ten user bytes and 246 zeros, so 5 + 256 = 261.
        link.Read(261); // node command
        link.Send(Bytes({0}));
        link.Read(2); // node reply
        // Four reply bytes, so ReadNodeReply reports a length of 4.
        link.Send(Bytes({0x7E, 0x04, 0x05, 0x04}));
        // Frame: three header bytes (21, bus 3, length 9), then the nine frame bytes.
        link.Read(3 + 9); // frame
        link.Send(Bytes({0}));
        link.Read(2); // frame reply, device error
        // Reply 1 is a device error: the call fails and the status becomes disconnected.
        link.Send(Bytes({1}));
    });
    CServerConnection& connection = peer.Connection();
    EXPECT_TRUE(connection.UnlockBus(3));
    std::array<std::uint8_t, CServerConnection::kBusInfoSize> record{};
    ASSERT_TRUE(connection.ReadBusInfo(3, record));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()), 5), "BUS-3");
    EXPECT_EQ(record[772], 1);
    const std::uint8_t userData[10] = {0, 0, 0, 42, 1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(connection.SendNodeCommand(3, 5, 131, 10, userData));
    std::uint8_t reply[256];
    // length goes in as the buffer's capacity and comes back as the number of bytes received.
    int length = sizeof reply;
    EXPECT_TRUE(connection.ReadNodeReply(3, reply, length));
    EXPECT_EQ(length, 4);
    const std::uint8_t frame[9] = {0x51, 0x52, 0x58, 0x00, 0x05, 0x02, 0x00, 0x5C, 0x5E};
    EXPECT_TRUE(connection.SendBusFrame(3, frame, sizeof frame));
    length = sizeof reply;
    EXPECT_FALSE(connection.ReadBusFrameReply(3, reply, length));
    EXPECT_EQ(connection.GetStatus(), kStatusDisconnected);

    EXPECT_EQ(peer.Received(), Bytes({7, 3}) + Bytes({4, 3}) + Bytes({9, 3, 5, 131, 10}) +
                                   std::string(reinterpret_cast<const char*>(userData), 10) +
                                   std::string(246, '\0') + Bytes({10, 3}) + Bytes({21, 3, 9}) +
                                   std::string(reinterpret_cast<const char*>(frame), 9) + Bytes({28, 3}));
}

TEST(BusCommands, ShortBusInformationLeavesTheRecordUntouched) {
    LinkedPeer peer(
        false,
        [&](PeerLink& link) {
            link.Read(2);
            // One byte short of a whole record. The peer then holds the link open, so the client
            // ends the read through its 300 ms wait.
            link.Send(std::string(CServerConnection::kBusInfoSize - 1, '\x11'));
            link.WaitForClose();
        },
        300);
    std::array<std::uint8_t, CServerConnection::kBusInfoSize> record{};
    // Filled with 0x22 so both ends show whether any received byte was copied in.
    record.fill(0x22);
    EXPECT_FALSE(peer.Connection().ReadBusInfo(0, record));
    EXPECT_EQ(record[0], 0x22);
    EXPECT_EQ(record[CServerConnection::kBusInfoSize - 1], 0x22);
    // Bus reads keep the status: the next Connect finds the closed socket through its ping.
    EXPECT_EQ(peer.Connection().GetStatus(), kStatusConnected);
    EXPECT_FALSE(peer.Connection().IsOpen());
}

} // namespace
