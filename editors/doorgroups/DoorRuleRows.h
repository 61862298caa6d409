#pragma once

#include "editors/frame/ChoiceList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A door group's rule for one door as the door group editor's list shows it: one row per door, each
// field a cell text made from the stored value and read back from the cell when the group is saved.
// Time zones, function codes and relay panels are chosen from lists kept by id, so that a list read
// again never moves a rule onto another record.

// One row of `doorgrouprules`.
struct DoorGroupRule {
    std::uint32_t groupId = 0;
    std::uint32_t doorId = 0;
    std::uint32_t timezoneId = 0;
    std::uint32_t accessMaskOr = 0;
    std::uint32_t accessMaskAnd = 0;
    std::uint32_t baseFunctionCode = 0;
    std::uint32_t relayBoardDoorId = 0;
    std::uint32_t relayBoardChannelMask = 0;
    std::uint32_t alcoholTestPercent = 0;
    std::uint32_t packageTestPercent = 0;
    std::uint32_t cardcodeLogicalAndTimeoutInSecs = 0;

    bool operator==(const DoorGroupRule&) const = default;
};

// The columns of a rule row, in their order.
enum DoorRuleColumn {
    kRuleDoor,
    kRuleAccessMode,
    kRuleTimezone,
    kRuleFunctionCode,
    kRuleRelayPanel,
    kRuleRelayMask,
    kRuleAlcoholPercent,
    kRulePackagePercent,
    kRuleTwoCardTimeout,
    kRuleColumnCount
};
using DoorRuleRow = std::array<std::string, kRuleColumnCount>;

// The function codes that have no `functionlabels` row.
inline constexpr std::uint32_t kFunctionAsSetOnDoor = 257;
inline constexpr std::uint32_t kFunctionByReaderKeys = 256;
inline constexpr std::uint32_t kFunctionNotInWorktime = 0;
// The door type of a relay panel.
inline constexpr std::uint32_t kRelayPanelDoorType = 14;

// Set bits among bits 0..7.
unsigned CountBits8(std::uint32_t value);
// "[%03u/%03u] " of the masks, then the credential combinations they accept ("PIN+Kártya/...") or "-".
std::string FormatAccessMode(std::uint32_t orMask, std::uint32_t andMask);
// Sixteen "0"/"1" characters, channel 1 (bit 0) first.
std::string FormatRelayMask(std::uint32_t mask);
// A character other than "0" sets its channel; characters beyond the sixteenth are ignored.
std::uint32_t ParseRelayMask(std::string_view text);
// The nine access modes offered in the access-mode column, in their order.
const std::vector<std::string>& DoorGroupAccessModes();

// The choice lists of the rule columns, each beginning with its fixed entries.
struct DoorRuleChoices {
    ChoiceList timezones;
    ChoiceList functionCodes;
    // Keyed by the panel's bus and node (channel and extra bits 0).
    ChoiceList relayPanels;

    DoorRuleChoices();
    void AddTimezone(std::uint32_t id, std::string_view name);
    void AddFunctionLabel(std::uint32_t code, std::string_view text);
    void AddRelayPanel(std::uint32_t doorId, std::string_view name);
};

// The row of a door before any rule is put onto it.
DoorRuleRow DefaultRuleRow(std::uint32_t doorId, std::string_view doorName, const DoorRuleChoices& choices);
// The rule's cells written onto its door's row. A time zone or relay panel without a choice keeps the
// row's default; a function code without a label shows "[%010u] ?" and is saved back unchanged.
void PutRuleOnRow(const DoorGroupRule& rule, const DoorRuleChoices& choices, DoorRuleRow& row);
// The rule of a row for the group; nothing when the row's access mode accepts no credential.
std::optional<DoorGroupRule> RuleOfRow(std::uint32_t groupId, std::uint32_t doorId, const DoorRuleRow& row);
