#pragma once

#include "guest/IStatementReader.h"

#include <cstdint>
#include <optional>
#include <string>

// The `config` values of the cash register, read afresh for every sale.

inline constexpr const char* kCashRegisterSettingsStatement =
    "SELECT (SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPort' LIMIT 1), "
    "(SELECT `value` FROM `config` WHERE `name`='sam4SER420MServerPluDescription' LIMIT 1)";

struct CashRegisterSettings {
    // As configured, a signed decimal: 0 means no cash register; a value outside 1..65535 is a fault
    // of the configuration, never a port taken modulo 65536.
    long long port = 0;
    // The article text of the sale and redeemed-voucher lines, cut to its first 24 characters.
    std::string description;

    bool HasCashRegister() const { return port != 0; }
    bool IsPortValid() const { return port >= 1 && port <= 65535; }
};

// Nothing when the server link or the statement fails or gives no row.
std::optional<CashRegisterSettings> ReadCashRegisterSettings(IStatementReader& reader);
