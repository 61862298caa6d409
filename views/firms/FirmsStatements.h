#pragma once

#include <array>
#include <cstdint>
#include <string>

// The twelve written values of a firm, in column order: name, VAT number, bank account, state,
// address, postal code, phone, e-mail, web page, short name, bonus units by terminal, bonus per day.
using FirmValues = std::array<std::string, 12>;

std::string BuildFirmsSelect();
// A user still belongs to the firm.
std::string BuildFirmReferenceCheck(std::uint32_t id);
std::string BuildFirmDelete(std::uint32_t id);
// Every value, the two bonus numbers too, is written as a text.
std::string BuildFirmInsert(const FirmValues& values);
std::string BuildFirmUpdate(const FirmValues& values, std::uint32_t id);
