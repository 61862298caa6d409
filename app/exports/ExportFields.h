#pragma once

#include "platform/core/NumberText.h"

#include <cstdint>
#include <string>
#include <vector>

// The fields of one result row of an export statement, by position. A field the row lacks reads as
// empty text and as 0; numbers are the field's leading signed decimal number (an empty field and the
// text NULL of a missing joined row count 0).

inline const std::string& ExportField(const std::vector<std::string>& fields, std::size_t index) {
    static const std::string kEmpty;
    return index < fields.size() ? fields[index] : kEmpty;
}

inline std::int32_t ExportNumber(const std::vector<std::string>& fields, std::size_t index) {
    return plat::LeadingInt32(ExportField(fields, index));
}

// A field as text for a cell of its own. A day whose joined row is missing (a day without a work
// group has no group name) gets the server's SQL NULL as the text NULL: that is no value, and the
// cell stays empty rather than telling payroll of a work schedule called NULL.
inline std::string ExportCellText(const std::vector<std::string>& fields, std::size_t index) {
    const std::string& text = ExportField(fields, index);
    return text == "NULL" ? std::string() : text;
}

// The server's date "YYYY-MM-DD" as the payroll files write it, "YYYY.MM.DD".
inline std::string DottedDate(std::string date) {
    for (char& c : date) {
        if (c == '-')
            c = '.';
    }
    return date;
}
