/*
 * Sends one sale to the cash-register server and waits on the cashier. Send checks the amounts,
 * reads the settings through the reader and connects; ProgramLines then writes each needed PLU
 * line, the sale line on the first connection and a voucher line on a new one. The cashier is
 * shown the keys to press, and ClearLines zeroes every line that went out, whether the answer was
 * OK or Cancel, or the programming failed. The `programmed` list ties these steps together: only
 * the lines recorded in it are cleared.
 */
#include "guest/register/CCashRegisterSale.h"

#include "guest/CServerStatementReader.h"
#include "guest/register/CashRegisterPrompt.h"
#include "guest/register/CashRegisterRecord.h"
#include "guest/register/CashRegisterSettings.h"
#include "net/CTcpClient.h"
#include "net/ServerConnections.h"
#include "platform/qt/IMessageBox.h"

#include <utility>

namespace {

constexpr const char* kCaption = "KorvantaClient";

} // namespace

CCashRegisterSale::CCashRegisterSale(IStatementReader& reader, QWidget* parent, std::string host)
    : m_reader(reader), m_parent(parent), m_host(std::move(host)) {}

bool CCashRegisterSale::Send(const CashRegisterSale& sale) {
    // With both voucher fields set, ProgramLines would program only the sold voucher, so the mix
    // is refused before anything is sent.
    if (sale.voucherSold != 0 && sale.voucherRedeemed != 0) {
        ShowWarning(kVoucherForVoucherMessage, true);
        return false;
    }
    if (sale.amount < 0 || sale.voucherSold < 0 || sale.voucherRedeemed < 0) {
        ShowWarning(kNegativeSaleMessage, true);
        return false;
    }
    const std::optional<CashRegisterSettings> settings = ReadCashRegisterSettings(m_reader);
    // Unreadable settings return false without a box from this class.
    if (!settings)
        return false;
    // No register configured counts as success, so the sale goes on without one.
    if (!settings->HasCashRegister())
        return true;
    if (!settings->IsPortValid()) {
        ShowWarning(kCashRegisterUnreachableMessage, false);
        return false;
    }
    const auto port = static_cast<std::uint16_t>(settings->port);
    CTcpClient client;
    if (!client.Connect(m_host, port, kConnectWaitMs)) {
        ShowWarning(kCashRegisterUnreachableMessage, false);
        return false;
    }
    std::vector<std::uint32_t> programmed;
    if (!ProgramLines(client, port, sale, settings->description, programmed)) {
        // A line the register does not hold would be keyed in at whatever it held before.
        ClearLines(client, port, programmed);
        client.Close();
        ShowWarning(kCashRegisterUnreachableMessage, false);
        return false;
    }
    const std::string tender = CashRegisterTenderText(sale.payByCredit, sale.payByCashOrCredit);
    const bool confirmed = AskCashier(BuildCashRegisterPrompt(
        sale.amount, sale.voucherSold, sale.voucherRedeemed, settings->description, tender));
    // Cleared after the answer either way, so a cancelled sale leaves no amount on the register's
    // lines.
    ClearLines(client, port, programmed);
    client.Close();
    return confirmed;
}

bool CCashRegisterSale::ProgramLines(CTcpClient& client, std::uint16_t port, const CashRegisterSale& sale,
                                     const std::string& description, std::vector<std::uint32_t>& programmed) {
    // The first connection carries the sale line, and stays open while the cashier is asked.
    if (sale.amount != 0) {
        const std::string record = BuildPluRecord(kPluSale, sale.amount, kPluTypeSale, description);
        // A short send counts as failure; the line is not yet recorded, so it is not cleared
        // afterwards.
        if (client.Send(record.data(), record.size(), kSendWaitMs) != record.size())
            return false;
        programmed.push_back(kPluSale);
    }
    // Sold and redeemed vouchers are exclusive, since Send refuses both, so at most two lines go
    // out: amount 500 with voucherSold 1000 programs PLU 1 and then PLU 2.
    if (sale.voucherSold != 0) {
        if (!SendOnNewConnection(
                client, port,
                BuildPluRecord(kPluVoucherSold, sale.voucherSold, kPluTypeVoucher, kVoucherArticleText)))
            return false;
        programmed.push_back(kPluVoucherSold);
    } else if (sale.voucherRedeemed != 0) {
        if (!SendOnNewConnection(
                client, port,
                BuildPluRecord(kPluVoucherRedeemed, sale.voucherRedeemed, kPluTypeSale, description)))
            return false;
        programmed.push_back(kPluVoucherRedeemed);
    }
    return true;
}

void CCashRegisterSale::ClearLines(CTcpClient& client, std::uint16_t port,
                                   const std::vector<std::uint32_t>& lines) {
    // Results are ignored, so every line is tried even when an earlier clearing fails.
    for (const std::uint32_t line : lines)
        SendOnNewConnection(client, port, BuildPluClearingRecord(line));
}

bool CCashRegisterSale::SendOnNewConnection(CTcpClient& client, std::uint16_t port,
                                            const std::string& record) {
    // A failed connect skips the send through the &&.
    return client.Connect(m_host, port, kConnectWaitMs) &&
           client.Send(record.data(), record.size(), kSendWaitMs) == record.size();
}

void CCashRegisterSale::ShowWarning(const char* text, bool withIcon) {
    plat::MessageRequest request{text, kCaption, plat::MessageButtons::Ok,
                                 withIcon ? plat::MessageIcon::Warning : plat::MessageIcon::None, 0};
    request.buttonTexts = {kCashRegisterOkText};
    plat::CurrentMessageBox().Show(m_parent, request);
}

bool CCashRegisterSale::AskCashier(const std::string& prompt) {
    // Cancel is the default: a stray Enter must not confirm a sale.
    plat::MessageRequest request{prompt, kCaption, plat::MessageButtons::OkCancel,
                                 plat::MessageIcon::Information, 1};
    request.buttonTexts = {kCashRegisterOkText, kCashRegisterCancelText};
    // Any answer other than Ok returns false.
    return plat::CurrentMessageBox().Show(m_parent, request) == plat::MessageAnswer::Ok;
}

bool SendSaleToCashRegister(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                            bool payByCredit, bool payByCashOrCredit, QWidget* parent) {
    // The reader works on slot 0 of g_serverConnection, and the host stays the default.
    CServerStatementReader reader(g_serverConnection, 0);
    return CCashRegisterSale(reader, parent)
        .Send({amount, voucherSold, voucherRedeemed, payByCredit, payByCashOrCredit});
}
