/*
 * Translates between the panel's rows, which hold the texts the operator sees, and stored rules,
 * which hold field ids and mode numbers. CollectRulesFromRows reads rows into rules, and
 * RowsOfRules turns rules back into rows; both match against the same field list and mode texts.
 */
#include "views/filter/FilterRuleRows.h"

#include "views/frame/CellTexts.h"

#include <string_view>

FilterRules CollectRulesFromRows(const std::vector<FilterRuleRow>& rows,
                                 const std::vector<FilterField>& fields, const FilterModeTexts& modes) {
    FilterRules rules;
    for (const FilterRuleRow& row : rows) {
        const FilterField* field = nullptr;
        for (const FilterField& candidate : fields) {
            if (candidate.text == row.field) {
                field = &candidate;
                break;
            }
        }
        // Trimming comes before the blank check, so a keyword of only spaces gives no rule, and a
        // kept keyword never has blanks around it.
        std::string keyword = Trimmed(row.keyword);
        if (field == nullptr || keyword.empty())
            continue;
        // Like is tested first, so if both mode texts were equal, every such row would become a
        // like rule. A mode text that matches neither drops the row.
        if (row.mode == modes.like)
            rules.push_back({field->filterId, FilterRule::kModeLike, std::move(keyword)});
        else if (row.mode == modes.notLike)
            rules.push_back({field->filterId, FilterRule::kModeNotLike, std::move(keyword)});
    }
    return rules;
}

std::vector<FilterRuleRow> RowsOfRules(const FilterRules& rules, const std::vector<FilterField>& fields,
                                       const FilterModeTexts& modes) {
    std::vector<FilterRuleRow> rows;
    for (const FilterRule& rule : rules) {
        if (rule.mode != FilterRule::kModeLike && rule.mode != FilterRule::kModeNotLike)
            continue;
        for (const FilterField& field : fields) {
            if (field.filterId == rule.filterId)
                rows.push_back({field.text, rule.mode == FilterRule::kModeLike ? modes.like : modes.notLike,
                                rule.keyword});
        }
    }
    return rows;
}
