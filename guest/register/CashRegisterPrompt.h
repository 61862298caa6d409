#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the cashier is told while a sale waits on the cash register.

// The Cancel button's text: the prompt names it, so the box must show exactly this word.
inline constexpr const char* kCashRegisterCancelText = "Mégse";
inline constexpr const char* kCashRegisterOkText = "OK";

inline constexpr const char* kVoucherForVoucherMessage =
    "Utalvány vásárlása utalvány felhasználásával nem megengedett!";
inline constexpr const char* kCashRegisterUnreachableMessage = "Cannot connect to Sam4S ER-420M Server!";
inline constexpr const char* kNegativeSaleMessage = "Negatív összeg nem üthető be a pénztárgépen!";

// The tender key to press: "KP.FIZET vagy HITEL 1", "HITEL 1" or "KP.FIZET".
std::string CashRegisterTenderText(bool payByCredit, bool payByCashOrCredit);

// The total, the voucher lines, the keys to press for the PLU lines in use, and how to give up.
std::string BuildCashRegisterPrompt(std::int32_t amount, std::int32_t voucherSold,
                                    std::int32_t voucherRedeemed, std::string_view description,
                                    std::string_view tender);
