/*
 * Tests how filter rules become SQL WHERE fragments: BuildRuleCondition for one rule in one view,
 * BuildFilterSql for a list of rules, and FilterNumberList for reading ids out of a keyword. Each
 * kConditions entry gives the bare condition for a field in a view. The test wraps that condition
 * as a like fragment and as a not-like fragment, and expects nothing when the condition is empty
 * or the mode is neither. The same field id uses different table aliases depending on the view
 * being filtered.
 */
#include "views/filter/FilterSql.h"

#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

namespace {

// Each field's condition by the view shown, once with a keyword that names ids ("12,ö7": the ö is
// read as 0, so 12 and 07) and once with one that does not.
struct ConditionCase {
    int filterId;
    int view;
    const char* keyword;
    // This is the bare condition without the AND or AND NOT prefix; an empty value means the field
    // contributes nothing in that view.
    const char* condition;
};

// Some fields add an id clause only when the keyword holds a nonzero number: "5" adds u.firm IN
// (5), while "Kft" gives the LIKE alone. Some of the id forms end in a blank that must match
// exactly. Card code 19 always gives an IN list, fields 14 and 15 ignore the keyword, and fields
// 0, 1, 12 and 24 give nothing here.
const ConditionCase kConditions[] = {
    {1, kViewEventList, "x", ""},
    {2, kViewOperators, "Kovács", "((u.name LIKE '%Kovács%')  OR (i.name LIKE '%Kovács%'))"},
    {2, kViewOperators, "12,ö7",
     "((u.name LIKE '%12,ö7%' OR (u.id IN (12, 7)))  OR (i.name LIKE '%12,ö7%'))"},
    {2, kViewWorktime, "12,ö7", "(u.name LIKE '%12,ö7%' OR (u.id IN (12, 7))) "},
    {2, kViewUsers, "Kovács", "(u.name LIKE '%Kovács%')"},
    {2, kViewEventList, "Kovács", "(u.name LIKE '%Kovács%')"},
    {2, kViewEventList, "12,ö7",
     "(u.name LIKE '%12,ö7%' OR (e.guestId=0 AND u.id IN (12, 7)) OR (e.guestId>0 AND u.cardCode IN (12, "
     "7))) "},
    {3, kViewUsers, "5", "(f.name LIKE '%5%' OR u.firm IN (5)) "},
    {3, kViewUsers, "Kft", "(f.name LIKE '%Kft%')"},
    {3, kViewWorktime, "5", "(w.userId AND (f.name LIKE '%5%' OR u.firm IN (5))) "},
    {3, kViewEventList, "Kft", "(e.userId AND (f.name LIKE '%Kft%'))"},
    {3, kViewValidParkingTickets, "5",
     "(pt.firmId IN (SELECT `id` FROM `firms` WHERE `name` LIKE '%5%') OR pt.firmId IN (5)) "},
    {3, kViewValidParkingTickets, "Kft",
     "(pt.firmId IN (SELECT `id` FROM `firms` WHERE `name` LIKE '%Kft%'))"},
    {4, kViewUsers, "CC", "(u.costCenter LIKE '%CC%')"},
    {4, kViewWorktime, "CC", "(w.userId AND (u.costCenter LIKE '%CC%'))"},
    {4, kViewEventList, "CC", "(e.userId AND (u.costCenter LIKE '%CC%'))"},
    {5, kViewEventList, "3", "(e.userId AND (dg.name LIKE '%3%' OR u.doorGroupId IN (3))) "},
    {5, kViewEventList, "Kapu", "(e.userId AND (dg.name LIKE '%Kapu%'))"},
    {6, kViewWorktime, "2", "(w.userId AND (dm.name LIKE '%2%' OR u.department IN (2))) "},
    {6, kViewUsers, "Gyártás", "(u.id AND (dm.name LIKE '%Gyártás%'))"},
    {6, kViewEventList, "2", "(e.userId AND (dm.name LIKE '%2%' OR u.department IN (2))) "},
    {7, kViewWorktime, "4", "(w.userId AND (wg.name LIKE '%4%' OR u.workGroupId IN (4)))"},
    {7, kViewEventList, "Műszak", "(e.userId AND (wg.name LIKE '%Műszak%'))"},
    {8, kViewValidParkingTickets, "ABC", "(pt.barcode LIKE '%ABC%' OR pt.licensePlate LIKE '%ABC%')"},
    {8, kViewEventList, "9",
     "(e.note LIKE '%9%' OR (e.guestId > 0 AND (g.note LIKE '%9%' OR g.licensePlate LIKE '%9%' OR (tp.name "
     "LIKE "
     "'%9%' OR (g.targetPerson IN (9)))))) "},
    {8, kViewEventList, "ABC",
     "(e.note LIKE '%ABC%' OR (e.guestId > 0 AND (g.note LIKE '%ABC%' OR g.licensePlate LIKE '%ABC%' OR "
     "(tp.name "
     "LIKE '%ABC%'))))"},
    {9, kViewEventList, "12", "(el.text LIKE '%12%' OR e.event IN (12))"},
    {9, kViewEventList, "Belépés", "(el.text LIKE '%Belépés%')"},
    {10, kViewUsers, "W-1", "(u.identifier LIKE '%W-1%')"},
    {11, kViewUsers, "vip", "(u.note LIKE '%vip%')"},
    {12, kViewUsers, "x", ""},
    {13, kViewUsers, "ABC", "(u.licensePlate LIKE '%ABC%')"},
    {14, kViewUsers, "x", "(u.validFrom <= NOW() AND u.validTo >= NOW())"},
    {15, kViewUsers, "x", "(u.validFrom > NOW() OR u.validTo < NOW())"},
    // Parenthesised as a whole, so that "not like" negates all of it.
    {16, kViewWorktime, "x", "(((w.dutyOnMins=-1) OR (w.dutyOffMins=-1)) AND (w.recalc>0))"},
    {17, kViewEventList, "srv", "((e.server LIKE '%srv%') || (i.note LIKE '%srv%'))"},
    {17, kViewValidParkingTickets, "srv", "(pt.server LIKE '%srv%')"},
    {18, kViewEventList, "7", "(g.name LIKE '%7%' OR e.guestId IN (7))"},
    {18, kViewEventList, "Anna", "(g.name LIKE '%Anna%')"},
    {19, kViewUsers, "abc", "(u.cardCode IN (0) OR u.cardCode2 IN (0))"},
    {19, kViewUsers, "65537, 2", "(u.cardCode IN (65537, 2) OR u.cardCode2 IN (65537, 2))"},
    {20, kViewWorktime, "2", "((dm.name LIKE '%2%' OR u.department IN (2)))"},
    {20, kViewWorktime, "Gyártás", "((dm.name LIKE '%Gyártás%'))"},
    {21, kViewWorktime, "4,9", "(w.absenceCode IN (4, 9))"},
    {22, kViewEventList, "5", "(fl.text LIKE '%5%' OR e.functionCode IN (5))"},
    {22, kViewEventList, "Kijárat", "(fl.text LIKE '%Kijárat%')"},
    {23, kViewDepartments, "3", "(u.name LIKE '%3%' OR (u.id IN (3))) "},
    {23, kViewDepartments, "Nagy", "(u.name LIKE '%Nagy%')"},
    {24, kViewUsers, "x", ""},
    {0, kViewUsers, "x", ""},
    // Blanks around the keyword are not part of it; ids of 0 alone do not count as ids.
    {2, kViewUsers, "  Kovács\t", "(u.name LIKE '%Kovács%')"},
    {2, kViewUsers, "0,ö", "(u.name LIKE '%0,ö%')"},
    // Apostrophes and backslashes are escaped; a keyword of them names no id.
    {10, kViewUsers, " O'Brien \\ ", "(u.identifier LIKE '%O\\'Brien \\\\%')"},
    {17, kViewEventList, "a\"b$c", "((e.server LIKE '%a\\\"b\\$c%') || (i.note LIKE '%a\\\"b\\$c%'))"},
};

TEST(FilterSql, EachFieldGivesItsConditionInTheViewsAliasesInBothModes) {
    for (const ConditionCase& c : kConditions) {
        SCOPED_TRACE("filter " + std::to_string(c.filterId) + " view " + std::to_string(c.view) + " \"" +
                     c.keyword + "\"");
        const std::string condition = c.condition;
        // The expected fragment puts " AND " or " AND NOT " before the condition and " \n" after
        // it. For example, (u.note LIKE '%vip%') becomes " AND (u.note LIKE '%vip%') \n".
        const std::string like = condition.empty() ? "" : " AND " + condition + " \n";
        const std::string notLike = condition.empty() ? "" : " AND NOT " + condition + " \n";
        EXPECT_EQ(BuildRuleCondition({c.filterId, FilterRule::kModeLike, c.keyword}, c.view), like);
        EXPECT_EQ(BuildRuleCondition({c.filterId, FilterRule::kModeNotLike, c.keyword}, c.view), notLike);
        // Mode 2 cannot equal either mode here, since the two expectations above differ for
        // non-empty conditions; every field gives nothing for it.
        EXPECT_EQ(BuildRuleCondition({c.filterId, 2, c.keyword}, c.view), "");
    }
}

TEST(FilterSql, RulesFollowOneAnotherInTheirOrder) {
    const FilterRules rules = {{2, FilterRule::kModeLike, "Kovács"}, {16, FilterRule::kModeNotLike, "x"}};
    // Fragments are concatenated in rule order, with no separator beyond each fragment's own AND
    // prefix and trailing newline.
    EXPECT_EQ(BuildFilterSql(rules, kViewWorktime),
              " AND (u.name LIKE '%Kovács%') \n AND NOT (((w.dutyOnMins=-1) OR (w.dutyOffMins=-1)) AND "
              "(w.recalc>0)) \n");
    // No rules give an empty string, so a caller can append the result to a statement
    // unconditionally.
    EXPECT_EQ(BuildFilterSql({}, kViewWorktime), "");
}

TEST(FilterSql, TheKeywordsIdsAreReadPieceByPiece) {
    bool ids = false;
    EXPECT_EQ(FilterNumberList("12,ö7", &ids), "(12, 7)");
    EXPECT_TRUE(ids);
    // Each comma-separated piece is read on its own, and blanks around pieces are dropped. "x5"
    // and the empty piece each give 0, and a value beyond 32 bits is clamped to 4294967295.
    EXPECT_EQ(FilterNumberList(" 3 , x5,,99999999999", &ids), "(3, 0, 0, 4294967295)");
    EXPECT_TRUE(ids);
    // With no digits at all the list is (0) and ids is false, which is why card code 19 with "abc"
    // still expects IN (0).
    EXPECT_EQ(FilterNumberList("abc", &ids), "(0)");
    EXPECT_FALSE(ids);
}

} // namespace
