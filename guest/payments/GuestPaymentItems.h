#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The JSON texts of a `ts_payments` row, in the exact shapes the server parses: every value a decimal
// number in double quotes, items joined by ", ", an empty array "[]".

std::string TicketItemJson(std::uint32_t guestId, std::uint32_t programId, std::uint32_t doorGroupId,
                           std::uint32_t numAccessRights, std::int32_t unitPrice, std::int32_t units,
                           std::int32_t price);
// A discount item (discount true, a negative price) or an item without time units (its fee).
std::string OtherItemJson(std::uint32_t guestId, std::uint32_t doorGroupId, std::int32_t price,
                          bool discount);
std::string PayMethodItemJson(std::uint32_t methodId, std::int32_t paid);
std::string JsonArray(const std::vector<std::string>& items);
