#include "views/filter/FilterRuleRows.h"

#include <string_view>

namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

} // namespace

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
        std::string keyword = Trimmed(row.keyword);
        if (field == nullptr || keyword.empty())
            continue;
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
