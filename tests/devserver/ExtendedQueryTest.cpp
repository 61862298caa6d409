// The extended road (command 24): the whole result as a zip archive, fetched through the file store
// with command 19.

#include "devserver/FileStore.h"
#include "devserver/ResultArchive.h"
#include "devserver/ResultArchives.h"
#include "platform/core/Cp1250.h"
#include "tests/devserver/ResidentMemoryWatch.h"
#include "tests/devserver/StandInTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using DevServerExtendedQueryTest = StandInTest;
using Entries = std::map<std::string, std::string>;

// Each field name and each value is followed by a NUL, the last one too, as every expected string
// below shows.
const std::string kNul(1, '\0');

// Expected contents of an archive, by entry name; error_message is left out, because the checks
// below either erase it or read it on its own.
Entries Archive(const std::string& errorLevel, const std::string& rows, const std::string& fields,
                const std::string& names, const std::string& data) {
    return {{"error_level", errorLevel},
            {"num_result_rows", rows},
            {"num_fields", fields},
            {"field_names", names},
            {"result_rows", data}};
}

TEST_F(DevServerExtendedQueryTest, ArchiveHoldsTheFiveEntries) {
    StartServer();
    auto client = LoggedInClient();
    // A NULL comes back as the text NULL and an empty string as nothing between two NULs; the
    // statement is converted to Cp1250, so its accented letter arrives as the single byte 0xE1.
    struct Case {
        const char* name;
        std::string statement;
        Entries expected;
    } const cases[] = {
        {"rows", plat::Utf8ToCp1250("SELECT 7 AS a, '' AS b, 'Kovács' AS c UNION ALL SELECT 8, NULL, 'x'"),
         Archive("0", "2", "3", "a" + kNul + "b" + kNul + "c" + kNul,
                 "7" + kNul + kNul + "Kov\xE1" + "cs" + kNul + "8" + kNul + "NULL" + kNul + "x" + kNul)},
        {"no rows", "SELECT 1 AS a, 2 AS b FROM DUAL WHERE 0",
         Archive("0", "0", "2", "a" + kNul + "b" + kNul, "")},
        {"no result set", "DO 1", Archive("0", "-1", "0", "", "")},
        // 1146: no such table.
        {"failed statement", "SELECT * FROM `no_such_table`", Archive("1146", "0", "0", "", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A name starting with '-' is a refusal, not a result, so each test checks the first
        // character before fetching.
        const std::string name = client->QueryExtended(0, c.statement);
        ASSERT_FALSE(name.empty());
        ASSERT_NE(name.front(), '-') << name;
        // The name holds no slash, backslash or space, so it stays one plain file name directly
        // under the store's root.
        EXPECT_EQ(name.find_first_of("/\\ "), std::string::npos) << name;
        const auto archive = client->Download(".\\" + name);
        ASSERT_TRUE(archive.has_value());
        auto entries = ReadZipEntries(*archive);
        ASSERT_TRUE(entries.has_value());
        // The message text is not compared; error_level carries the outcome.
        entries->erase("error_message");
        EXPECT_EQ(*entries, c.expected);
        // A result is fetched once; then it is gone.
        EXPECT_FALSE(client->Download(".\\" + name).has_value());
    }
}

// Four slots each get their own statement, with values 0, 11, 22 and 33; fetching in reverse order
// shows that each name leads to the result of its own slot and not to the latest one.
TEST_F(DevServerExtendedQueryTest, EachSlotGetsItsOwnResult) {
    StartServer();
    auto client = LoggedInClient();
    std::string names[4];
    for (int slot = 0; slot < 4; ++slot) {
        names[slot] = client->QueryExtended(slot, "SELECT " + std::to_string(slot * 11) + " AS v");
        ASSERT_FALSE(names[slot].empty());
        ASSERT_NE(names[slot].front(), '-');
    }
    for (int slot = 3; slot >= 0; --slot) {
        const auto archive = client->Download(".\\" + names[slot]);
        ASSERT_TRUE(archive.has_value()) << "slot " << slot;
        const auto entries = ReadZipEntries(*archive);
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(entries->at("result_rows"), std::to_string(slot * 11) + kNul) << "slot " << slot;
    }
}

TEST_F(DevServerExtendedQueryTest, SlowResultIsNeverSeenHalfWritten) {
    ServerOptions options = DefaultOptions();
    // Answer with the name at once, so that the client polls while the statement runs and while the
    // archive is being written.
    options.extendedSyncWaitMs = 0;
    StartServer(options);
    auto client = LoggedInClient();
    // The SLEEP in the derived table holds back all 30000 joined rows for 0.3 s, so the first
    // polls come while the statement is still running.
    const std::string name = client->QueryExtended(0, "SELECT s.seq, REPEAT('x', 40) FROM (SELECT SLEEP(0.3) "
                                                      "AS p) AS d JOIN seq_1_to_30000 AS s ORDER BY s.seq");
    ASSERT_FALSE(name.empty());
    ASSERT_NE(name.front(), '-');
    // Counts downloads that found nothing; it has to be above zero to show that polling overlapped
    // the work.
    int emptyPolls = 0;
    std::optional<std::string> archive;
    // Polled without pause, as the client's loop does; the 60 s are the client's own limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!archive && std::chrono::steady_clock::now() < giveUp) {
        archive = client->Download(".\\" + name);
        if (!archive)
            ++emptyPolls;
    }
    EXPECT_GT(emptyPolls, 0) << "the statement was still running at the first poll";
    ASSERT_TRUE(archive.has_value());
    const auto entries = ReadZipEntries(*archive);
    // The first download that succeeds must already parse as a complete archive, since the server
    // must never let a half-written file be seen.
    ASSERT_TRUE(entries.has_value()) << "the first file seen is a complete archive";
    EXPECT_EQ(entries->at("num_result_rows"), "30000")
        << (entries->count("error_message") != 0 ? entries->at("error_message") : std::string());
    std::string expectedRows;
    // Each row is its number, a NUL, 40 letters x and a NUL: about 1.4 MB for the 30000 rows.
    for (int seq = 1; seq <= 30000; ++seq)
        expectedRows += std::to_string(seq) + kNul + std::string(40, 'x') + kNul;
    // Compared inside EXPECT_TRUE, so a mismatch does not print both 1.4 MB strings.
    EXPECT_TRUE(entries->at("result_rows") == expectedRows);
    // A zero reply to command 26 shows the link still answers once the result has been fetched.
    EXPECT_EQ(client->Command(26), 0);
}

// The quoted 100 letters push the statement well past the 64-byte limit; each refusal is followed
// by command 26 to show the connection survives it.
TEST_F(DevServerExtendedQueryTest, RefusalsKeepTheLink) {
    ServerOptions options = DefaultOptions();
    options.maxStatementBytes = 64;
    StartServer(options);
    auto client = LoggedInClient();
    EXPECT_EQ(client->QueryExtended(0, "SELECT '" + std::string(100, 'x') + "'").front(), '-');
    EXPECT_EQ(client->Command(26), 0);
    // Slot 4 lies beyond the four slots used elsewhere in this file, and it is refused with a '-'
    // reply.
    EXPECT_EQ(client->QueryExtended(4, "SELECT 1").front(), '-');
    EXPECT_EQ(client->Command(26), 0);
    EXPECT_NE(client->Query(0, "SELECT '" + std::string(100, 'x') + "'"), 0) << "the legacy road too";
    EXPECT_EQ(client->Command(26), 0);
}

TEST_F(DevServerExtendedQueryTest, WithoutTheExtendedRoadCommand24IsNotSupported) {
    ServerOptions options = DefaultOptions();
    options.extendedProtocol = false;
    StartServer(options);
    auto client = LoggedInClient();
    // With the extended protocol off, the reply is exactly this text, not a result name.
    EXPECT_EQ(client->QueryExtended(0, "select now()"), "-NOTSUPPORTED");
    EXPECT_EQ(client->Command(26), 0);
    EXPECT_EQ(client->Query(0, "SELECT 1"), 0) << "the legacy road serves instead";
}

// The archive of a result name, polled for as the client does.
std::optional<std::string> FetchArchive(WireClient& client, const std::string& name) {
    // Polls every 10 ms for up to 60 s; on timeout it returns an empty optional, which callers
    // treat as a failed fetch.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<std::string> archive;
    while (!archive && std::chrono::steady_clock::now() < giveUp) {
        archive = client.Download(".\\" + name);
        if (!archive)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return archive;
}

TEST_F(DevServerExtendedQueryTest, AResultBelongsToTheConnectionThatRanIt) {
    StartServer();
    auto owner = LoggedInClient();
    auto other = LoggedInClient();
    const std::string mine = owner->QueryExtended(0, "SELECT 'mine' AS v");
    const std::string second = owner->QueryExtended(1, "SELECT 'second' AS v");
    const std::string third = owner->QueryExtended(2, "SELECT 'third' AS v");
    // Nothing in a name tells the connection, the slot or the order: only chance finds another's.
    auto unguessable = [](const std::string& name) {
        // 41 characters are the 5 of xres_, 32 hex digits and the 4 of .zip; the first character
        // that is not lowercase hex, counted from position 5, must be the dot at position 37.
        return name.size() == 41 && name.starts_with("xres_") && name.ends_with(".zip") &&
               name.find_first_not_of("0123456789abcdef", 5) == 37;
    };
    for (const auto& name : {mine, second, third})
        EXPECT_TRUE(unguessable(name)) << name;
    // The first 16 hex digits of two names from the same connection differ, so consecutive results
    // share no visible prefix.
    EXPECT_NE(mine.substr(5, 16), second.substr(5, 16));

    // Another connection can neither read, replace nor delete it, nor plant a result of its own.
    const std::string forged = "PK forged";
    // The three spellings that reach the same file in the store; each one must be refused to the
    // other connection.
    for (const std::string& spelling : {".\\" + mine, "./" + mine, mine}) {
        SCOPED_TRACE(spelling);
        EXPECT_FALSE(other->Download(spelling).has_value());
        EXPECT_NE(other->Upload(spelling, forged), 0);
        EXPECT_NE(other->Delete(spelling), 0);
    }
    // A name with the shape of a result name that was never handed out: uploading it is refused
    // too, so no one can plant a result.
    EXPECT_NE(other->Upload(".\\xres_" + std::string(32, '0') + ".zip", forged), 0);
    EXPECT_EQ(other->Command(26), 0) << "refusals keep the link";

    // The owner reads its result untouched, replaces and deletes its own.
    const auto archive = owner->Download(".\\" + mine);
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(ReadZipEntries(*archive)->at("result_rows"), "mine" + kNul);
    // The owner can replace its own result, and a later download returns exactly the new bytes.
    EXPECT_EQ(owner->Upload(".\\" + second, "replaced"), 0);
    EXPECT_EQ(owner->Download(".\\" + second), "replaced");
    const std::string fourth = owner->QueryExtended(3, "SELECT 'fourth' AS v");
    EXPECT_EQ(owner->Delete(".\\" + fourth), 0);
    EXPECT_FALSE(owner->Download(".\\" + fourth).has_value());
}

TEST_F(DevServerExtendedQueryTest, AResultOverTheLimitFailsWithAClearError) {
    ServerOptions options = DefaultOptions();
    options.maxResultBytes = 1000;
    StartServer(options);
    auto client = LoggedInClient();
    // Two rows of 601 bytes each (the text and its NUL).
    const std::string tooLarge = "SELECT REPEAT('x', 600) AS a UNION ALL SELECT REPEAT('y', 600)";
    const auto archive = FetchArchive(*client, client->QueryExtended(0, tooLarge));
    ASSERT_TRUE(archive.has_value());
    const auto entries = ReadZipEntries(*archive);
    ASSERT_TRUE(entries.has_value());
    // The error level and the logged line are checked as fixed text.
    EXPECT_EQ(entries->at("error_level"), "20001");
    EXPECT_NE(entries->at("error_message").find("limit of 1000 bytes"), std::string::npos);
    EXPECT_TRUE(Logged("slot 0: the result is larger than the server's limit of 1000 bytes"));
    // The slot serves on, and a result within the limit is whole.
    const auto fits = FetchArchive(*client, client->QueryExtended(0, "SELECT REPEAT('x', 600) AS a"));
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(ReadZipEntries(*fits)->at("result_rows"), std::string(600, 'x') + kNul);

    // The legacy road refuses the statement the same way.
    EXPECT_NE(client->Query(2, tooLarge), 0);
    EXPECT_EQ(client->Query(2, "SELECT 'after'"), 0);
    EXPECT_EQ(client->SlotCommand(16, 2), 0);
    EXPECT_EQ(client->FetchRowBytes(2), std::string("\x01\0\0\0\x06\0\0\0after\0", 14));
}

TEST_F(DevServerExtendedQueryTest, ALargeResultGoesIntoItsArchiveWithoutBeingHeld) {
    ServerOptions options = DefaultOptions();
    // The name comes back once the archive is complete: the server's work is done by then.
    options.extendedSyncWaitMs = 10000;
    StartServer(options);
    auto client = LoggedInClient();
    constexpr int kRows = 400'000;
    ResidentMemoryWatch memory;
    // About 43 MB of rows: the number, its NUL, 100 letters and their NUL.
    const std::string name =
        client->QueryExtended(0, "SELECT seq, REPEAT('x', 100) FROM seq_1_to_" + std::to_string(kRows));
    const std::size_t growth = memory.PeakGrowth();
    const auto archive = FetchArchive(*client, name);
    ASSERT_TRUE(archive.has_value());
    const auto entries = ReadZipEntries(*archive);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->at("error_level"), "0");
    EXPECT_EQ(entries->at("num_result_rows"), std::to_string(kRows));
    EXPECT_EQ(entries->at("field_names"), "seq" + kNul + "REPEAT('x', 100)" + kNul);
    const std::string& rows = entries->at("result_rows");
    // The first 106 bytes are "1", NUL, 100 letters x, NUL (103 bytes), then "2", NUL and the
    // first x of the second row.
    EXPECT_EQ(rows.substr(0, 106), "1" + kNul + std::string(100, 'x') + kNul + "2" + kNul + "x");
    EXPECT_TRUE(rows.ends_with(std::to_string(kRows) + kNul + std::string(100, 'x') + kNul));
    // Resident growth has to stay under 24 MiB, roughly half of the 43 MB of rows, so the rows
    // cannot all have been held in memory.
    EXPECT_LT(growth, std::size_t{24} << 20) << "for a result of " << rows.size() << " bytes";
}

TEST_F(DevServerExtendedQueryTest, ASmallResultIsServedFromMemoryAndALargeOneFromTheStore) {
    ServerOptions options = DefaultOptions();
    options.extendedSyncWaitMs = 10000;
    StartServer(options);
    auto client = LoggedInClient();
    // Random bytes in Base64 hardly compress: 601 of them give a row of over 800 bytes, which the
    // archive holds in about 600.
    const long largeRows = static_cast<long>(ResultArchive::kInMemoryLimit / 600) * 3 / 2;
    struct Case {
        const char* name;
        long rows;
        bool inStore;
        bool deflated;
    } const cases[] = {{"small, stored", 3, false, false},
                       {"deflated in memory", 100, false, true},
                       {"larger than memory keeps", largeRows, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = client->QueryExtended(
            0, "SELECT seq, TO_BASE64(RANDOM_BYTES(601)) FROM seq_1_to_" + std::to_string(c.rows));
        ASSERT_FALSE(name.empty());
        ASSERT_NE(name.front(), '-') << name;
        // The name comes once the archive is complete; only a large one has a file by then.
        EXPECT_EQ(std::filesystem::exists(m_folder.FilePath("files/" + name)), c.inStore);
        const auto archive = FetchArchive(*client, name);
        ASSERT_TRUE(archive.has_value());
        const auto entries = ReadZipEntries(*archive);
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(entries->at("num_result_rows"), std::to_string(c.rows));
        const std::string& rows = entries->at("result_rows");
        // Two NULs per row, one after the number and one after the Base64 text, so a cut-off last
        // row would change the count.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\0'), 2 * c.rows);
        EXPECT_TRUE(rows.ends_with("==" + kNul)) << "the last row is whole";
        // Three rows are stored without compression, so their archive is larger than the raw rows;
        // from 100 rows on, the archive is smaller.
        EXPECT_EQ(archive->size() < rows.size(), c.deflated) << "rows worth it are deflated";
        // Once fetched, a result held in the store leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(m_folder.FilePath("files/" + name)));
        EXPECT_FALSE(client->Download(".\\" + name).has_value()) << "fetched once";
    }
}

TEST(ResultArchivesTest, ResultsStayInMemoryWithinTheBudgetAndGoToTheStoreBeyondIt) {
    TemporaryDirectory folder;
    FileStore files(folder.FilePath("files"));
    std::string error;
    ASSERT_TRUE(files.Prepare(error)) << error;
    // A bare ResultArchives over a prepared FileStore, driven directly and without a server.
    ResultArchives archives(files, 8, 100);
    const auto inStore = [&](const std::string& name) {
        return std::filesystem::exists(files.RealRoot() + "/" + name);
    };
    const std::string first = archives.Reserve();
    const std::string second = archives.Reserve();
    const std::string third = archives.Reserve();
    // Two 60-byte archives: the first fits the memory budget, the second does not fit beside it
    // and is written to the store.
    ASSERT_TRUE(archives.PublishInMemory(first, std::string(60, 'a')));
    ASSERT_TRUE(archives.PublishInMemory(second, std::string(60, 'b')));
    EXPECT_FALSE(inStore(first));
    EXPECT_TRUE(inStore(second)) << "beyond the budget";
    // TakeFromMemory returns nothing for a result kept in the store, since that one is served as a
    // file.
    EXPECT_FALSE(archives.TakeFromMemory(second).has_value()) << "served from the store";

    EXPECT_EQ(archives.TakeFromMemory(first), std::string(60, 'a'));
    // Taking a result gives up its name: Owns turns false, and a later publish under that name
    // fails.
    EXPECT_FALSE(archives.Owns(first)) << "fetched once";
    EXPECT_FALSE(archives.PublishInMemory(first, "late")) << "a name given up stays given up";
    ASSERT_TRUE(archives.PublishInMemory(third, std::string(60, 'c')));
    // The third 60-byte archive now fits in memory, because taking the first freed its share.
    EXPECT_FALSE(inStore(third)) << "the fetched result freed its share of the budget";

    // Remove succeeds once per name and fails after that; for a result held in the store it also
    // deletes the file.
    EXPECT_TRUE(archives.Remove(third));
    EXPECT_FALSE(archives.Remove(third));
    EXPECT_TRUE(archives.Remove(second));
    EXPECT_FALSE(inStore(second));
}

TEST_F(DevServerExtendedQueryTest, OnlyTheNewestUnfetchedResultsAreKept) {
    ServerOptions options = DefaultOptions();
    options.maxUnfetchedResults = 3;
    StartServer(options);
    auto client = LoggedInClient();
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i)
        names.push_back(client->QueryExtended(i % 4, "SELECT " + std::to_string(i)));
    int archivesInStore = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.FilePath("files")))
        archivesInStore += entry.path().filename().string().rfind("xres_", 0) == 0 ? 1 : 0;
    // At most three, not exactly three, since results may also be held in memory rather than in
    // the store.
    EXPECT_LE(archivesInStore, 3);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto archive = client->Download(".\\" + names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(archive.has_value(), i >= 3);
        if (archive) {
            EXPECT_EQ(ReadZipEntries(*archive)->at("result_rows"), std::to_string(i) + kNul);
        }
    }
}

} // namespace
