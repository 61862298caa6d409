/*
 * Turns the two numbers typed into the issuing panel into the run of values one click issues, or
 * into the Hungarian refusal to show. It also reads the per-transaction armband limit from config
 * and checks a run against it.
 */
#include "guest/issuing/IssueRange.h"

#include "platform/core/NumberText.h"

namespace {

constexpr std::uint32_t kInvalidNumber = 4294967295u;
constexpr int kDefaultMaxArmbands = 50;

} // namespace

std::uint32_t ParseIssueNumber(std::string_view text) {
    return plat::LeadingUint32(WithOAsZero(text));
}

std::variant<IssueRange, std::string> ComputeIssueRange(std::uint32_t first, std::uint32_t second,
                                                        bool quantityMode, std::uint32_t minGroupMembers) {
    if (first == 0)
        return std::string(quantityMode ? "Ellenőrizze a mennyiséget!" : "Ellenőrizze a vonalkódot!");
    if (quantityMode && first < minGroupMembers)
        return "A minimálisan kiadható mennyiség: " + std::to_string(minGroupMembers);
    // Worked in 64 bits so that a run near the top cannot wrap: first 4294967290 with second 10
    // gives end 4294967299, which the check below refuses.
    const std::uint64_t end =
        quantityMode ? first : static_cast<std::uint64_t>(first) + (second == 0 ? 1 : second) - 1;
    const std::uint32_t start = quantityMode ? 1 : first;
    if (start == kInvalidNumber || end >= kInvalidNumber)
        return std::string("Érvénytelen vonalkód!");
    return IssueRange{start, static_cast<std::uint32_t>(end)};
}

int MaxArmbandsPerTransaction(std::string_view configValue, bool found) {
    const std::int32_t value = found ? plat::LeadingInt32(configValue) : 0;
    // A value of 0 or below, or text that reads as 0, falls back to 50.
    return value < 1 ? kDefaultMaxArmbands : value;
}

std::string TooManyCodesMessage(const IssueRange& range, int limit) {
    if (range.Count() <= static_cast<std::uint64_t>(limit))
        return {};
    return "Az egy tranzakcióval kiadható karszalagok száma maximum " + std::to_string(limit) + " (" +
           std::to_string(range.Count()) + ").";
}
