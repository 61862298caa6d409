#pragma once

#include "views/filter/FilterField.h"

#include <string>
#include <vector>

// One row of the filter rules panel as the operator sees it: the field's text, the mode's text and
// the keyword.
struct FilterRuleRow {
    std::string field;
    std::string mode;
    std::string keyword;

    bool operator==(const FilterRuleRow&) const = default;
};

// The texts the panel shows for the two modes.
struct FilterModeTexts {
    std::string like;
    std::string notLike;
};

// The rules of the rows: the field by its text (the first field with that text), the keyword without
// the blanks around it, the mode by its text. A row whose field or mode text matches nothing, or whose
// keyword is blank, gives no rule.
FilterRules CollectRulesFromRows(const std::vector<FilterRuleRow>& rows,
                                 const std::vector<FilterField>& fields, const FilterModeTexts& modes);
// The rows of the rules: one per rule and field of its id, in field order; a rule of another mode
// gives none.
std::vector<FilterRuleRow> RowsOfRules(const FilterRules& rules, const std::vector<FilterField>& fields,
                                       const FilterModeTexts& modes);
