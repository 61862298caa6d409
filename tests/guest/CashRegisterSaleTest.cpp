// The cash-register link against the register's stand-in over loopback sockets: what each connection
// carries, in order, what the cashier is shown, and what the call answers.
#include "devserver/CashRegisterPeer.h"
#include "guest/register/CCashRegisterSale.h"
#include "guest/register/CashRegisterPrompt.h"
#include "guest/register/CashRegisterSettings.h"
#include "net/CTcpClient.h"
#include "platform/qt/IMessageBox.h"
#include "tests/guest/ScriptedStatementReader.h"

#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Upper bound in milliseconds for each connect, send and wait on the peer, so a client that never
// connects or never closes fails the test rather than hanging it.
constexpr int kWaitMs = 5000;

// Bytes written as hexadecimal digits; blanks only group them.
std::string Bytes(std::string_view hex) {
    // Digits are collected in pairs and each pair is parsed as one base-16 byte, so "0A" gives the
    // byte 10. A trailing odd digit is dropped, and a character that is not hexadecimal makes
    // std::stoi throw.
    std::string bytes;
    std::string digits;
    for (const char c : hex) {
        // Only the blank is skipped; any other separator would reach std::stoi.
        if (c == ' ')
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

// "Belépő" in Windows-1250.
const std::string kDescription = "Belépő";
// Spliced into several expected records below, so it must stay the exact encoding of kDescription,
// or every sale and redeemed-voucher case fails together.
const std::string kDescriptionBytes = "42656CE970F5";

// The expected payloads are compared byte for byte with what the peer received. kSale1500,
// kSale1000 and kSale2000 differ only in the second four-byte group, and the cases pair them with
// sale amounts 1500, 1000 and 2000.
const std::string kSale1500 = Bytes("44 01000000 DC050000 43" + kDescriptionBytes);
const std::string kSale1000 = Bytes("44 01000000 E8030000 43" + kDescriptionBytes);
const std::string kSale2000 = Bytes("44 01000000 D0070000 43" + kDescriptionBytes);
const std::string kVoucherSold5000 = Bytes("44 02000000 88130000 45 5574616C76E16E79");
const std::string kVoucherRedeemed500 = Bytes("44 03000000 F4010000 43" + kDescriptionBytes);
// The clearing records keep the first group of the line they clear but carry zeros in the second
// group and a one-byte description. Whenever a prompt is shown, they follow the prompt whatever
// the cashier answers.
const std::string kClearSale = Bytes("44 01000000 00000000 43 2D");
const std::string kClearVoucherSold = Bytes("44 02000000 00000000 43 2D");
const std::string kClearVoucherRedeemed = Bytes("44 03000000 00000000 43 2D");

// The cashier: answers the prompt, and looks at the register's stand-in while the prompt is up.
class Cashier final : public plat::IMessageBox {
public:
    // Installs itself as the process-wide message box and remembers the one it replaced. The
    // destructor puts that one back, so a Cashier must outlive the Send it watches, and copying is
    // deleted so the restore happens once.
    Cashier(plat::MessageAnswer answer, std::function<void()> whilePrompted)
        : m_answer(answer), m_whilePrompted(std::move(whilePrompted)), m_previous(plat::SetMessageBox(this)) {
    }
    ~Cashier() override { plat::SetMessageBox(m_previous); }
    Cashier(const Cashier&) = delete;
    Cashier& operator=(const Cashier&) = delete;

    // Every request is recorded. Only an OK/Cancel box counts as the prompt: it runs the callback
    // and returns the scripted answer, while any other box gets Ok without the callback running.
    plat::MessageAnswer Show(QWidget* /*parent*/, const plat::MessageRequest& request) override {
        shown.push_back(request);
        if (request.buttons != plat::MessageButtons::OkCancel)
            return plat::MessageAnswer::Ok;
        // Send is blocked inside Show here, so what the callback sees of the peer is exactly what
        // was sent before the cashier was asked.
        m_whilePrompted();
        return m_answer;
    }

    std::vector<plat::MessageRequest> shown;

private:
    plat::MessageAnswer m_answer;
    std::function<void()> m_whilePrompted;
    IMessageBox* m_previous;
};

// Which box a case expects the cashier to see; kNone means Show was never called.
enum class Box { kNone, kPrompt, kVoucherForVoucher, kNegativeSale, kUnreachable };

// Where the configured port points.
enum class Port { kPeer, kZero, kPeerPlus65536, kNegative, kNothingListening, kUnreadable };

struct SaleCase {
    const char* name;
    CashRegisterSale sale;
    Port port;
    std::string description;
    plat::MessageAnswer answer;
    bool confirmed;
    Box box;
    // One entry per accepted connection, in accept order, holding all bytes it carried. An empty
    // string is a connection opened and closed with nothing sent, as for the zero-amount line when
    // only a voucher is sold.
    std::vector<std::string> connections;
    // How many of the connections carry what was sent before the cashier was asked.
    std::size_t beforePrompt;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const SaleCase& sale, std::ostream* out) {
    *out << sale.name;
}

class CashRegisterSaleTest : public testing::TestWithParam<SaleCase> {
protected:
    // Port 0 lets the system pick a free loopback port. ASSERT ends the test at once if the peer
    // cannot start, since every later step connects to it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.Start("127.0.0.1", 0, error)) << error;
    }

    // Returns the port text the settings statement will answer with. kUnreadable falls through to
    // an empty string, but that case never uses it because the statement read is made to fail
    // instead.
    std::string ConfiguredPort(Port port) {
        switch (port) {
        case Port::kPeer:
            return std::to_string(m_peer.Port());
        case Port::kZero:
            return "0";
        case Port::kPeerPlus65536:
            // Only ports above 65535 are produced here; the PortBeyond65535 case expects no
            // connection, so the client must reject such a port instead of truncating it onto the
            // peer.
            return std::to_string(m_peer.Port() + 65536);
        case Port::kNegative:
            return "-1";
        case Port::kNothingListening:
            return std::to_string(PortWithoutListener());
        case Port::kUnreadable:
            break;
        }
        return {};
    }

    // A port that was free a moment ago and has nobody listening now.
    static std::uint16_t PortWithoutListener() {
        // The port is read before Stop, and Stop frees it, so a connect to it is refused instead
        // of accepted.
        CashRegisterPeer gone;
        std::string error;
        EXPECT_TRUE(gone.Start("127.0.0.1", 0, error));
        const std::uint16_t port = gone.Port();
        gone.Stop();
        return port;
    }

    // Every connection's bytes once all have ended. A marker connection made now is accepted after
    // every earlier one, so none can still be waiting to be accepted.
    std::vector<std::string> SettledConnections() {
        CTcpClient marker;
        // The marker connects only after Send has returned, so every connection the client made is
        // already queued ahead of it.
        EXPECT_TRUE(marker.Connect("127.0.0.1", m_peer.Port(), kWaitMs));
        marker.SendText("END", kWaitMs);
        marker.Close();
        // Settled means the last connection is the marker and every connection, the marker
        // included, has closed. If that never happens within kWaitMs, the failure is recorded but
        // the bytes are still collected and compared.
        const bool settled = m_peer.WaitUntil(
            [](const std::vector<CashRegisterPeer::Connection>& connections) {
                if (connections.empty() || connections.back().bytes != "END")
                    return false;
                for (const auto& connection : connections) {
                    if (!connection.closed)
                        return false;
                }
                return true;
            },
            kWaitMs);
        EXPECT_TRUE(settled) << "the client left a connection open";
        std::vector<std::string> bytes;
        for (const auto& connection : m_peer.Connections())
            bytes.push_back(connection.bytes);
        // Drops the marker's own entry so only the client's connections are returned.
        if (!bytes.empty())
            bytes.pop_back();
        return bytes;
    }

    CashRegisterPeer m_peer;
};

TEST_P(CashRegisterSaleTest, SendsEachRecordOnItsOwnConnection) {
    const SaleCase& sale = GetParam();
    ScriptedStatementReader reader;
    // An unreadable case makes the settings read fail with kNoLink. Every other case answers one
    // row: the configured port text, then the description.
    if (sale.port == Port::kUnreadable) {
        reader.Fail(kCashRegisterSettingsStatement, StatementRead::kNoLink);
    } else {
        reader.Answer(kCashRegisterSettingsStatement, {{ConfiguredPort(sale.port), sale.description}});
    }

    std::vector<std::string> atPrompt;
    // The prompt callback snapshots the peer's connections into atPrompt, which the kPrompt branch
    // later compares with the expected prefix.
    Cashier cashier(sale.answer, [&] {
        // The client waits in the prompt, so whatever reaches the peer now was sent before it.
        const std::vector<std::string> expected(sale.connections.begin(),
                                                sale.connections.begin() +
                                                    static_cast<std::ptrdiff_t>(sale.beforePrompt));
        // The result is ignored on purpose: if the prefix never arrives, the atPrompt comparison
        // in the kPrompt branch reports the difference.
        m_peer.WaitUntil(
            [&](const std::vector<CashRegisterPeer::Connection>& connections) {
                std::vector<std::string> bytes;
                for (const auto& connection : connections)
                    bytes.push_back(connection.bytes);
                return bytes == expected;
            },
            kWaitMs);
        for (const auto& connection : m_peer.Connections())
            atPrompt.push_back(connection.bytes);
    });

    // Send's return value is what the caller gets back: true when the sale stands, including when
    // no register is configured.
    EXPECT_EQ(CCashRegisterSale(reader, nullptr).Send(sale.sale), sale.confirmed);
    // Compared after Send returns, so this list also covers the clearing connections made after
    // the prompt.
    EXPECT_EQ(SettledConnections(), sale.connections);

    switch (sale.box) {
    case Box::kNone:
        EXPECT_TRUE(cashier.shown.empty());
        break;
    case Box::kPrompt: {
        ASSERT_EQ(cashier.shown.size(), 1U);
        const plat::MessageRequest& prompt = cashier.shown.front();
        // rfind with position 0 can only match at the start, so this checks that the text begins
        // with the total line.
        EXPECT_EQ(prompt.text.rfind("Fizetendő összesen: ", 0), 0U) << prompt.text;
        EXPECT_EQ(prompt.icon, plat::MessageIcon::Information);
        // The default is an index into buttonTexts, so 1 selects the second, cancelling button.
        EXPECT_EQ(prompt.defaultButton, 1) << "Cancel is the default";
        EXPECT_EQ(prompt.buttonTexts, (std::vector<std::string>{"OK", "Mégse"}));
        EXPECT_EQ(atPrompt, std::vector<std::string>(sale.connections.begin(),
                                                     sale.connections.begin() +
                                                         static_cast<std::ptrdiff_t>(sale.beforePrompt)));
        break;
    }
    case Box::kVoucherForVoucher:
        ASSERT_EQ(cashier.shown.size(), 1U);
        EXPECT_EQ(cashier.shown[0].text, "Utalvány vásárlása utalvány felhasználásával nem megengedett!");
        EXPECT_EQ(cashier.shown[0].icon, plat::MessageIcon::Warning);
        // An empty statement list proves the voucher-for-voucher check runs before the settings
        // are read, so no port or description is ever looked up.
        EXPECT_TRUE(reader.Statements().empty()) << "refused before anything is read";
        break;
    case Box::kNegativeSale:
        ASSERT_EQ(cashier.shown.size(), 1U);
        EXPECT_EQ(cashier.shown[0].text, kNegativeSaleMessage);
        EXPECT_EQ(cashier.shown[0].icon, plat::MessageIcon::Warning);
        EXPECT_TRUE(reader.Statements().empty()) << "refused before anything is read";
        break;
    case Box::kUnreachable:
        ASSERT_EQ(cashier.shown.size(), 1U);
        // Checked literally, together with no icon, as the one box shown when the register cannot
        // be reached.
        EXPECT_EQ(cashier.shown[0].text, "Cannot connect to Sam4S ER-420M Server!");
        EXPECT_EQ(cashier.shown[0].icon, plat::MessageIcon::None);
        break;
    }
}

using plat::MessageAnswer;

// beforePrompt counts how many leading connections must already have arrived when the prompt
// shows; SaleWithVoucherSold, for example, sends both lines first and both clearing records after.
// With port "0", Send returns true with no connection and no box, even though the cashier would
// answer Cancel. Unreadable settings give false with no box at all.
INSTANTIATE_TEST_SUITE_P(
    Sales, CashRegisterSaleTest,
    testing::Values(
        SaleCase{"SaleOnly",
                 {1500, 0, 0, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 true,
                 Box::kPrompt,
                 {kSale1500, kClearSale},
                 1},
        SaleCase{"VoucherSoldAlone",
                 {0, 5000, 0, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 true,
                 Box::kPrompt,
                 {"", kVoucherSold5000, kClearVoucherSold},
                 2},
        SaleCase{"SaleWithVoucherSold",
                 {2000, 5000, 0, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 true,
                 Box::kPrompt,
                 {kSale2000, kVoucherSold5000, kClearSale, kClearVoucherSold},
                 2},
        SaleCase{"SaleWithVoucherRedeemed",
                 {1000, 0, 500, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 true,
                 Box::kPrompt,
                 {kSale1000, kVoucherRedeemed500, kClearSale, kClearVoucherRedeemed},
                 2},
        SaleCase{"VoucherRedeemedAlone",
                 {0, 0, 500, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 true,
                 Box::kPrompt,
                 {"", kVoucherRedeemed500, kClearVoucherRedeemed},
                 2},
        SaleCase{"CashierCancelsYetLinesAreCleared",
                 {1500, 0, 0, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Cancel,
                 false,
                 Box::kPrompt,
                 {kSale1500, kClearSale},
                 1},
        SaleCase{"VoucherBoughtWithVoucher",
                 {1000, 5000, 500, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kVoucherForVoucher,
                 {},
                 0},
        // A negative amount cannot be keyed in; the prompt would show it as 4294966296.
        SaleCase{"NegativeSale",
                 {-1000, 5000, 0, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kNegativeSale,
                 {},
                 0},
        SaleCase{"NegativeVoucherRedeemed",
                 {1500, 0, -500, false, false},
                 Port::kPeer,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kNegativeSale,
                 {},
                 0},
        SaleCase{"NoCashRegisterConfigured",
                 {1500, 0, 0, false, false},
                 Port::kZero,
                 kDescription,
                 MessageAnswer::Cancel,
                 true,
                 Box::kNone,
                 {},
                 0},
        SaleCase{"SettingsUnreadable",
                 {1500, 0, 0, false, false},
                 Port::kUnreadable,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kNone,
                 {},
                 0},
        SaleCase{"NothingListening",
                 {1500, 0, 0, false, false},
                 Port::kNothingListening,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kUnreachable,
                 {},
                 0},
        // Taken modulo 65536 this port would reach the peer.
        SaleCase{"PortBeyond65535",
                 {1500, 0, 0, false, false},
                 Port::kPeerPlus65536,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kUnreachable,
                 {},
                 0},
        SaleCase{"NegativePort",
                 {1500, 0, 0, false, false},
                 Port::kNegative,
                 kDescription,
                 MessageAnswer::Ok,
                 false,
                 Box::kUnreachable,
                 {},
                 0},
        // 30 characters: the record keeps the first 24 (34 bytes); the clearing record is unchanged.
        SaleCase{
            "DescriptionCutTo24Characters",
            {1500, 0, 0, false, false},
            Port::kPeer,
            "Termálfürdő napijegy, felnőtt!",
            MessageAnswer::Ok,
            true,
            Box::kPrompt,
            {Bytes("44 01000000 DC050000 43 5465726DE16C66FC7264F5206E6170696A6567792C206665"), kClearSale},
            1}),
    [](const testing::TestParamInfo<SaleCase>& sale) { return std::string(sale.param.name); });

// A register server that takes one connection and no more: it never accepts, and its queue of one is
// full after the first connection, so the next one is never answered and its connect runs out.
class OneConnectionPeer {
public:
    // Binding to port 0 lets the system choose a port, and getsockname writes it back into
    // address, so m_port is the real listening port. The chain stops at the first failing call,
    // and the failure is recorded rather than ending the test.
    OneConnectionPeer() {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool listening = m_socket >= 0 &&
                               ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                               ::listen(m_socket, 0) == 0 &&
                               ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening);
        m_port = ntohs(address.sin_port);
    }
    // Closing the listening socket also drops the connection left waiting in its queue.
    ~OneConnectionPeer() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    OneConnectionPeer(const OneConnectionPeer&) = delete;
    OneConnectionPeer& operator=(const OneConnectionPeer&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

// The register's server takes the first connection, which carries no line here, but not the one of
// the voucher line: the cashier must not be told to key in a line the register does not hold.
TEST(CashRegisterSale, TheCashierIsNotAskedToKeyALineThatCouldNotBeProgrammed) {
    // Selling a voucher alone opens a first, empty connection for the sale line, which this peer
    // queues; the voucher line's connect then runs out after its timeout.
    OneConnectionPeer peer;
    ScriptedStatementReader reader;
    reader.Answer(kCashRegisterSettingsStatement, {{std::to_string(peer.Port()), kDescription}});
    // The callback is empty because the prompt must never be shown here; the only box expected is
    // the Ok-only unreachable message.
    Cashier cashier(plat::MessageAnswer::Ok, [] {});
    EXPECT_FALSE(CCashRegisterSale(reader, nullptr).Send({0, 5000, 0, false, false}));
    ASSERT_EQ(cashier.shown.size(), 1U);
    EXPECT_EQ(cashier.shown[0].text, "Cannot connect to Sam4S ER-420M Server!");
    // Ok-only buttons show this box is the connection error, not an OK/Cancel prompt.
    EXPECT_EQ(cashier.shown[0].buttons, plat::MessageButtons::Ok);
}

// A sale and the exact prompt text it must produce.
struct PromptCase {
    const char* name;
    CashRegisterSale sale;
    std::string text;
};

void PrintTo(const PromptCase& prompt, std::ostream* out) {
    *out << prompt.name;
}

class CashRegisterPromptTest : public testing::TestWithParam<PromptCase> {};

TEST_P(CashRegisterPromptTest, TellsTheCashierWhichKeysToPress) {
    const PromptCase& prompt = GetParam();
    const CashRegisterSale& sale = prompt.sale;
    // Calls the prompt builder directly with a fixed description. The tender line comes from
    // CashRegisterTenderText, so these cases also cover how the two payment flags combine.
    EXPECT_EQ(BuildCashRegisterPrompt(sale.amount, sale.voucherSold, sale.voucherRedeemed, "Belépő",
                                      CashRegisterTenderText(sale.payByCredit, sale.payByCashOrCredit)),
              prompt.text);
}

// Appended to every prompt. The key lines already end in a newline, so its leading newline leaves
// a blank line before the closing sentence.
const std::string kGiveUp = "\nHa a vevő eláll a befizetéstől, kattintson a \"Mégse\" gombra!";

// The total is the amount plus the voucher sold, so 2000 and 5000 give 7000. A redeemed voucher is
// not added: 1000 with 500 redeemed still totals 1000. The breakdown lines appear only when a
// voucher is involved, and the keyed numbers 1, 2 and 3 stand for the sale, voucher-sold and
// voucher-redeemed lines, in that order.
INSTANTIATE_TEST_SUITE_P(
    Prompts, CashRegisterPromptTest,
    testing::Values(
        PromptCase{"SaleInCash",
                   {1500, 0, 0, false, false},
                   "Fizetendő összesen: 1500\n\nÜsse be a pénztárgépen:\n\n\t1\n\tÁRUCIKK\n\tKP.FIZET\n" +
                       kGiveUp},
        PromptCase{"SaleByCredit",
                   {1500, 0, 0, true, false},
                   "Fizetendő összesen: 1500\n\nÜsse be a pénztárgépen:\n\n\t1\n\tÁRUCIKK\n\tHITEL 1\n" +
                       kGiveUp},
        // Cash or credit wins over credit alone.
        PromptCase{"SaleByCashOrCredit",
                   {1500, 0, 0, true, true},
                   "Fizetendő összesen: 1500\n\nÜsse be a pénztárgépen:\n\n\t1\n\tÁRUCIKK\n\tKP.FIZET vagy "
                   "HITEL 1\n" +
                       kGiveUp},
        PromptCase{"VoucherSoldAlone",
                   {0, 5000, 0, false, false},
                   "Fizetendő összesen: 5000\nBelépő: 0\nUtalvány: 5000\n\nÜsse be a pénztárgépen:\n\n"
                   "\t2\n\tÁRUCIKK\n\tKP.FIZET\n" +
                       kGiveUp},
        PromptCase{"SaleWithVoucherSold",
                   {2000, 5000, 0, true, false},
                   "Fizetendő összesen: 7000\nBelépő: 2000\nUtalvány: 5000\n\nÜsse be a pénztárgépen:\n\n"
                   "\t1\n\tÁRUCIKK\n\t2\n\tÁRUCIKK\n\tHITEL 1\n" +
                       kGiveUp},
        PromptCase{"SaleWithVoucherRedeemed",
                   {1000, 0, 500, false, false},
                   "Fizetendő összesen: 1000\nBeváltandó utalvány: 500\n\nÜsse be a pénztárgépen:\n\n"
                   "\t1\n\tÁRUCIKK\n\tKP.FIZET\n\n\t3\n\tÁRUCIKK\n\tUTALVÁNY BEVÁLTÁSA\n" +
                       kGiveUp},
        // Nothing is paid at the register: no tender key.
        PromptCase{"VoucherRedeemedAlone",
                   {0, 0, 500, false, true},
                   "Fizetendő összesen: 0\nBeváltandó utalvány: 500\n\nÜsse be a pénztárgépen:\n\n"
                   "\t3\n\tÁRUCIKK\n\tUTALVÁNY BEVÁLTÁSA\n" +
                       kGiveUp}),
    [](const testing::TestParamInfo<PromptCase>& prompt) { return std::string(prompt.param.name); });

} // namespace
