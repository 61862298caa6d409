/*
 * Builds the text the cashier reads while the sale waits: the total, the voucher lines, the
 * register keys to press, which RegisterKeys chooses from the amounts that are non-zero, and the
 * Cancel word.
 */
#include "guest/register/CashRegisterPrompt.h"

namespace {

// "%u" of an amount, as the register's keys count it.
std::string Unsigned(std::int32_t amount) {
    // A negative amount shows as its unsigned 32-bit wrap, so -1 prints 4294967295.
    return std::to_string(static_cast<std::uint32_t>(amount));
}

std::string RegisterKeys(std::int32_t amount, std::int32_t voucherSold, std::int32_t voucherRedeemed,
                         std::string_view tender) {
    const std::string pay = "\t" + std::string(tender) + "\n";
    // A sold voucher decides the keys alone, and voucherRedeemed is not looked at then.
    if (voucherSold != 0)
        return (amount != 0 ? "\t1\n\tÁRUCIKK\n\t2\n\tÁRUCIKK\n" : "\t2\n\tÁRUCIKK\n") + pay;
    const std::string redeem = "\t3\n\tÁRUCIKK\n\tUTALVÁNY BEVÁLTÁSA\n";
    if (voucherRedeemed != 0)
        return amount != 0 ? "\t1\n\tÁRUCIKK\n" + pay + "\n" + redeem : redeem;
    return "\t1\n\tÁRUCIKK\n" + pay;
}

} // namespace

std::string CashRegisterTenderText(bool payByCredit, bool payByCashOrCredit) {
    if (payByCashOrCredit)
        return "KP.FIZET vagy HITEL 1";
    return payByCredit ? "HITEL 1" : "KP.FIZET";
}

std::string BuildCashRegisterPrompt(std::int32_t amount, std::int32_t voucherSold,
                                    std::int32_t voucherRedeemed, std::string_view description,
                                    std::string_view tender) {
    // Summed in 64 bits so that two large int32 values cannot overflow: 2147483647 + 1 prints
    // 2147483648.
    const std::int64_t total = std::int64_t{amount} + voucherSold;
    std::string text = "Fizetendő összesen: " + std::to_string(total) + "\n";
    if (voucherSold != 0)
        text += std::string(description) + ": " + Unsigned(amount) + "\nUtalvány: " + Unsigned(voucherSold) +
                "\n";
    if (voucherRedeemed != 0)
        text += "Beváltandó utalvány: " + Unsigned(voucherRedeemed) + "\n";
    text += "\nÜsse be a pénztárgépen:\n\n";
    text += RegisterKeys(amount, voucherSold, voucherRedeemed, tender);
    text += "\nHa a vevő eláll a befizetéstől, kattintson a \"" + std::string(kCashRegisterCancelText) +
            "\" gombra!";
    return text;
}
