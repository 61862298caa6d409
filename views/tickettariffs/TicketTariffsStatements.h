#pragma once

#include <cstdint>
#include <string>

std::string BuildTicketTariffsSelect();
// A time zone rule names the tariff in one of its ten daily periods.
std::string BuildTicketTariffReferenceCheck(std::uint32_t id);
std::string BuildTicketTariffDelete(std::uint32_t id);
// The price is written as the text of its cell.
std::string BuildTicketTariffInsert(const std::string& name, const std::string& price);
std::string BuildTicketTariffUpdate(const std::string& name, const std::string& price, std::uint32_t id);
