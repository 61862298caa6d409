/*
 * Checks cells edited in place without touching the list. ApplyCardCodeEdit rebuilds a card code
 * and its two halves from one edited cell. CheckOperatorCellEdit decides whether an edit in the
 * operators view stands or is undone with a message. The operator checks look at the listed rows
 * first and ask the server through OperatorEditLookups only for a firm-bound operator whose list
 * has not settled the question.
 */
#include "app/mainwindow/CellEditChecks.h"

#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"

#include <charconv>
#include <limits>

namespace {

// Masks the low 16 bits, the card half; its complement keeps the site half.
constexpr std::uint32_t kHalfMax = 0xFFFF;
constexpr std::uint32_t kSupervisorTemplateId = 1;

bool IsAdminRow(const OperatorCellEdit& edit) {
    return edit.row >= 0 && static_cast<std::size_t>(edit.row) < edit.loginNames.size() &&
           edit.loginNames[static_cast<std::size_t>(edit.row)] == kAdminLoginName;
}

// The admin operator keeps its name, firm, rights and links; only these change.
bool IsFreeForAdmin(int columnId) {
    return columnId == INSTALLERS_COL_PASSWORD || columnId == INSTALLERS_COL_LANGUAGE ||
           columnId == INSTALLERS_COL_NOTE || columnId == INSTALLERS_COL_BUS_SERVICE_ID;
}

// edit.row must index loginNames, which the caller checks first. A taken name wins over the admin
// rename refusal. The server is asked only when no other listed row holds the name.
std::optional<std::string> CheckLoginName(const OperatorCellEdit& edit, const OperatorEditLookups& lookups) {
    const std::string& name = edit.loginNames[static_cast<std::size_t>(edit.row)];
    bool taken = false;
    for (std::size_t row = 0; row < edit.loginNames.size(); ++row)
        taken = taken || (static_cast<int>(row) != edit.row && edit.loginNames[row] == name);
    if (!taken && edit.operatorFirmId != 0 && lookups.loginNameTakenElsewhere)
        taken = lookups.loginNameTakenElsewhere(name);
    if (taken)
        return "A(z) \"" + name + "\" felhasználónév foglalt!";
    if (edit.previousText == kAdminLoginName)
        return std::string("A(z) \"admin\" felhasználó nem nevezhető át!");
    return std::nullopt;
}

// The rights cells already hold the edit, so a change that leaves no listed row referring to
// kSupervisorTemplateId needs the server's answer or is refused.
bool SupervisorRemains(const OperatorCellEdit& edit, const OperatorEditLookups& lookups) {
    for (const std::string& rights : edit.rightsCells) {
        if (ReadIdReference(rights) == kSupervisorTemplateId)
            return true;
    }
    return edit.operatorFirmId != 0 && lookups.supervisorElsewhere && lookups.supervisorElsewhere();
}

} // namespace

CardCodeEdit ApplyCardCodeEdit(CardCodePart part, std::string_view text, std::uint32_t codeBefore) {
    const long long value = plat::LeadingInteger(text);
    const long long limit =
        part == CardCodePart::kCode ? std::numeric_limits<std::uint32_t>::max() : kHalfMax;
    if (value < 0 || value > limit)
        return {std::nullopt,
                part == CardCodePart::kCode ? kCardCodeTooLargeText : kCardCodeHalfTooLargeText};
    // Example: site text "12" with codeBefore 7 gives (12 << 16) | 7 = 786439, cells {786439, 12,
    // 7}. Card text "300" then gives 786432 | 300 = 786732. The shift cannot overflow, since a
    // half is at most 65535 here.
    const auto number = static_cast<std::uint32_t>(value);
    std::uint32_t code = number;
    if (part == CardCodePart::kSite)
        code = (number << 16) | (codeBefore & kHalfMax);
    else if (part == CardCodePart::kCard)
        code = (codeBefore & ~kHalfMax) | number;
    return {CardCodeCells{code, code >> 16, code & kHalfMax}, {}};
}

std::optional<std::string> CheckOperatorCellEdit(const OperatorCellEdit& edit,
                                                 const OperatorEditLookups& lookups) {
    // A row outside the list lets the edit stand.
    if (edit.row < 0 || static_cast<std::size_t>(edit.row) >= edit.loginNames.size())
        return std::nullopt;
    // The login column is checked before the admin rule, so admin's name cell gets the rename
    // refusal from CheckLoginName, not the general admin refusal.
    if (edit.columnId == INSTALLERS_COL_LOGIN_NAME)
        return CheckLoginName(edit, lookups);
    if (IsAdminRow(edit) && !IsFreeForAdmin(edit.columnId))
        return std::string("A(z) \"admin\" felhasználó ezen paramétere nem modosítható!");
    if (edit.columnId == INSTALLERS_COL_RIGHTS && !SupervisorRemains(edit, lookups))
        return std::string("A rendszerben kell lennie legalább egy Supervisor felhasználónak!");
    return std::nullopt;
}
