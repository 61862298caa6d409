// Guest payments end to end against the stand-in server and the demo's cash register: the payment
// taken at the register and handed to the server, pending until the server books it; a sale the
// cashier gives up, a register that is gone or a statement too long for the link leaves nothing; a
// second desk refused once the server booked the first one's payment; the ticket actions with the
// supervisor's check through the server's own login; the booked payment in the guest report.
#include "common/TextFormat.h"
#include "guest/CServerStatementReader.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/panel/GuestPanelModel.h"
#include "guest/panel/GuestTicketActions.h"
#include "guest/payments/GuestPayments.h"
#include "guest/payments/IPaymentDesk.h"
#include "guest/register/CCashRegisterSale.h"
#include "guest/supervisor/CServerSupervisorLogin.h"
#include "guest/ticket/GuestTicketReading.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogBase.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/GuestReport.h"
#include "reports/GuestReportDocument.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/FileContents.h"
#include "tests/support/StandInConnection.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/ListColumnIds.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include <QLabel>
#include <QLineEdit>

namespace {

// The pay mode keeps cash; the sale goes to the demo's register, whose cashier answers as told.
class StandInDesk final : public IPaymentDesk {
public:
    explicit StandInDesk(IStatementReader& reader, std::string registerHost = "127.0.0.1")
        : m_reader(reader), m_registerHost(std::move(registerHost)) {}
    bool AskPayMode(CPaymentChoice&) override { return true; }
    void WriteInvoice(const CPaymentChoice&, std::int32_t, std::int32_t) override {}
    bool SendSale(std::int32_t amount, std::int32_t sold, std::int32_t redeemed, bool credit) override {
        return CCashRegisterSale(m_reader, nullptr, m_registerHost)
            .Send({amount, sold, redeemed, credit, false});
    }
    bool Fits(const std::string&) override { return fits; }
    void Tell(const std::string& text, plat::MessageIcon) override { told.push_back(text); }

    bool fits = true;
    std::vector<std::string> told;

private:
    IStatementReader& m_reader;
    std::string m_registerHost;
};

// Records every statement of a session on its way to the server.
class RecordingSession final : public ISqlSession {
public:
    explicit RecordingSession(ISqlSession& inner) : m_inner(inner) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override {
        statements.emplace_back(statement);
        return m_inner.Execute(statement);
    }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        statements.emplace_back(statement);
        return m_inner.Read(statement, onRow);
    }
    std::vector<std::string> statements;

private:
    ISqlSession& m_inner;
};

// The payment row read back inside the insert's own transaction: the server cannot book (and remove)
// it before the row's JSON texts have been read, however short its booking delay.
class InsertReadingSession final : public ISqlSession {
public:
    explicit InsertReadingSession(ISqlSession& inner) : m_inner(inner) {}
    OpenResult Open() override { return m_inner.Open(); }
    void Close() override { m_inner.Close(); }
    bool Execute(std::string_view statement) override {
        if (!statement.starts_with("insert into ts_payments"))
            return m_inner.Execute(statement);
        if (!m_inner.Execute("START TRANSACTION"))
            return false;
        const bool inserted = m_inner.Execute(statement);
        if (inserted)
            m_inner.Read("SELECT `payMethod`, `tickedData`, `otherItems` FROM `ts_payments` WHERE "
                         "`id`=LAST_INSERT_ID()",
                         [this](const ResultRow& row) {
                             stored = {row.Text(0), row.Text(1), row.Text(2)};
                         });
        return m_inner.Execute(inserted ? "COMMIT" : "ROLLBACK") && inserted;
    }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        return m_inner.Read(statement, onRow);
    }
    std::vector<std::string> stored;

private:
    ISqlSession& m_inner;
};

// A ticket of three guests R -> B -> C of the test's own door group (1000 a unit, one base unit); a
// guest with a user keeps a program while on the ticket.
class GuestPaymentsOnTheStandIn : public testing::Test {
protected:
    void SetUp() override {
        m_group =
            Insert("INSERT INTO `doorgroups` (`name`, `guestUnitPrice`, `guestBaseUnits`, `guestMaxUnits`, "
                   "`guestMinGroupMembers`) VALUES ('" +
                   DevServerDatabase::UniqueName("Fizetés") + "', 1000, 1, 3, 1)");
        for (int i = 0; i < 3; ++i)
            m_users.push_back(
                Insert("INSERT INTO `users` (`name`, `guest`, `doorGroupId`) VALUES ('Próba vendég', 1, " +
                       m_group + ")"));
        std::string previous = "0";
        for (int i = 0; i < 3; ++i) {
            previous =
                Insert("INSERT INTO `guests` (`time`, `userId`, `name`, `doorGroup`, `arrived`, `linkTo`, "
                       "`programId`) VALUES (NOW(), " +
                       m_users[static_cast<std::size_t>(i)] + ", 'Vendég', " + m_group + ", NOW(), " +
                       previous + ", 1)");
            m_guests.push_back(previous);
        }
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
    }

    void TearDown() override {
        m_connection.Disconnect();
        const std::string guests = m_guests[0] + ", " + m_guests[1] + ", " + m_guests[2];
        m_database.Execute("DELETE FROM `ts_payments` WHERE `mainTicketId` IN (" + guests + ")");
        m_database.Execute("DELETE FROM `eventlist` WHERE `guestId` IN (" + guests + ")");
        m_database.Execute("DELETE FROM `guests` WHERE `id` IN (" + guests + ")");
        m_database.Execute("DELETE FROM `users` WHERE `id` IN (" + m_users[0] + ", " + m_users[1] + ", " +
                           m_users[2] + ")");
        m_database.Execute("DELETE FROM `doorgroups` WHERE `id`=" + m_group);
    }

    std::string Insert(const std::string& statement) {
        m_database.Execute(statement);
        return m_database.QueryValue("SELECT LAST_INSERT_ID()");
    }

    std::uint32_t Root() const { return static_cast<std::uint32_t>(std::stoul(m_guests[0])); }

    std::vector<CGuestFeeRow> ReadTicket() {
        CServerRowSource rows(m_connection, 0, CServerRowSource::SlotAfterSelect::kClosed);
        return ReadGuestTicketRows(rows, Root(), ReadGuestTicketContext(rows, Root()));
    }

    std::string PaymentCount() {
        return m_database.QueryValue("SELECT COUNT(*) FROM `ts_payments` WHERE `mainTicketId`=" +
                                     m_guests[0]);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    CServerStatementReader m_reader{m_connection, 0};
    std::string m_group;
    std::vector<std::string> m_users;
    std::vector<std::string> m_guests;
};

TEST_F(GuestPaymentsOnTheStandIn, PaymentTakenIsPendingUntilTheServerBooksIt) {
    const std::vector<CGuestFeeRow> before = ReadTicket();
    ASSERT_EQ(before.size(), 3U);
    const GuestPaymentPlan plan = PlanBasePayment(before, {false, "", 0, false}, 0);
    ASSERT_EQ(plan.total, 3000);
    plat::ScriptedMessageBox cashier;
    cashier.QueueAnswer(plat::MessageAnswer::Ok);
    StandInDesk desk(m_reader);
    CServerSqlSession server(m_connection, 0);
    InsertReadingSession session(server);
    ASSERT_EQ(PayGuestFee(session, desk, Root(), plan, {false, "8380", 0, false}, {"penztar", "Kovács Anna"}),
              PaymentOutcome::kRecorded);
    // The JSON texts arrive as they were composed.
    ASSERT_EQ(session.stored.size(), 3U);
    EXPECT_EQ(session.stored[0], R"([{"id": "1", "paid": "3000"}])");
    EXPECT_EQ(session.stored[1], plan.ticketItems);
    EXPECT_EQ(session.stored[2], "[]");

    // Pending, as the panel shows it, unless the server has booked it already.
    const GuestPanelView pending = BuildGuestPanelView(ReadTicket(), 0, 0, 60);
    ASSERT_EQ(pending.rows.size(), 3U);
    EXPECT_TRUE(pending.rows[0].cells[kGuestColumnBaseState] == "Folyamatban..." ||
                pending.rows[0].cells[kGuestColumnBaseState] == "Fizetve")
        << pending.rows[0].cells[kGuestColumnBaseState];
    EXPECT_FALSE(pending.showPayBase);
    EXPECT_EQ(m_database.QueryValue("SELECT `location` FROM `guests` WHERE `id`=" + m_guests[0]), "8380");

    // The register's log holds the sale.
    const std::string sale = "closed: PLU 1, amount 3000, type C";
    EXPECT_NE(ReadFile(m_info.values["cash_register_log"]).find(sale), std::string::npos);

    std::vector<CGuestFeeRow> ticket;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ticket = ReadTicket();
    } while (!ticket.empty() && ticket.front().basePaymentPending &&
             std::chrono::steady_clock::now() < deadline);
    const GuestPanelView booked = BuildGuestPanelView(ticket, 0, 0, 60);
    ASSERT_EQ(booked.rows.size(), 3U);
    for (const GuestPanelRow& row : booked.rows)
        EXPECT_EQ(row.cells[kGuestColumnBaseState], "Fizetve");
}

// The server's booking records the money as an event 67 row per pay method, so that the guest report
// of the day holds what the panel took: the cashier's block of the report shows the payment.
TEST_F(GuestPaymentsOnTheStandIn, BookedPaymentReachesTheGuestReport) {
    const std::string cashier = DevServerDatabase::UniqueName("pénztár");
    const GuestPaymentPlan plan = PlanBasePayment(ReadTicket(), {false, "", 0, false}, 0);
    plat::ScriptedMessageBox registerAnswer;
    registerAnswer.QueueAnswer(plat::MessageAnswer::Ok);
    StandInDesk desk(m_reader);
    CServerSqlSession session(m_connection, 0);
    const std::string from = m_database.QueryValue("SELECT NOW() - INTERVAL 1 SECOND");
    ASSERT_EQ(PayGuestFee(session, desk, Root(), plan, {false, "1117", 0, false}, {cashier, "Kovács Anna"}),
              PaymentOutcome::kRecorded);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PaymentCount() != "0" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(PaymentCount(), "0");
    EXPECT_EQ(
        m_database.QueryValue("SELECT `note` FROM `eventlist` WHERE `event`=67 AND `guestId`=" + m_guests[0]),
        "Fizetve: 3000; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: " + cashier + ";");

    GuestReportData report;
    report.currency = "HUF";
    const std::string to = m_database.QueryValue("SELECT NOW() + INTERVAL 1 SECOND");
    ASSERT_EQ(session.Open(), ISqlSession::OpenResult::kOpen);
    ASSERT_EQ(session.Read(GuestPaymentsStatement(from, to),
                           [&](const ResultRow& row) {
                               report.payments.push_back(ParseGuestPayment(row.Text(0), row.Text(1)));
                           }),
              ISqlSession::ReadResult::kRead);
    session.Close();
    const std::string document = GuestReportDocument(report);
    EXPECT_NE(document.find("\r\n3000 HUF;[01] KESZPENZHUF;1 db;" + cashier + ";\r\n"), std::string::npos)
        << document;
}

TEST_F(GuestPaymentsOnTheStandIn, NothingIsRecordedWhenTheSaleIsNotTaken) {
    const GuestPaymentPlan plan = PlanBasePayment(ReadTicket(), {}, 0);
    {
        plat::ScriptedMessageBox cashier;
        cashier.QueueAnswer(plat::MessageAnswer::Cancel); // the customer gives up
        StandInDesk desk(m_reader);
        CServerSqlSession session(m_connection, 0);
        EXPECT_EQ(PayGuestFee(session, desk, Root(), plan, {}, {"penztar", "Kovács Anna"}),
                  PaymentOutcome::kNotTaken);
    }
    {
        // The register is gone: its port on another loopback address has no listener.
        plat::ScriptedMessageBox boxes;
        StandInDesk desk(m_reader, "127.0.0.2");
        CServerSqlSession session(m_connection, 0);
        EXPECT_EQ(PayGuestFee(session, desk, Root(), plan, {}, {"penztar", "Kovács Anna"}),
                  PaymentOutcome::kNotTaken);
        ASSERT_EQ(boxes.Shown().size(), 1U);
        EXPECT_NE(boxes.Shown()[0].text.find("Cannot connect"), std::string::npos) << boxes.Shown()[0].text;
    }
    {
        StandInDesk desk(m_reader);
        desk.fits = false; // a statement the link could not carry: the operator is told before any sale
        CServerSqlSession session(m_connection, 0);
        EXPECT_EQ(PayGuestFee(session, desk, Root(), plan, {}, {"penztar", "Kovács Anna"}),
                  PaymentOutcome::kNotTaken);
        ASSERT_EQ(desk.told.size(), 1U);
        EXPECT_NE(desk.told[0].find("Összeg: 3 000"), std::string::npos) << desk.told[0];
    }
    EXPECT_EQ(PaymentCount(), "0");
}

// Another desk showing the same ticket has a payment of it with the server: the count taken just
// before the sale refuses this one, whatever this panel's last read showed.
TEST_F(GuestPaymentsOnTheStandIn, APaymentPendingAtAnotherDeskRefusesTheSale) {
    const GuestPaymentPlan plan = PlanBasePayment(ReadTicket(), {}, 0);
    ASSERT_EQ(plan.total, 3000);
    // Received "tomorrow": the server leaves it pending for the whole test.
    m_database.Execute("INSERT INTO `ts_payments` (`mainTicketId`, `payMethod`, `tickedData`, `receivedAt`) "
                       "VALUES (" +
                       m_guests[0] + ", '[]', '[]', NOW() + INTERVAL 1 DAY)");
    plat::ScriptedMessageBox cashier; // would confirm a sale, were one sent
    cashier.QueueAnswer(plat::MessageAnswer::Ok);
    StandInDesk desk(m_reader);
    CServerSqlSession session(m_connection, 0);
    EXPECT_EQ(PayGuestFee(session, desk, Root(), plan, {}, {"penztar", "Kovács Anna"}),
              PaymentOutcome::kPending);
    EXPECT_EQ(desk.told, std::vector<std::string>{kPaymentPendingMessage});
    EXPECT_TRUE(cashier.Shown().empty()) << "no sale went to the register";
    EXPECT_EQ(PaymentCount(), "1");
}

// The panel of the program: a ticket shown by its card replaces the previous ticket's fees, total and
// pay buttons at once, and the pay button is busy while its dialogs run, so neither a second click nor
// the timer's refresh gets in; a taken payment empties the voucher edit and hides the button.
TEST_F(GuestPaymentsOnTheStandIn, PanelPaysOnlyTheShownTicketOnce) {
    g_serverConnection.Disconnect();
    AimAtStandIn(g_serverConnection, m_info);
    const std::uint32_t card = 3900000000U + Root() % 100000000U;
    m_database.Execute("UPDATE `users` SET `cardCode`=" + std::to_string(card) + " WHERE `id`=" + m_users[2]);
    CGuestInfoDlg panel;
    CGuestFeeRow previous;
    previous.guestId = 1;
    previous.doorGroupId = 1;
    previous.baseUnits = 1;
    previous.unitPrice = 700;
    g_guestFeeRows = {previous};
    panel.Item(CGuestInfoDlg::kIdPayBase)->show();
    auto* due = panel.ItemAs<QLabel>(CGuestInfoDlg::kIdTotalDue);
    due->setText(QStringLiteral("700 HUF"));

    ASSERT_TRUE(panel.ShowTicketForCard(card));
    EXPECT_EQ(g_guestTicketId, Root());
    // Read at once: nothing of the previous ticket stands beside the shown one's guests.
    ASSERT_EQ(g_guestFeeRows.size(), 3U);
    EXPECT_EQ(g_guestFeeRows[0].guestId, Root());
    EXPECT_EQ(std::to_string(panel.LastGuestId()), m_guests[2]);
    EXPECT_EQ(due->text().toStdString(), FormatAmount(3000));
    QWidget* pay = panel.Item(CGuestInfoDlg::kIdPayBase);
    ASSERT_FALSE(pay->isHidden());

    auto* voucher = panel.ItemAs<QLineEdit>(CGuestInfoDlg::kIdBaseVoucher);
    voucher->setText(QStringLiteral("100"));
    plat::ScriptedDialogRunner runner;
    plat::ScriptedMessageBox cashier;
    cashier.QueueAnswer(plat::MessageAnswer::Ok);
    runner.QueueStep([&](plat::DialogBase& payMode) {
        EXPECT_TRUE(panel.IsBusy());
        EXPECT_FALSE(pay->isEnabled());
        panel.PayBaseFee(); // a second click while the first payment's dialog runs
        g_guestFeeRows.clear();
        panel.RequestRefresh();
        panel.OnRefreshTick(); // the timer's tick changes nothing under the running payment
        EXPECT_TRUE(g_guestFeeRows.empty());
        payMode.EndDialog(plat::kIdOk);
    });
    g_guestFeeRows = ReadTicket();
    panel.PayBaseFee();
    EXPECT_EQ(runner.Runs(), 1);
    EXPECT_FALSE(panel.IsBusy());
    EXPECT_TRUE(voucher->text().isEmpty());
    EXPECT_TRUE(pay->isHidden());
    // One payment, pending or booked already.
    const std::string pendingFirst = PaymentCount();
    EXPECT_NE(pendingFirst, "2");
    const std::string paid =
        m_database.QueryValue("SELECT COUNT(*) FROM `guests` WHERE `basePayed`!=0 AND `id` IN (" +
                              m_guests[0] + ", " + m_guests[1] + ", " + m_guests[2] + ")");
    EXPECT_TRUE(pendingFirst == "1" || paid == "3") << pendingFirst << " " << paid;
    g_serverConnection.Disconnect();
    g_guestFeeRows.clear();
    g_guestTicketId = 0;
}

// Two desks show the same ticket. Desk A takes the base fee and the server books it, which removes
// its pending row; desk B, whose rows were read before that, is refused before its register is asked,
// is told, and shows the paid fees at once. One payment of the fee stands on the server.
TEST_F(GuestPaymentsOnTheStandIn, ASecondDeskCannotTakeAFeeBookedMeanwhile) {
    // A price of this test alone, so that the shared register's log shows whose sale it took.
    m_database.Execute("UPDATE `doorgroups` SET `guestUnitPrice`=1237 WHERE `id`=" + m_group);
    g_serverConnection.Disconnect();
    AimAtStandIn(g_serverConnection, m_info);
    const std::uint32_t card = 3800000000U + Root() % 100000000U;
    m_database.Execute("UPDATE `users` SET `cardCode`=" + std::to_string(card) + " WHERE `id`=" + m_users[0]);
    CGuestInfoDlg deskB;
    ASSERT_TRUE(deskB.ShowTicketForCard(card));
    ASSERT_EQ(g_guestFeeRows.size(), 3U);
    QWidget* pay = deskB.Item(CGuestInfoDlg::kIdPayBase);
    ASSERT_FALSE(pay->isHidden());

    const GuestPaymentPlan plan = PlanBasePayment(ReadTicket(), {}, 0);
    const std::string sale = "PLU 1, amount " + std::to_string(plan.total) + ", type C";
    const auto salesInLog = [&] {
        const std::string log = ReadFile(m_info.values["cash_register_log"]);
        std::size_t count = 0;
        for (std::size_t at = log.find(sale); at != std::string::npos; at = log.find(sale, at + 1))
            ++count;
        return count;
    };
    {
        plat::ScriptedMessageBox cashier;
        cashier.QueueAnswer(plat::MessageAnswer::Ok);
        StandInDesk deskA(m_reader);
        CServerSqlSession session(m_connection, 0);
        ASSERT_EQ(PayGuestFee(session, deskA, Root(), plan, {}, {"penztar-a", "Kovács Anna"}),
                  PaymentOutcome::kRecorded);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PaymentCount() != "0" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(PaymentCount(), "0") << "the server booked desk A's payment";
    const std::size_t salesBefore = salesInLog();
    ASSERT_GE(salesBefore, 1U) << "desk A's sale is in the register's log";

    plat::ScriptedDialogRunner runner;
    runner.QueueStep([](plat::DialogBase& payMode) { payMode.EndDialog(plat::kIdOk); });
    plat::ScriptedMessageBox boxes;
    boxes.QueueAnswer(plat::MessageAnswer::Ok); // the cashier would confirm a sale, were one sent
    deskB.PayBaseFee();
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, kPaidMeanwhileMessage);
    EXPECT_EQ(salesInLog(), salesBefore) << "desk B's register received nothing";
    EXPECT_EQ(PaymentCount(), "0");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=67 AND `guestId`=" +
                                    m_guests[0]),
              "1");
    // Desk B shows the ticket as it now stands.
    ASSERT_EQ(g_guestFeeRows.size(), 3U);
    for (const CGuestFeeRow& row : g_guestFeeRows)
        EXPECT_TRUE(row.basePaid) << row.guestId;
    EXPECT_TRUE(pay->isHidden());
    g_serverConnection.Disconnect();
    g_guestFeeRows.clear();
    g_guestTicketId = 0;
}

TEST_F(GuestPaymentsOnTheStandIn, RemovingRootAndMiddleKeepsTheRestLinked) {
    // The middle guest's district-card use is given back with the note's card part.
    m_database.Execute(
        "INSERT INTO `eventlist` (`time`, `event`, `userId`, `guestId`, `note`) VALUES (NOW(), 81, " +
        m_users[1] + ", " + m_guests[1] + ", 'Kártyaszám/név: 123456/Kiss Éva; Kedvezmény: 20%')");
    CServerSqlSession session(m_connection, 0);
    std::uint32_t ticketId = Root();
    ASSERT_TRUE(RemoveGuests(session, {static_cast<std::uint32_t>(std::stoul(m_guests[1]))}, ticketId));
    EXPECT_EQ(ticketId, Root());
    EXPECT_EQ(m_database.QueryValue("SELECT `linkTo` FROM `guests` WHERE `id`=" + m_guests[2]), m_guests[0]);
    EXPECT_EQ(
        m_database.QueryValue("SELECT `note` FROM `eventlist` WHERE `event`=82 AND `guestId`=" + m_guests[1]),
        "Kártyaszám/név: 123456/Kiss Éva;");
    EXPECT_EQ(m_database.QueryValue("SELECT `doorGroupId` FROM `users` WHERE `id`=" + m_users[1]), "0");

    // A paid guest stays; the root goes and the last guest becomes the root.
    m_database.Execute("UPDATE `guests` SET `basePayed`=1 WHERE `id`=" + m_guests[2]);
    ASSERT_TRUE(RemoveGuests(session, {static_cast<std::uint32_t>(std::stoul(m_guests[2]))}, ticketId));
    EXPECT_EQ(m_database.QueryValue("SELECT `doorGroup` FROM `guests` WHERE `id`=" + m_guests[2]), m_group);
    ASSERT_TRUE(RemoveGuests(session, {Root()}, ticketId));
    EXPECT_EQ(std::to_string(ticketId), m_guests[2]);
    EXPECT_EQ(m_database.QueryValue("SELECT `linkTo` FROM `guests` WHERE `id`=" + m_guests[2]), "0");
}

TEST_F(GuestPaymentsOnTheStandIn, SupervisorIsCheckedByTheServersLogin) {
    const std::string name = DevServerDatabase::UniqueName("fonok");
    m_database.CreateOperator(name, "titok-123");
    // The supervisor template holds the admin flag as an edit right.
    CServerSupervisorLogin login({"127.0.0.1", m_info.port, false, "", 0, "", "", m_info.ca, false});
    const struct {
        const char* password;
        SupervisorAnswer answer;
    } cases[] = {{"titok-123", SupervisorAnswer::kGranted}, {"rossz-jelszo", SupervisorAnswer::kRefused}};
    for (const auto& c : cases) {
        CServerSqlSession server(m_connection, 0);
        RecordingSession session(server);
        EXPECT_EQ(CheckSupervisor(login, session, name, c.password), c.answer) << c.password;
        for (const std::string& statement : session.statements)
            EXPECT_EQ(statement.find(c.password), std::string::npos) << statement;
    }
    m_database.DeleteOperator(name);
}

// A double-clicked event row of the events view: the guest of the row's user at the row's time is
// found, and the ticket shown is its group's root; a row the view did not mark as a guest's, or one
// without a door group, shows nothing and leaves the shown ticket as it was.
TEST_F(GuestPaymentsOnTheStandIn, EventRowShowsItsGuestsTicket) {
    g_serverConnection.Disconnect();
    AimAtStandIn(g_serverConnection, m_info);
    CGuestInfoDlg panel;
    CMyListCtrl list;
    int index = 0;
    for (const int column :
         {EVENTLIST_COL_DATETIME, EVENTLIST_COL_EVENT, EVENTLIST_COL_USER, EVENTLIST_COL_DOORGROUP})
        list.InsertColumnWithId(index++, {std::to_string(column)}, 80, column);
    const auto addRow = [&](const std::string& user, const std::string& doorGroup, bool guestRow) {
        const int row = list.InsertItem(list.GetItemCount(), "");
        list.SetItemTextById(row, EVENTLIST_COL_DATETIME, "2099-12-31 23:59:59");
        list.SetItemTextById(row, EVENTLIST_COL_EVENT, "[005] Belépés kártyával");
        list.SetItemTextById(row, EVENTLIST_COL_USER, "[" + user + ", 12345] ");
        list.SetItemTextById(row, EVENTLIST_COL_DOORGROUP, doorGroup);
        list.SetRowFlags(row, guestRow ? ROWFLAG_CHANGED : 0);
        return row;
    };
    const std::string group = "[" + m_group + "] Fizetés";
    const int lastGuest = addRow(m_users[2], group, true);
    const int notMarked = addRow(m_users[1], group, false);
    const int noGroup = addRow(m_users[1], "<n/a>", true);

    g_guestTicketId = 0;
    ASSERT_TRUE(panel.ShowTicketForEventRow(list, lastGuest));
    EXPECT_EQ(g_guestTicketId, Root()) << "the last guest of the group shows the whole ticket";
    panel.Refresh();
    EXPECT_EQ(g_guestFeeRows.size(), 3U);

    g_guestTicketId = 7;
    EXPECT_FALSE(panel.ShowTicketForEventRow(list, notMarked));
    EXPECT_FALSE(panel.ShowTicketForEventRow(list, noGroup));
    EXPECT_FALSE(panel.ShowTicketForEventRow(list, list.GetItemCount()));
    EXPECT_EQ(g_guestTicketId, 7U);
    g_serverConnection.Disconnect();
}

} // namespace
