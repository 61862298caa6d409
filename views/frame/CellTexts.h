#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The cell texts the views share, and their reading back when a row is saved.

// A record id as its id column shows it: ten digits ("0000000042").
std::string IdText(std::uint32_t id);
// An id reference ("[0000000042] name") as choice cells and choice lists show it.
std::string IdReferenceText(std::uint32_t id, std::string_view name);
// The id of an id reference: the ten characters after the first; 0 for an empty cell.
std::uint32_t ReadIdReference(std::string_view text);
// The id of an id cell; 0 (a new row) for an empty one.
std::uint32_t ReadRecordId(std::string_view text);
// The yes/no choice ("[1] Yes") of a stored number, values above 1 counting as 1, and back.
const std::string& YesNoText(std::uint32_t value);
std::uint32_t ReadYesNo(std::string_view text);
// The entry of a choice list whose id reference names the id; the first entry when none does.
const std::string& EntryOfId(const std::vector<std::string>& entries, std::uint32_t id);
// The text without the blanks (space, tab, line breaks, vertical tab, form feed) at either end.
std::string Trimmed(std::string_view text);
