#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operator's rights: a right template's `rights` and `rightsEditor` masks name 26 right flags.
// A view flag says whether the operator sees a list view (its bits in `rights`) and may edit in it
// (the same bits in `rightsEditor`); a function flag whether he may use one function. Every screen
// that tests a right names it through this one table.

// The bits of each flag. The event list's flag has two bits (its view was once two).
namespace RightMask {
inline constexpr std::uint32_t kEventList = 0x80000001;
inline constexpr std::uint32_t kTickets = 0x00001000;
inline constexpr std::uint32_t kBonus = 0x00002000;
inline constexpr std::uint32_t kLprBlackList = 0x00008000;
inline constexpr std::uint32_t kTicketTariffs = 0x00800000;
inline constexpr std::uint32_t kWorktime = 0x00000400;
inline constexpr std::uint32_t kAntiPassback = 0x00000040;
inline constexpr std::uint32_t kFirms = 0x00000080;
inline constexpr std::uint32_t kDepartments = 0x00000200;
inline constexpr std::uint32_t kWorkGroups = 0x00000100;
inline constexpr std::uint32_t kUsers = 0x00000002;
inline constexpr std::uint32_t kTimeZones = 0x00000800;
inline constexpr std::uint32_t kAreas = 0x00000020;
inline constexpr std::uint32_t kDoors = 0x00000008;
inline constexpr std::uint32_t kDoorGroups = 0x00000010;
// The operators view, and with it the editors of right templates, bus services and NTAK programs.
inline constexpr std::uint32_t kAdmin = 0x00000004;
inline constexpr std::uint32_t kSystemSettings = 0x00004000;
inline constexpr std::uint32_t kModifier = 0x00010000;
inline constexpr std::uint32_t kValidator = 0x02000000;
inline constexpr std::uint32_t kEditor = 0x00020000;
inline constexpr std::uint32_t kBonusPrinter = 0x00040000;
inline constexpr std::uint32_t kUserRecorder = 0x00080000;
// A restricting flag: the user editor only edits passes. No fixed template has it.
inline constexpr std::uint32_t kPassEditorOnly = 0x00100000;
inline constexpr std::uint32_t kNoDepartmentRestriction = 0x00200000;
inline constexpr std::uint32_t kBonusGiver = 0x00400000;
inline constexpr std::uint32_t kMapViewer = 0x01000000;
} // namespace RightMask

enum class RightFlagKind {
    kThreeState, // none, read-only, editable
    kTwoState,   // none, enabled
};

// The states of a flag, as its "[n]" text numbers them.
inline constexpr int kRightNone = 0;
inline constexpr int kRightReadOnly = 1;
inline constexpr int kRightEditable = 2;
inline constexpr int kRightEnabled = 1;

struct RightFlag {
    const char* key; // language key of its name
    std::uint32_t mask;
    RightFlagKind kind;
    // The list view it governs (its number, the place of its button), -1 for a function.
    int view;
};

inline constexpr int kRightFlagCount = 26;

// In display order; the first 17 govern the views 0 to 16 in turn.
inline constexpr std::array<RightFlag, kRightFlagCount> kRightFlags = {{
    {"right_flag_eventlist", RightMask::kEventList, RightFlagKind::kThreeState, 0},
    {"right_flag_tickets", RightMask::kTickets, RightFlagKind::kThreeState, 1},
    {"right_flag_bonus", RightMask::kBonus, RightFlagKind::kThreeState, 2},
    {"right_flag_lpBlacklist", RightMask::kLprBlackList, RightFlagKind::kThreeState, 3},
    {"right_flag_ticketTariffs", RightMask::kTicketTariffs, RightFlagKind::kThreeState, 4},
    {"right_flag_worktime", RightMask::kWorktime, RightFlagKind::kThreeState, 5},
    {"right_flag_antiPassErr", RightMask::kAntiPassback, RightFlagKind::kThreeState, 6},
    {"right_flag_firms", RightMask::kFirms, RightFlagKind::kThreeState, 7},
    {"right_flag_departments", RightMask::kDepartments, RightFlagKind::kThreeState, 8},
    {"right_flag_workGroups", RightMask::kWorkGroups, RightFlagKind::kThreeState, 9},
    {"right_flag_users", RightMask::kUsers, RightFlagKind::kThreeState, 10},
    {"right_flag_timezones", RightMask::kTimeZones, RightFlagKind::kThreeState, 11},
    {"right_flag_areas", RightMask::kAreas, RightFlagKind::kThreeState, 12},
    {"right_flag_doors", RightMask::kDoors, RightFlagKind::kThreeState, 13},
    {"right_flag_doorGroups", RightMask::kDoorGroups, RightFlagKind::kThreeState, 14},
    {"right_flag_admin", RightMask::kAdmin, RightFlagKind::kThreeState, 15},
    {"right_flag_sysConf", RightMask::kSystemSettings, RightFlagKind::kThreeState, 16},
    {"right_flag_modifier", RightMask::kModifier, RightFlagKind::kTwoState, -1},
    {"right_flag_validator", RightMask::kValidator, RightFlagKind::kTwoState, -1},
    {"right_flag_editor", RightMask::kEditor, RightFlagKind::kTwoState, -1},
    {"right_flag_bonusPrinter", RightMask::kBonusPrinter, RightFlagKind::kTwoState, -1},
    {"right_flag_userRecorder", RightMask::kUserRecorder, RightFlagKind::kTwoState, -1},
    {"right_flag_passEditorOnly", RightMask::kPassEditorOnly, RightFlagKind::kTwoState, -1},
    {"right_flag_noDeparRestrict", RightMask::kNoDepartmentRestriction, RightFlagKind::kTwoState, -1},
    {"right_flag_bonusGiver", RightMask::kBonusGiver, RightFlagKind::kTwoState, -1},
    {"right_flag_mapViewerApp", RightMask::kMapViewer, RightFlagKind::kThreeState, -1},
}};

// The operator holds the right when his mask has any of its bits: the main window tests the event
// list's two bits as one right.
constexpr bool HasRight(std::uint32_t rights, std::uint32_t mask) {
    return (rights & mask) != 0;
}

// The flag that governs a list view; its view right is held in `rights`, its edit right in
// `rightsEditor`. 0 for a number that is no view.
std::uint32_t ViewRightMask(int view);

// A template's two masks, as the template editor shows and changes them. A flag counts as set only
// when all of its bits are.
struct RightMasks {
    std::uint32_t rights = 0;
    std::uint32_t rightsEditor = 0;

    bool operator==(const RightMasks&) const = default;
};

// Three-state: none unless all bits are in `rights`; read-only unless they are also all in
// `rightsEditor`; editable.
int GetFlagState(const RightMasks& masks, std::uint32_t mask);
// Two-state: enabled when all bits are in `rights` (`rightsEditor` is not looked at).
int IsFlagSet(const RightMasks& masks, std::uint32_t mask);
// None clears the bits in both masks, read-only (or enabled) sets them in `rights` and clears them
// in `rightsEditor`, editable sets them in both.
void SetFlagState(RightMasks& masks, std::uint32_t mask, int state);
// The state of a flag by its kind.
int FlagState(const RightMasks& masks, const RightFlag& flag);

// The state texts of a kind in state order: "[0] -", then "[1] " and "[2] " with the operator's words
// for read-only and editable (or "[1] " with the word for enabled).
std::vector<std::string> RightFlagStateTexts(RightFlagKind kind);
// The state a state text names (the digit of its "[n]"), kept within the states of the kind.
int ReadRightFlagState(std::string_view text, RightFlagKind kind);

// A right template's three masks.
struct RightTemplateMasks {
    std::uint32_t eventListColumns = 0;
    RightMasks masks;

    bool operator==(const RightTemplateMasks&) const = default;
};

// The two templates that are never read from the table nor written to it.
inline constexpr std::uint32_t kNoRightsTemplateId = 0;
inline constexpr std::uint32_t kSupervisorTemplateId = 1;
inline constexpr std::uint32_t kSupervisorRights = 0xFFFFFFFF & ~RightMask::kPassEditorOnly;
inline constexpr std::uint32_t kSupervisorEventListColumns = 0xFFFFFFFF;
// The event-list columns a new template may show.
inline constexpr std::uint32_t kNewTemplateEventListColumns = 0xFFFFFFFF;

// The masks of a fixed template (0: nothing; 1: Supervisor), nothing for a template of the table.
std::optional<RightTemplateMasks> FixedTemplateMasks(std::uint32_t templateId);
// "[0000000000] -" and "[0000000001] Supervisor", in this order.
std::array<std::string, 2> FixedTemplateTexts();
