// A query slot keeps one database session for its statements, so that a transaction the client
// starts holds across them; a transaction never outlives its statement sequence, nor its session.
#include "tests/devserver/StandInTest.h"

namespace {

constexpr std::uint8_t kSqlConnect = 13;
constexpr std::uint8_t kSqlClose = 14;

class DevServerTransactionTest : public StandInTest {
protected:
    // The table is InnoDB so that START TRANSACTION, COMMIT and ROLLBACK take effect. It is
    // created before the server starts.
    void SetUp() override {
        StandInTest::SetUp();
        m_table = DevServerDatabase::UniqueName("trx");
        m_database->Execute("CREATE TABLE `" + m_table + "` (`n` INT NOT NULL) ENGINE=InnoDB");
        StartServer();
        m_client = LoggedInClient();
    }
    void TearDown() override {
        // The client is closed before the DROP, so no open transaction of its session holds the
        // table.
        m_client.reset();
        m_database->Execute("DROP TABLE IF EXISTS `" + m_table + "`");
        StandInTest::TearDown();
    }

    // Always uses slot 0 and counts only a zero acknowledgment as success.
    bool Run(const std::string& statement) { return m_client->Query(0, statement) == 0; }
    std::string Insert(int n) const {
        return "INSERT INTO `" + m_table + "` VALUES (" + std::to_string(n) + ")";
    }
    // The table's rows as another session sees them (committed ones only).
    std::vector<std::string> Stored() {
        std::vector<std::string> values;
        for (const auto& row : m_database->Query("SELECT `n` FROM `" + m_table + "` ORDER BY `n`"))
            values.push_back(row.at(0));
        return values;
    }
    // The first field of the slot's next row.
    std::string Field() {
        const std::optional<std::string> row = m_client->FetchRowBytes(0);
        // Rows of 8 bytes or fewer yield an empty string. Otherwise the field is read as a
        // NUL-terminated string starting after the first 8 bytes.
        if (!row || row->size() <= 8)
            return {};
        return std::string(row->c_str() + 8);
    }

    std::string m_table;
    std::unique_ptr<WireClient> m_client;
};

TEST_F(DevServerTransactionTest, ATransactionHoldsAcrossTheSlotsStatements) {
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    ASSERT_TRUE(Run("SELECT CONNECTION_ID()"));
    // The session id recorded here is compared after the extended query, to show that the same
    // session served both roads.
    const std::string session = Field();
    ASSERT_TRUE(Run("START TRANSACTION"));
    ASSERT_TRUE(Run(Insert(1)));
    ASSERT_TRUE(Run(Insert(2)));
    EXPECT_TRUE(Stored().empty()) << "not committed yet";
    // The extended road runs on the same session.
    EXPECT_NE(m_client->QueryExtended(0, Insert(3)).substr(0, 1), "-");
    ASSERT_TRUE(Run("SELECT CONNECTION_ID()"));
    EXPECT_EQ(Field(), session);
    ASSERT_TRUE(Run("COMMIT"));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DevServerTransactionTest, ClosingTheSlotRollsBackWhatItsSequenceLeftOpen) {
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    ASSERT_TRUE(Run("START TRANSACTION"));
    ASSERT_TRUE(Run(Insert(1)));
    // Closing the slot while its transaction is open must discard row 1. Only row 2, run in a new
    // sequence without a transaction, is stored.
    ASSERT_EQ(m_client->SlotCommand(kSqlClose, 0), 0);
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    ASSERT_TRUE(Run(Insert(2)));
    EXPECT_EQ(Stored(), std::vector<std::string>{"2"});
}

TEST_F(DevServerTransactionTest, ALostSessionIsNotReplacedInTheMiddleOfItsTransaction) {
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    ASSERT_TRUE(Run("SELECT CONNECTION_ID()"));
    const std::string session = Field();
    ASSERT_TRUE(Run("START TRANSACTION"));
    ASSERT_TRUE(Run(Insert(1)));
    // Kills the slot's session from the fixture's own connection while the transaction holding row
    // 1 is still open.
    m_database->Execute("KILL CONNECTION " + session);
    EXPECT_FALSE(Run(Insert(2))) << "the session is gone";
    // Without its session the rest of the transaction would be stored statement by statement.
    EXPECT_FALSE(Run(Insert(3)));
    EXPECT_FALSE(Run("COMMIT"));
    // The failed COMMIT ends the transaction from the client's side, and only then is a new
    // session taken. Row 1 was lost with the killed session, so only 4 is stored.
    EXPECT_TRUE(Run(Insert(4))) << "the client ended the transaction: a new session serves the slot";
    EXPECT_EQ(Stored(), std::vector<std::string>{"4"});

    ASSERT_TRUE(Run("START TRANSACTION"));
    ASSERT_TRUE(Run("SELECT CONNECTION_ID()"));
    // The second case kills the session again, but this time ROLLBACK ends the transaction and
    // reports success itself.
    m_database->Execute("KILL CONNECTION " + Field());
    EXPECT_FALSE(Run(Insert(5)));
    EXPECT_TRUE(Run("ROLLBACK"));
    EXPECT_TRUE(Run(Insert(6)));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"4", "6"}));
}

TEST_F(DevServerTransactionTest, ANewSequenceForgetsALostTransaction) {
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    ASSERT_TRUE(Run("START TRANSACTION"));
    ASSERT_TRUE(Run("SELECT CONNECTION_ID()"));
    m_database->Execute("KILL CONNECTION " + Field());
    // The insert fails because the session is gone. Closing and reconnecting then start a fresh
    // sequence that no longer waits for the lost transaction to end, so inserting 2 succeeds.
    EXPECT_FALSE(Run(Insert(1)));
    ASSERT_EQ(m_client->SlotCommand(kSqlClose, 0), 0);
    ASSERT_EQ(m_client->SlotCommand(kSqlConnect, 0), 0);
    EXPECT_TRUE(Run(Insert(2)));
    EXPECT_EQ(Stored(), std::vector<std::string>{"2"});
}

} // namespace
