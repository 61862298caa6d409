#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The mail that tells a user which of the user's data an operator changed.

// Bits 0 and 1 of a change mask: the id and the name are listed in every notice.
inline constexpr std::uint64_t kAlwaysListedColumns = 0x3;

// The HTML body: the server's name (and description when there is one), then one table row per
// column whose bit is set in the mask, in column order, with the column's header and the row's
// cell (both HTML-escaped). Columns past 63 are never listed.
std::string BuildChangeNoticeBody(const std::string& serverName, const std::string& serverDescription,
                                  const std::vector<std::string>& headers,
                                  const std::function<std::string(int column)>& cellOf, std::uint64_t mask);
// The user's address with the blanks around it trimmed; empty when it cannot stand alone in the
// mail's envelope and header (line breaks, angle brackets or blanks inside it).
std::string ChangeNoticeRecipient(std::string_view email);
// The subject without line breaks.
std::string ChangeNoticeSubject(std::string_view serverName);
