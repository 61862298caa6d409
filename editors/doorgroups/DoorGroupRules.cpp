/*
 * Loads a door group's rule rows, choice lists and subgroups in one database session. It also
 * builds the statement set that replaces them and finds the groups that include a group. Load and
 * ReadIncludingGroups open the editor session, close it through a scoped closer on every return
 * path, and stop at the first failed read. After such a failure the result is left incomplete.
 * Rule rows start as defaults for each door and are then overwritten by the stored rules, matched
 * by door id. Replacement needs no session; it only orders statement texts for the caller's
 * transaction.
 */
#include "editors/doorgroups/DoorGroupRules.h"

#include "editors/doorgroups/DoorGroupStatements.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"

#include <algorithm>

namespace {

std::uint32_t Number(const ResultRow& row, int field) {
    return plat::LeadingUint32(row.Text(field));
}

// The field numbers follow the column order of BuildRulesSelect; changing one means changing the
// other.
DoorGroupRule RuleOf(const ResultRow& row) {
    DoorGroupRule rule;
    rule.doorId = Number(row, 0);
    rule.timezoneId = Number(row, 1);
    rule.accessMaskOr = Number(row, 2);
    rule.accessMaskAnd = Number(row, 3);
    rule.baseFunctionCode = Number(row, 4);
    rule.relayBoardDoorId = Number(row, 5);
    rule.relayBoardChannelMask = Number(row, 6);
    rule.alcoholTestPercent = Number(row, 7);
    rule.packageTestPercent = Number(row, 8);
    rule.cardcodeLogicalAndTimeoutInSecs = Number(row, 9);
    return rule;
}

bool LoadRead(ISqlSession& session, IPrompter& prompter, const std::string& statement,
              const ISqlSession::RowHandler& onRow) {
    // Success is whatever CheckRead makes of the read's outcome; the prompter is passed on so that
    // a failure can be shown.
    return CheckRead(session.Read(statement, onRow), prompter);
}

} // namespace

DoorGroupRules::Loaded DoorGroupRules::Load(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                            std::uint32_t sourceGroupId) {
    Loaded loaded;
    // Without a source group the group reads its own rules and subgroups; the candidate list below
    // always excludes groupId, not the source.
    const std::uint32_t source = sourceGroupId != 0 ? sourceGroupId : groupId;
    if (!OpenEditorSession(session, prompter))
        return loaded;
    // From here on, every return, including the early ones, closes the session through the closer.
    const SqlSessionCloser closer(session);
    DoorRuleChoices& choices = loaded.choices;
    std::vector<std::string> doorNames;
    std::vector<std::uint32_t> memberIds;
    // The && chain stops at the first failed read, so later lists stay unread. All four reads
    // finish before any row is built, because DefaultRuleRow takes the first texts of the choice
    // lists.
    const bool read =
        LoadRead(session, prompter, BuildTimezonesSelect(),
                 [&](const ResultRow& row) { choices.AddTimezone(Number(row, 0), row.Text(1)); }) &&
        LoadRead(session, prompter, BuildFunctionLabelsSelect(),
                 [&](const ResultRow& row) { choices.AddFunctionLabel(Number(row, 0), row.Text(1)); }) &&
        LoadRead(session, prompter, BuildDoorsSelect(false),
                 [&](const ResultRow& row) {
                     // doorIds and doorNames grow together, so index i pairs a door's id with its
                     // name for the default rows below.
                     loaded.doorIds.push_back(Number(row, 0));
                     doorNames.push_back(row.Text(1));
                 }) &&
        LoadRead(session, prompter, BuildDoorsSelect(true),
                 [&](const ResultRow& row) { choices.AddRelayPanel(Number(row, 0), row.Text(1)); });
    if (!read)
        return loaded;
    // One default row per read door, in the door order of BuildDoorsSelect, so row i belongs to
    // doorIds[i].
    for (std::size_t door = 0; door < loaded.doorIds.size(); ++door)
        loaded.rows.push_back(DefaultRuleRow(loaded.doorIds[door], doorNames[door], choices));
    if (!LoadRead(session, prompter, BuildRulesSelect(source), [&](const ResultRow& row) {
            const DoorGroupRule rule = RuleOf(row);
            // A stored rule whose door is not among the read doors is skipped; the search is
            // linear per rule.
            const auto door = std::find(loaded.doorIds.begin(), loaded.doorIds.end(), rule.doorId);
            if (door != loaded.doorIds.end())
                PutRuleOnRow(rule, choices,
                             loaded.rows[static_cast<std::size_t>(door - loaded.doorIds.begin())]);
        }))
        return loaded;
    // Candidates exclude the edited group itself, and the members are read from the source, so a
    // copy keeps the source's subgroup order.
    if (!LoadRead(session, prompter, BuildCandidateGroupsSelect(groupId),
                  [&](const ResultRow& row) {
                      loaded.otherGroups.push_back(IdReferenceText(Number(row, 0), row.Text(1)));
                  }) ||
        !LoadRead(session, prompter, BuildSubgroupsSelect(source),
                  [&](const ResultRow& row) { memberIds.push_back(Number(row, 0)); }))
        return loaded;
    // The members are taken out of the candidate texts, so a member id absent from the candidates
    // is dropped.
    loaded.subgroups = DoorGroupSubgroups(loaded.otherGroups, memberIds);
    // Set only after every read succeeded; each earlier return leaves it false.
    loaded.complete = true;
    return loaded;
}

SetReplacement DoorGroupRules::Replacement(std::uint32_t groupId, const std::vector<std::uint32_t>& doorIds,
                                           const std::vector<DoorRuleRow>& rows,
                                           const std::vector<std::uint32_t>& memberIds,
                                           const std::vector<std::uint32_t>& includingGroups) {
    // One transaction carries the whole group: the rules' set, then the subgroups' set, then the
    // re-upload marks, each statement in the order the server is to run it.
    SetReplacement replacement;
    replacement.deleteStatement = BuildRulesDelete(groupId);
    replacement.errorText = SaveErrorText(groupId);
    std::vector<std::string>& statements = replacement.insertStatements;
    // The loop stops at the shorter of rows and doorIds. A row whose access masks are both zero
    // yields no rule from RuleOfRow, so that door has no stored rule after saving.
    for (std::size_t index = 0; index < rows.size() && index < doorIds.size(); ++index) {
        if (const std::optional<DoorGroupRule> rule = RuleOfRow(groupId, doorIds[index], rows[index]))
            statements.push_back(BuildRuleInsert(*rule));
    }
    // Subgroup statements follow the rule inserts, and each member's position, from 0, becomes its
    // stored order.
    statements.push_back(BuildSubgroupsDelete(groupId));
    for (std::size_t order = 0; order < memberIds.size(); ++order)
        statements.push_back(
            BuildSubgroupInsert(groupId, memberIds[order], static_cast<std::uint32_t>(order)));
    // The edited group is always marked first, and an including group equal to it is not repeated.
    // Example: groupId 5 with including {5, 9} marks {5, 9}, giving a single IN list.
    std::vector<std::uint32_t> marked = {groupId};
    for (const std::uint32_t including : includingGroups) {
        if (including != groupId)
            marked.push_back(including);
    }
    statements.push_back(BuildUsersUploadRequest(marked));
    return replacement;
}

bool DoorGroupRules::ReadIncludingGroups(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                                         std::vector<std::uint32_t>& including) {
    if (!OpenEditorSession(session, prompter))
        return false;
    const SqlSessionCloser closer(session);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
    if (!LoadRead(session, prompter, BuildSubgroupLinksSelect(),
                  [&links](const ResultRow& row) { links.emplace_back(Number(row, 0), Number(row, 1)); }))
        return false;
    // Includes groups reached through several subgroup levels, each listed once.
    including = GroupsIncluding(groupId, links);
    return true;
}

std::string DoorGroupRules::SaveErrorText(std::uint32_t groupId) {
    return "Hiba történt a(z) " + std::to_string(groupId) +
           " azonosítójú ajtócsoport módosítása közben (QUERY)!";
}
