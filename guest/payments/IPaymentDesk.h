#pragma once

#include "guest/paymodes/CPaymentChoice.h"
#include "platform/qt/IMessageBox.h"

#include <cstdint>
#include <string>

// What a payment needs besides its statements: the pay-mode question, the invoicing program's file, the
// cash register and the operator's boxes. The program's desk shows the real dialogs; tests script it.
class IPaymentDesk {
public:
    virtual ~IPaymentDesk() = default;
    // The pay-mode dialog over the choice; false when the operator cancelled it.
    virtual bool AskPayMode(CPaymentChoice& choice) = 0;
    virtual void WriteInvoice(const CPaymentChoice& choice, std::int32_t grossAmount,
                              std::int32_t voucherAmount) = 0;
    // True when the cashier confirmed the sale on the register (or no register is configured).
    virtual bool SendSale(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                          bool payByCredit) = 0;
    // Whether the server link can carry the statement at all.
    virtual bool Fits(const std::string& statement) = 0;
    virtual void Tell(const std::string& text, plat::MessageIcon icon) = 0;
};
