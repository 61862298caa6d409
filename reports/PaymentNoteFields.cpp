/*
 * Reads "Label: value;" fields of payment notes and turns them into bounded amounts and clamped
 * sums; both field readers share one search and differ only in what an unclosed field yields.
 */
#include "reports/PaymentNoteFields.h"

#include "platform/core/NumberText.h"

#include <limits>

namespace {

// The label is found at its first occurrence and the value stops at the next ';'. For "Fizetve:
// 1200; Fizetési mód: x", kPaidLabel gives "1200". kPayModeLabel has no ';' after it, so the
// closed reader gives "" and the open one gives "x".
std::string NoteField(std::string_view note, std::string_view label, bool toEndWithoutSemicolon) {
    const std::size_t at = note.find(label);
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = note.substr(at + label.size());
    const std::size_t end = rest.find(';');
    if (end == std::string_view::npos)
        return toEndWithoutSemicolon ? std::string(rest) : std::string();
    return std::string(rest.substr(0, end));
}

} // namespace

std::string ClosedNoteField(std::string_view note, std::string_view label) {
    return NoteField(note, label, false);
}

std::string OpenNoteField(std::string_view note, std::string_view label) {
    return NoteField(note, label, true);
}

std::optional<std::int64_t> NoteAmount(std::string_view field) {
    const long long amount = plat::LeadingInteger(field);
    if (amount > kMaxPaymentAmount || amount < -kMaxPaymentAmount)
        return std::nullopt;
    return amount;
}

std::int64_t AddAmounts(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // An overflow needs both operands of one sign, so the sign of b tells which end of the range
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
