/*
 * Converts between stored door group rules and the text cells of the editor's rule rows, and
 * builds the choice lists those cells take their texts from. An access mask pair becomes a
 * "[or/and]" header followed by the credential combinations it accepts. A relay mask becomes a
 * 16-character 0/1 string, one character per channel. Relay panels are keyed by bus and node only.
 * RuleOfRow reads the numbers back from fixed character positions of these texts, so the formats
 * written here and the positions read there must stay in step.
 */
#include "editors/doorgroups/DoorRuleRows.h"

#include "common/DoorAddress.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

constexpr std::uint32_t kMaxPercent = 100;
constexpr std::size_t kRelayChannels = 16;
// Names of the credential bits; bits 5 to 7 have none.
constexpr const char* kCredentialNames[8] = {"PIN", "Kártya", "Ujjlenyomat", "BlueTooth", "Arc", "", "", ""};

struct MaskPair {
    std::uint32_t orMask;
    std::uint32_t andMask;
};
// DoorGroupAccessModes lists these in this order; the first pair, both masks zero, gives the
// default row text that RuleOfRow turns into no rule.
constexpr MaskPair kPredefinedModes[] = {{0, 0}, {0, 2}, {0, 1}, {3, 0}, {0, 3},
                                         {6, 0}, {0, 6}, {0, 8}, {23, 0}};

// Names are joined with "+" from bit 0 upward, e.g. 3 gives "PIN+Kártya"; bits without a name add
// only the "+".
std::string CombinationText(unsigned combination) {
    std::string text;
    bool first = true;
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((combination & (1u << bit)) == 0)
            continue;
        if (!first)
            text += '+';
        text += kCredentialNames[bit];
        first = false;
    }
    return text;
}

bool IsAccepted(unsigned combination, std::uint32_t orOnly, std::uint32_t andMask) {
    // A combination is accepted when it holds every and bit and, if there are or-only bits, at
    // least one of them. It may hold no bit outside the masks and at most one bit beyond the and
    // bits. Example: or 3, and 0 accepts 1 and 2 but not 3.
    if (orOnly == 0 && andMask == 0)
        return false;
    if ((combination & andMask) != andMask)
        return false;
    if (orOnly != 0 && (combination & orOnly) == 0)
        return false;
    if ((combination & ~(orOnly | andMask)) != 0)
        return false;
    return CountBits8(combination & ~andMask) <= 1;
}

// "[%04u/%03u]" of a panel's bus and node, the key under which it is chosen.
std::uint32_t RelayPanelKey(std::uint32_t doorId) {
    // Only bus and node are kept, with the other fields zero, so door ids of one panel that differ
    // elsewhere give the same key.
    return PackDoorId(GetDoorNode(doorId), 0, GetDoorBus(doorId), 0);
}

std::uint32_t Percent(std::string_view cell) {
    // Values above 100 are capped, e.g. "250" gives 100.
    return std::min(plat::LeadingUint32(cell), kMaxPercent);
}

} // namespace

unsigned CountBits8(std::uint32_t value) {
    // Only the low 8 bits count, matching the eight credential bits.
    return static_cast<unsigned>(std::popcount(value & 0xFFu));
}

std::string FormatAccessMode(std::uint32_t orMask, std::uint32_t andMask) {
    char header[32];
    std::snprintf(header, sizeof header, "[%03u/%03u] ", orMask, andMask);
    std::string text = header;
    const std::uint32_t andBits = andMask & 0xFFu;
    // Bits present in both masks count only as and bits. Example: or 6, and 2 gives or-only 4.
    const std::uint32_t orOnly = orMask & 0xFFu & ~andBits;
    bool any = false;
    // Every nonzero 8-bit combination is tried in rising order. Example: or 0, and 2 accepts only
    // 2, giving "[000/002] Kártya"; a pair that accepts nothing gets "-".
    for (unsigned combination = 1; combination <= 255; ++combination) {
        if (!IsAccepted(combination, orOnly, andBits))
            continue;
        if (any)
            text += '/';
        text += CombinationText(combination);
        any = true;
    }
    if (!any)
        text += '-';
    return text;
}

std::string FormatRelayMask(std::uint32_t mask) {
    // Channel 0 is the first character, e.g. mask 5 gives "1010000000000000"; bits above 15 are
    // not shown.
    std::string text(kRelayChannels, '0');
    for (std::size_t channel = 0; channel < kRelayChannels; ++channel) {
        if ((mask & (1u << channel)) != 0)
            text[channel] = '1';
    }
    return text;
}

std::uint32_t ParseRelayMask(std::string_view text) {
    std::uint32_t mask = 0;
    // Any character other than '0' sets its bit. Characters past the 16th are ignored, and a
    // shorter text leaves the later bits clear.
    for (std::size_t channel = 0; channel < std::min(text.size(), kRelayChannels); ++channel) {
        if (text[channel] != '0')
            mask |= 1u << channel;
    }
    return mask;
}

const std::vector<std::string>& DoorGroupAccessModes() {
    // The static local builds the list once, on first call, and each later call returns the same
    // vector.
    static const std::vector<std::string> modes = [] {
        std::vector<std::string> texts;
        for (const MaskPair& mode : kPredefinedModes)
            texts.push_back(FormatAccessMode(mode.orMask, mode.andMask));
        return texts;
    }();
    return modes;
}

DoorRuleChoices::DoorRuleChoices() {
    // The seeded records go in before any read one, so the lists are never empty when
    // DefaultRuleRow takes their first entries.
    timezones.AddRecord(0, "Bármikor");
    functionCodes.AddRecord(kFunctionAsSetOnDoor, "[ajtók szerkesztésénél beállított működés]");
    functionCodes.AddRecord(kFunctionByReaderKeys, "[olvasó funkciógombjai szerinti működés]");
    functionCodes.AddRecord(kFunctionNotInWorktime, "[nem része a munkaidő nyilvántartásnak]");
    relayPanels.AddText(0, "[0000/000] -");
}

void DoorRuleChoices::AddTimezone(std::uint32_t id, std::string_view name) {
    timezones.AddRecord(id, name);
}

void DoorRuleChoices::AddFunctionLabel(std::uint32_t code, std::string_view text) {
    functionCodes.AddRecord(code, text);
}

void DoorRuleChoices::AddRelayPanel(std::uint32_t doorId, std::string_view name) {
    char prefix[32];
    // The shown prefix holds bus and node, the same two numbers RelayPanelKey keeps, so
    // PutRuleOnRow can find the panel from any of its door ids.
    std::snprintf(prefix, sizeof prefix, "[%04u/%03u] ", GetDoorBus(doorId), GetDoorNode(doorId));
    relayPanels.AddText(RelayPanelKey(doorId), prefix + std::string(name));
}

DoorRuleRow DefaultRuleRow(std::uint32_t doorId, std::string_view doorName, const DoorRuleChoices& choices) {
    DoorRuleRow row;
    row[kRuleDoor] = FormatDoorText(doorId, doorName);
    // The default access mode has both masks zero, so an untouched row saves as no rule.
    row[kRuleAccessMode] = DoorGroupAccessModes().front();
    row[kRuleTimezone] = choices.timezones.Entries().front().text;
    row[kRuleFunctionCode] = choices.functionCodes.Entries().front().text;
    row[kRuleRelayPanel] = choices.relayPanels.Entries().front().text;
    row[kRuleRelayMask] = FormatRelayMask(0);
    return row;
}

void PutRuleOnRow(const DoorGroupRule& rule, const DoorRuleChoices& choices, DoorRuleRow& row) {
    row[kRuleAccessMode] = FormatAccessMode(rule.accessMaskOr, rule.accessMaskAnd);
    // An unknown timezone keeps the row's default text. An unknown function code still gets a
    // "[id] ?" text, so the code stays in the cell.
    if (const std::optional<std::string> zone = choices.timezones.TextOfId(rule.timezoneId))
        row[kRuleTimezone] = *zone;
    row[kRuleFunctionCode] = choices.functionCodes.TextOfId(rule.baseFunctionCode)
                                 .value_or(IdReferenceText(rule.baseFunctionCode, "?"));
    // A rule without a relay door, or one whose panel is not listed, keeps the row's default panel
    // text.
    if (rule.relayBoardDoorId != 0) {
        if (const std::optional<std::string> panel =
                choices.relayPanels.TextOfId(RelayPanelKey(rule.relayBoardDoorId)))
            row[kRuleRelayPanel] = *panel;
    }
    row[kRuleRelayMask] = FormatRelayMask(rule.relayBoardChannelMask);
    row[kRuleAlcoholPercent] = std::to_string(rule.alcoholTestPercent);
    row[kRulePackagePercent] = std::to_string(rule.packageTestPercent);
    row[kRuleTwoCardTimeout] = std::to_string(rule.cardcodeLogicalAndTimeoutInSecs);
}

std::optional<DoorGroupRule> RuleOfRow(std::uint32_t groupId, std::uint32_t doorId, const DoorRuleRow& row) {
    DoorGroupRule rule;
    rule.groupId = groupId;
    rule.doorId = doorId;
    // The header "[ooo/aaa] " holds the or mask at position 1 and the and mask at position 5,
    // three digits each.
    rule.accessMaskOr = ParseUnsignedAt(row[kRuleAccessMode], 1, 3);
    rule.accessMaskAnd = ParseUnsignedAt(row[kRuleAccessMode], 5, 3);
    if (rule.accessMaskOr == 0 && rule.accessMaskAnd == 0)
        return std::nullopt;
    rule.timezoneId = ParseUnsignedAt(row[kRuleTimezone], 1, 10);
    rule.baseFunctionCode = ParseUnsignedAt(row[kRuleFunctionCode], 1, 10);
    // The panel text "[bbbb/nnn] " holds the bus at position 1 (four digits) and the node at
    // position 6 (three digits), packed in the same argument order as RelayPanelKey.
    rule.relayBoardDoorId = PackDoorId(ParseUnsignedAt(row[kRuleRelayPanel], 6, 3), 0,
                                       ParseUnsignedAt(row[kRuleRelayPanel], 1, 4), 0);
    rule.relayBoardChannelMask = ParseRelayMask(row[kRuleRelayMask]);
    rule.alcoholTestPercent = Percent(row[kRuleAlcoholPercent]);
    rule.packageTestPercent = Percent(row[kRulePackagePercent]);
    // Unlike the percentages, the timeout has no upper cap.
    rule.cardcodeLogicalAndTimeoutInSecs = plat::LeadingUint32(row[kRuleTwoCardTimeout]);
    return rule;
}
