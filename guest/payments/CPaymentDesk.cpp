/*
 * Connects the IPaymentDesk interface to the program's pay-mode dialog, invoice file, cash
 * register and message boxes. Each override forwards to one helper and uses m_parent as the owner
 * window. RecordUserPaymentAtDesk builds a slot-0 session and a desk, and hands both to
 * RecordUserPayment together with the operator's names.
 */
#include "guest/payments/CPaymentDesk.h"

#include "common/OperatorSession.h"
#include "guest/invoice/InvoiceImportFile.h"
#include "guest/payments/GuestPaymentStatements.h"
#include "guest/payments/GuestPayments.h"
#include "guest/paymodes/CPaymodeDlg.h"
#include "guest/register/CCashRegisterSale.h"
#include "net/ServerConnections.h"
#include "net/ServerProtocol.h"
#include "platform/qt/IDialogRunner.h"
#include "views/frame/CServerSqlSession.h"

bool CPaymentDesk::AskPayMode(CPaymentChoice& choice) {
    CPaymodeDlg dialog(m_parent);
    dialog.choice = &choice;
    // The choice is filled in by the dialog through the pointer; any close other than OK counts as
    // cancelled.
    return plat::RunModal(dialog) == plat::kIdOk;
}

void CPaymentDesk::WriteInvoice(const CPaymentChoice& choice, std::int32_t grossAmount,
                                std::int32_t voucherAmount) {
    WriteInvoiceImportXml(choice, grossAmount, voucherAmount);
}

bool CPaymentDesk::SendSale(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                            bool payByCredit) {
    return SendSaleToCashRegister(amount, voucherSold, voucherRedeemed, payByCredit, false, m_parent);
}

bool CPaymentDesk::Fits(const std::string& statement) {
    if (g_serverConnection.IsExtendedProtocol())
        return true;
    std::string encoded;
    // On the legacy road the statement is encoded first; a failed encoding, or one whose length
    // plus one byte exceeds the limit, does not fit.
    return EncodeTextArgument(statement, encoded) &&
           encoded.size() + 1 <= CServerConnection::kMaxLegacyStatementBytes;
}

void CPaymentDesk::Tell(const std::string& text, plat::MessageIcon icon) {
    plat::ShowMessage(m_parent, text, "KorvantaClient", plat::MessageButtons::Ok, icon);
}

bool RecordUserPaymentAtDesk(QWidget* parent, std::uint32_t userId, std::int32_t amount) {
    CServerSqlSession session(g_serverConnection, 0);
    CPaymentDesk desk(parent);
    // The clerk is the operator's person name, or the login name when no person name is available.
    return RecordUserPayment(session, desk, userId, amount,
                             {g_operatorName, ClerkName(g_operatorPersonName, g_operatorName)});
}
