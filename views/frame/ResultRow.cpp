/*
 * Reads the fields of a result row by index. An index out of range gives a shared static empty
 * string, so the returned reference stays valid and the numeric readings see empty text.
 */
#include "views/frame/ResultRow.h"

#include "platform/core/NumberText.h"

namespace {

const std::string kMissing;

} // namespace

const std::string& ResultRow::Text(int index) const {
    if (index < 0 || index >= FieldCount())
        return kMissing;
    return m_fields[static_cast<std::size_t>(index)];
}

std::uint32_t ResultRow::Unsigned(int index) const {
    return plat::LeadingUint32(Text(index));
}

std::int32_t ResultRow::Signed(int index) const {
    return plat::LeadingInt32(Text(index));
}
