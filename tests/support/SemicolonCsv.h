#pragma once

#include <string>
#include <string_view>
#include <vector>

// A semicolon-separated text as the rules of RFC 4180 read it, with ';' in place of ',': a record
// ends in CR LF (the last may lack it), a field in double quotes may hold ';', CR, LF and doubled
// quotes. Whatever breaks a rule (a quote inside an unquoted field, text after a closing quote, a CR
// or LF alone outside quotes, a quote never closed) stops the reading and is told in `error`, beside
// the records read before it.
struct SemicolonCsv {
    std::vector<std::vector<std::string>> records;
    std::string error;
};

SemicolonCsv ReadSemicolonCsv(std::string_view text);
