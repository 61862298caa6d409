/*
 * Checks the conversion between editable filter rows (field text, mode text, keyword) and
 * FilterRules in both directions, and the per-view field lists those rows are built from. A row
 * becomes a rule only when all three cells resolve: the field text is looked up in the offered
 * field list, and the mode text is matched against the two mode texts. Converting back keeps only
 * rules whose id and mode are both known, so a round trip drops the rest.
 */
#include "views/filter/FilterRuleRows.h"

#include "views/filter/ViewFilterFields.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

namespace {

// The first text maps to kModeLike and the second to kModeNotLike, as the expected rules below
// show.
const FilterModeTexts kModes{"tartalmazza", "nem tartalmazza"};
// A row's field text is looked up here to get its id; for example, the Kártyakód row becomes id
// 19.
const std::vector<FilterField> kUserFields = {{2, "Felhasználó"}, {10, "Azonosító"}, {19, "Kártyakód"}};

TEST(FilterRuleRows, RowsBecomeRulesWhenFieldModeAndKeywordAreKnown) {
    const std::vector<FilterRuleRow> rows = {
        {"Felhasználó", "tartalmazza", "  Kovács "},
        {"Kártyakód", "nem tartalmazza", "12,ö7"},
        {"Felhasználó", "tartalmazza", " \t "}, // blank keyword
        {"Régi mező", "tartalmazza", "x"},      // a field the view does not offer
        {"Azonosító", "valami más", "x"},       // neither mode
        {"Azonosító", "tartalmazza", "W-1"},
    };
    // Only three of the six rows survive, and they keep their input order. The padded keyword is
    // trimmed. The blank keyword, the unknown field and the unknown mode each drop their row.
    const FilterRules expected = {{2, FilterRule::kModeLike, "Kovács"},
                                  {19, FilterRule::kModeNotLike, "12,ö7"},
                                  {10, FilterRule::kModeLike, "W-1"}};
    EXPECT_EQ(CollectRulesFromRows(rows, kUserFields, kModes), expected);
}

TEST(FilterRuleRows, RulesComeBackAsTheRowsTheyWereCollectedFrom) {
    const FilterRules rules = {{2, FilterRule::kModeLike, "Kovács"},
                               {19, FilterRule::kModeNotLike, "12"},
                               {5, FilterRule::kModeLike, "not offered"},
                               {10, 7, "unknown mode"}};
    // Rule 5 has no field in kUserFields and mode 7 is neither mode, so both are left out rather
    // than shown with empty texts.
    const std::vector<FilterRuleRow> rows = RowsOfRules(rules, kUserFields, kModes);
    const std::vector<FilterRuleRow> expected = {{"Felhasználó", "tartalmazza", "Kovács"},
                                                 {"Kártyakód", "nem tartalmazza", "12"}};
    EXPECT_EQ(rows, expected);
    // Collecting the produced rows gives back exactly the first two rules, so every rule that is
    // kept survives the round trip unchanged.
    EXPECT_EQ(CollectRulesFromRows(rows, kUserFields, kModes), FilterRules(rules.begin(), rules.begin() + 2));
}

TEST(FilterRuleRows, SixViewsOfferFieldsInMenuOrder) {
    std::vector<int> filterable;
    // Every view index below kViewCount is tried, so the expected list also proves that no other
    // view is filterable.
    for (int view = 0; view < kViewCount; ++view) {
        if (IsFilterableView(view))
            filterable.push_back(view);
    }
    EXPECT_EQ(filterable, (std::vector<int>{kViewEventList, kViewValidParkingTickets, kViewWorktime,
                                            kViewDepartments, kViewUsers, kViewOperators}));
    // The lambda wraps each key in angle brackets, so each expected text shows which key the field
    // was built from, such as filter_3_company for id 3.
    const auto fields = BuildViewFilterFields(
        kViewValidParkingTickets, [](std::string_view key) { return "<" + std::string(key) + ">"; });
    EXPECT_EQ(fields, (std::vector<FilterField>{
                          {3, "<filter_3_company>"}, {8, "<filter_8_note>"}, {17, "<filter_17_server>"}}));
    EXPECT_EQ(FilterFieldKeys(kViewEventList).size(), 11u);
    EXPECT_EQ(FilterFieldKeys(kViewUsers).size(), 10u);
    // The last worktime field's id is 16, which matters because field order is the order the rows
    // offer.
    EXPECT_EQ(FilterFieldKeys(kViewWorktime).back().filterId, 16);
}

} // namespace
