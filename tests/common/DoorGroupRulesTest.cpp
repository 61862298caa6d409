/*
 * Tests the walk over a door group's subgroup tree and the collection of its access rules. They
 * run against FakeDoorGroupTables, an in-memory IRowSource that answers the two SELECT statements
 * the walk sends. CollectDoorGroupTree gathers group ids depth first, and CollectDoorGroupRules
 * returns the rules of the groups in that tree, filtered by door and access mask.
 */
#include "common/DoorGroupRules.h"

#include "platform/core/NumberText.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// One doorgrouprules row for a group: a door and its two access masks.
struct RuleRow {
    std::uint32_t door, maskOr, maskAnd;
};

// Answers the two statements of the rule walk from tables held in memory, checking their text.
class FakeDoorGroupTables final : public IRowSource {
public:
    std::map<std::uint32_t, std::vector<std::uint32_t>> subgroups; // in subgroup order
    std::map<std::uint32_t, std::vector<RuleRow>> rules;           // in door order
    std::vector<std::string> statements;
    // When 0 or more, every statement after the first failAfter ones fails; -1 lets all of them
    // succeed.
    int failAfter = -1;

    bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) override {
        statements.push_back(statement);
        // A failing statement is still recorded in statements before false is returned.
        if (failAfter >= 0 && static_cast<int>(statements.size()) > failAfter)
            return false;
        // The subgroup statement is matched by rebuilding its exact text from the group id it
        // carries, so any change to its quoting or ordering makes it an unexpected statement.
        const std::string subgroupStatement =
            "SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`='" +
            std::to_string(NumberAfter(statement, "`groupId`='")) + "' ORDER BY `subGroupOrder` ASC";
        if (statement == subgroupStatement) {
            for (std::uint32_t id : subgroups[NumberAfter(statement, "`groupId`='")])
                rows.push_back({std::to_string(id)});
            return true;
        }
        if (statement.starts_with(
                "SELECT `doorId`, `accessMaskOr`, `accessMaskAnd` FROM `doorgrouprules` WHERE") &&
            statement.ends_with(") ORDER BY `doorId` ASC")) {
            // A missing door marker reads as 0 and matches any door; a rule passes when either of
            // its masks shares a bit with the requested mask.
            const std::uint32_t group = NumberAfter(statement, "`groupId`='");
            const std::uint32_t door = NumberAfter(statement, "AND `doorId`='");
            const std::uint32_t mask = NumberAfter(statement, "(`accessMaskOr` | `accessMaskAnd`) & ");
            for (const RuleRow& rule : rules[group])
                if ((door == 0 || rule.door == door) && ((rule.maskOr | rule.maskAnd) & mask) != 0)
                    rows.push_back({std::to_string(rule.door), std::to_string(rule.maskOr),
                                    std::to_string(rule.maskAnd)});
            return true;
        }
        // Any other statement fails both the test and the query.
        ADD_FAILURE() << "unexpected statement: " << statement;
        return false;
    }

private:
    // The number that follows `marker` in the statement; 0 when the marker is absent.
    static std::uint32_t NumberAfter(const std::string& statement, const std::string& marker) {
        const auto at = statement.find(marker);
        return at == std::string::npos ? 0
                                       : static_cast<std::uint32_t>(plat::LeadingInteger(
                                             std::string_view(statement).substr(at + marker.size())));
    }
};

std::vector<std::uint32_t> Tree(FakeDoorGroupTables& tables, std::uint32_t root) {
    std::vector<std::uint32_t> groups;
    CollectDoorGroupTree(tables, root, groups);
    return groups;
}

TEST(DoorGroupTree, DepthFirstInSubgroupOrderEachGroupOnce) {
    FakeDoorGroupTables tables;
    // Group 2 lists 0, which the walk leaves out; 3 is first reached from group 1 and is not
    // listed again under 2.
    tables.subgroups = {{1, {2, 3}}, {2, {3, 0, 4}}, {4, {1}}, {5, {5}}};
    EXPECT_EQ(Tree(tables, 1), (std::vector<std::uint32_t>{1, 2, 3, 4})) << "the cycle 4 -> 1 ends the walk";
    EXPECT_EQ(Tree(tables, 5), std::vector<std::uint32_t>{5}) << "a group that lists itself";
    EXPECT_EQ(Tree(tables, 9), std::vector<std::uint32_t>{9});
}

TEST(DoorGroupTree, AFailedStatementKeepsWhatWasCollected) {
    FakeDoorGroupTables tables;
    tables.subgroups = {{1, {2, 3}}, {2, {4}}};
    // Only the first statement, for group 1's subgroups, succeeds: 3 is already known from its
    // reply, but 4, a subgroup of group 2, is never found.
    tables.failAfter = 1; // the subgroups of group 2 and group 3 cannot be read
    EXPECT_EQ(Tree(tables, 1), (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST(DoorGroupRules, RulesFollowTheTreeWithOneRulePerGroupAndDoor) {
    FakeDoorGroupTables tables;
    tables.subgroups = {{10, {20, 30}}, {20, {30}}};
    // Group 10 holds two rules for door 100 and only the first is kept; group 30, reachable twice,
    // adds its rules once.
    tables.rules = {{10, {{100, 1, 0}, {100, 2, 0}, {200, 0, 4}}},
                    {20, {{100, 8, 8}}},
                    {30, {{300, 0x80000000u, 0}, {400, 16, 0}}}};

    const auto all = CollectDoorGroupRules(tables, 10, 0, 0xFFFFFFFFu);
    const std::vector<CDoorAccessRule> expected = {
        {10, 100, 1, 0}, {10, 200, 0, 4}, {20, 100, 8, 8}, {30, 300, 0x80000000u, 0}, {30, 400, 16, 0}};
    EXPECT_EQ(all, expected);
    EXPECT_TRUE(RulesContainDoor(all, 400));
    EXPECT_FALSE(RulesContainDoor(all, 500));

    // With door 100 and mask 8, group 10's masks 1 and 2 share no bit with 8, so only group 20's
    // rule remains.
    const auto oneDoor = CollectDoorGroupRules(tables, 10, 100, 8);
    EXPECT_EQ(oneDoor, (std::vector<CDoorAccessRule>{{20, 100, 8, 8}}));
    EXPECT_TRUE(CollectDoorGroupRules(tables, 10, 999, 0xFFFFFFFFu).empty());
    // An empty group list yields no rules.
    EXPECT_TRUE(LoadDoorGroupRules(tables, {}, 0, 1).empty());
}

} // namespace
