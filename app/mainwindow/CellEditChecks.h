#pragma once

#include "common/SystemTime.h"
#include "views/parkingtickets/ParkingTicketUnits.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The main window's checks of cells edited in place: what the other cells of the row become, or the
// message with which the edit is undone. Plain logic; the main window applies it to its list.

// A card code and its two 16-bit halves (the site in the high half, the card in the low one).
struct CardCodeCells {
    std::uint32_t code = 0;
    std::uint32_t site = 0;
    std::uint32_t card = 0;

    bool operator==(const CardCodeCells&) const = default;
};
enum class CardCodePart { kCode, kSite, kCard };

// The card code after one of its three cells was edited to `text` (decimal), the other half taken
// from the code before the edit; or the refusal when the value does not fit its place: a half above
// 65535 would spill into the other half, a code above 32 bits would be cut.
struct CardCodeEdit {
    std::optional<CardCodeCells> cells;
    std::string refusal;
};
CardCodeEdit ApplyCardCodeEdit(CardCodePart part, std::string_view text, std::uint32_t codeBefore);

inline constexpr const char* kCardCodeHalfTooLargeText =
    "A kártyakód 16 bites része 0 és 65535 közötti szám lehet!";
inline constexpr const char* kCardCodeTooLargeText = "A kártyakód 0 és 4294967295 közötti szám lehet!";

// One in-place edit of the operators view.
struct OperatorCellEdit {
    int columnId = -1;
    int row = -1;
    // The cell's text before the edit.
    std::string previousText;
    // The login name and rights cells of every row, the edit already in them.
    std::vector<std::string> loginNames;
    std::vector<std::string> rightsCells;
    // The logged-in operator's firm (0 = none): a firm-bound operator does not see the others.
    std::uint32_t operatorFirmId = 0;
};
// What the server is asked when the list cannot tell: the login name is taken by an operator of
// another firm; a Supervisor exists among the other firms' operators.
struct OperatorEditLookups {
    std::function<bool(const std::string& loginName)> loginNameTakenElsewhere;
    std::function<bool()> supervisorElsewhere;
};
// The text the edit is undone with, or none when it stands.
std::optional<std::string> CheckOperatorCellEdit(const OperatorCellEdit& edit,
                                                 const OperatorEditLookups& lookups);

inline constexpr const char* kAdminLoginName = "admin";
inline constexpr const char* kAdminNotDeletableText = "A(z) \"admin\" felhasználó nem törölhető!";
