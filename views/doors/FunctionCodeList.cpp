/*
 * Keeps the door function-code choices as two parallel vectors, so an entry's index is its code's
 * index: the fixed entries for 256 and 0 come first, then each Add appends one server code.
 */
#include "views/doors/FunctionCodeList.h"

#include "views/frame/CellTexts.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kByReaderKeys = 256;

} // namespace

FunctionCodeList::FunctionCodeList()
    : m_entries{IdReferenceText(kByReaderKeys, "[olvasó funkciógombjai szerinti működés]"),
                IdReferenceText(0, "[nem része a munkaidő nyilvántartásnak]")},
      m_codes{kByReaderKeys, 0} {}

// A label holding '<' still takes a slot, as an empty entry, so both vectors stay the same length.
void FunctionCodeList::Add(std::uint32_t code, std::string_view label) {
    m_entries.push_back(label.find('<') != std::string_view::npos ? std::string()
                                                                  : IdReferenceText(code, label));
    m_codes.push_back(code);
}

// With codes 256, 0, 5, 9, EntryOf(9) gives entries[3]; a repeated code resolves to its first
// slot.
std::string FunctionCodeList::EntryOf(std::uint32_t code) const {
    const auto found = std::find(m_codes.begin(), m_codes.end(), code);
    return found != m_codes.end() ? m_entries[static_cast<std::size_t>(found - m_codes.begin())]
                                  : std::string();
}
