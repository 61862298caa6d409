/*
 * Converts day values between their stored numbers and cell texts, each reader undoing its writer
 * for the texts the writer makes.
 */
#include "views/worktime/WorktimeCells.h"

#include "views/frame/CellTexts.h"

// An unknown recalculation number shows as an empty cell, which ReadRecalculation reads back as no
// recalculation.
std::string RecalculationText(std::uint32_t recalculation) {
    switch (recalculation) {
    case kNoRecalculation:
        return kNoRecalculationText;
    case kFullRecalculation:
        return kFullRecalculationText;
    case kBalanceRecalculation:
        return kBalanceRecalculationText;
    default:
        return {};
    }
}

// Any text other than the full or balance text, an empty one included, reads as no recalculation.
std::uint32_t ReadRecalculation(std::string_view text) {
    if (text == kFullRecalculationText)
        return kFullRecalculation;
    if (text == kBalanceRecalculationText)
        return kBalanceRecalculation;
    return kNoRecalculation;
}

std::string LockText(std::uint32_t locked) {
    return locked == 0 ? kOpenDayText : kLockedDayText;
}

// Only the open-day text reads as 0; any other text, an empty one too, reads as locked.
std::uint32_t ReadLock(std::string_view text) {
    return text == kOpenDayText ? 0 : 1;
}

// Id 0 means no person and gives an empty cell.
std::string DayPersonText(std::uint32_t userId, std::string_view name) {
    return userId == 0 ? std::string() : IdReferenceText(userId, name);
}

std::string OperatorModifiedByText(std::uint32_t operatorUserId, std::string_view personName) {
    return IdReferenceText(operatorUserId, personName);
}

std::string ValidatorText(std::uint32_t userId, std::string_view name) {
    // The withdrawn value is tested before the person, so it shows its own text rather than an id
    // reference; ReadValidator maps that text back first the same way.
    return userId == kValidationWithdrawn ? kValidationWithdrawnText : DayPersonText(userId, name);
}

std::uint32_t ReadValidator(std::string_view text) {
    return text == kValidationWithdrawnText ? kValidationWithdrawn : ReadIdReference(text);
}
