#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CTcpClient;
class IStatementReader;
class QWidget;

// One sale handed to the cash register: the amounts of a payment, and the tender the cashier is told
// to press.
struct CashRegisterSale {
    std::int32_t amount = 0;          // to pay for the sale
    std::int32_t voucherSold = 0;     // value of vouchers sold with it
    std::int32_t voucherRedeemed = 0; // value of vouchers taken in payment
    bool payByCredit = false;
    bool payByCashOrCredit = false;
};

// The link to the cash-register server on this machine. It programs the PLU lines of the sale (one
// record per connection), asks the cashier to key the sale into the register, and clears the lines
// again, whatever the answer. Nothing is ever read back from the register server. A negative amount
// is refused before anything is sent, and when a line of the sale cannot be programmed the cashier
// is told so instead of being asked to key it in.
class CCashRegisterSale {
public:
    static constexpr int kConnectWaitMs = 3000;
    static constexpr int kSendWaitMs = 3000;

    // config comes through the reader; the register server listens on host.
    CCashRegisterSale(IStatementReader& reader, QWidget* parent, std::string host = "127.0.0.1");

    // True when the cashier confirmed the sale, or when no cash register is configured.
    bool Send(const CashRegisterSale& sale);

private:
    // A record on a new connection (connecting closes the one before); false when it did not go out.
    bool SendOnNewConnection(CTcpClient& client, std::uint16_t port, const std::string& record);
    // The PLU lines of the sale, before the cashier is asked: false unless every one went out.
    bool ProgramLines(CTcpClient& client, std::uint16_t port, const CashRegisterSale& sale,
                      const std::string& description, std::vector<std::uint32_t>& programmed);
    // Clears the lines, each on a connection of its own; a clearing that fails is skipped.
    void ClearLines(CTcpClient& client, std::uint16_t port, const std::vector<std::uint32_t>& lines);
    void ShowWarning(const char* text, bool withIcon);
    bool AskCashier(const std::string& prompt);

    IStatementReader& m_reader;
    QWidget* m_parent;
    std::string m_host;
};

// The sale on slot 0 of the UI thread's connection, with the boxes over parent.
bool SendSaleToCashRegister(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                            bool payByCredit, bool payByCashOrCredit, QWidget* parent = nullptr);
