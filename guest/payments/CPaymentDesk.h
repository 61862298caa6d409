#pragma once

#include "guest/payments/IPaymentDesk.h"

class QWidget;

// The program's desk: the pay-mode dialog, the invoice file and the cash register on slot 0 of the UI
// thread's connection, and message boxes over the parent.
class CPaymentDesk final : public IPaymentDesk {
public:
    explicit CPaymentDesk(QWidget* parent) : m_parent(parent) {}

    bool AskPayMode(CPaymentChoice& choice) override;
    void WriteInvoice(const CPaymentChoice& choice, std::int32_t grossAmount,
                      std::int32_t voucherAmount) override;
    bool SendSale(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                  bool payByCredit) override;
    // The extended road takes any length; the legacy road has its limit.
    bool Fits(const std::string& statement) override;
    void Tell(const std::string& text, plat::MessageIcon icon) override;

private:
    QWidget* m_parent;
};

// A single amount paid for a user (the user editor's pass payment), with the program's dialogs over
// parent and the event row on slot 0 of the UI thread's connection; true when taken and recorded.
bool RecordUserPaymentAtDesk(QWidget* parent, std::uint32_t userId, std::int32_t amount);
