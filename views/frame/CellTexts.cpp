/*
 * Turns ids, id references and yes/no values into cell texts, and reads them back from the cells
 * when rows are saved. The reading side depends on the layouts the formatting side writes.
 */
#include "views/frame/CellTexts.h"

#include "common/OperatorSession.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"

#include <cstdio>

std::string IdText(std::uint32_t id) {
    char text[16];
    // The id is zero-padded to ten digits. The largest 32-bit id, 4294967295, already has ten, so
    // the 16-byte buffer always fits.
    std::snprintf(text, sizeof text, "%010u", static_cast<unsigned>(id));
    return text;
}

std::string IdReferenceText(std::uint32_t id, std::string_view name) {
    return "[" + IdText(id) + "] " + std::string(name);
}

std::uint32_t ReadIdReference(std::string_view text) {
    return ParseUnsignedAt(text, 1, 10);
}

std::uint32_t ReadRecordId(std::string_view text) {
    return plat::LeadingUint32(text);
}

const std::string& YesNoText(std::uint32_t value) {
    return g_yesNoChoices[value != 0 ? 1 : 0];
}

std::uint32_t ReadYesNo(std::string_view text) {
    return ParseUnsignedAt(text, 1, 1) != 0 ? 1 : 0;
}

const std::string& EntryOfId(const std::vector<std::string>& entries, std::uint32_t id) {
    for (const std::string& entry : entries) {
        if (ReadIdReference(entry) == id)
            return entry;
    }
    // The list must not be empty, because with no match its first entry is returned; in
    // ReadIdNameChoices lists that entry is the not-defined one.
    return entries.front();
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}
