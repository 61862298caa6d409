/*
 * Reads and writes right flags on a template's two masks. A flag's state is worked out by testing
 * that all of its bits are present, first in the view mask and then in the edit mask. The flag
 * table decides whether a flag has two states or three. State texts and their parsing meet through
 * the "[n]" prefix, and the two fixed templates are produced here rather than read from the table.
 */
#include "common/RightFlags.h"

#include "common/CLanguageTable.h"
#include "common/TextFormat.h"

#include <algorithm>

namespace {

bool AllBits(std::uint32_t value, std::uint32_t mask) {
    return (value & mask) == mask;
}

int HighestState(RightFlagKind kind) {
    return kind == RightFlagKind::kThreeState ? kRightEditable : kRightEnabled;
}

} // namespace

std::uint32_t ViewRightMask(int view) {
    for (const RightFlag& flag : kRightFlags) {
        // view >= 0 keeps -1 from matching, since every function flag carries -1.
        if (flag.view == view && view >= 0)
            return flag.mask;
    }
    return 0;
}

int GetFlagState(const RightMasks& masks, std::uint32_t mask) {
    // With the event list mask 0x80000001, rights 0x00000001 holds only one of the two bits, so
    // the state is none.
    if (!AllBits(masks.rights, mask))
        return kRightNone;
    return AllBits(masks.rightsEditor, mask) ? kRightEditable : kRightReadOnly;
}

int IsFlagSet(const RightMasks& masks, std::uint32_t mask) {
    return AllBits(masks.rights, mask) ? kRightEnabled : kRightNone;
}

void SetFlagState(RightMasks& masks, std::uint32_t mask, int state) {
    // Any state at or below none, negatives included, clears the bits; any state above read-only
    // sets them as editable. So a two-state enabled (1) is stored as read-only.
    if (state <= kRightNone) {
        masks.rights &= ~mask;
        masks.rightsEditor &= ~mask;
    } else if (state == kRightReadOnly) {
        masks.rights |= mask;
        masks.rightsEditor &= ~mask;
    } else {
        masks.rights |= mask;
        masks.rightsEditor |= mask;
    }
}

int FlagState(const RightMasks& masks, const RightFlag& flag) {
    return flag.kind == RightFlagKind::kThreeState ? GetFlagState(masks, flag.mask)
                                                   : IsFlagSet(masks, flag.mask);
}

std::vector<std::string> RightFlagStateTexts(RightFlagKind kind) {
    if (kind == RightFlagKind::kTwoState)
        return {"[0] -", g_languageTable.GetText("rightFlagState_enabled", "[1] ")};
    return {"[0] -", g_languageTable.GetText("rightFlagState_readOnly", "[1] "),
            g_languageTable.GetText("rightFlagState_editable", "[2] ")};
}

int ReadRightFlagState(std::string_view text, RightFlagKind kind) {
    // The digit after '[' is capped by the kind, so "[2] ..." read as two-state gives min(2, 1) =
    // 1.
    return std::min(static_cast<int>(ParseUnsignedAt(text, 1, 1)), HighestState(kind));
}

std::optional<RightTemplateMasks> FixedTemplateMasks(std::uint32_t templateId) {
    if (templateId == kNoRightsTemplateId)
        return RightTemplateMasks{};
    if (templateId == kSupervisorTemplateId)
        return RightTemplateMasks{kSupervisorEventListColumns, {kSupervisorRights, kSupervisorRights}};
    return std::nullopt;
}

std::array<std::string, 2> FixedTemplateTexts() {
    return {"[0000000000] -", "[0000000001] Supervisor"};
}
