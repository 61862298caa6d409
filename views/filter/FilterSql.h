#pragma once

#include "views/filter/FilterField.h"

#include <string>

// The SQL condition of the filter rules: one fragment per rule, " AND (...) \n" or " AND NOT (...) \n",
// which the views' statements append after their own conditions. A rule matches its keyword as text
// (LIKE with the keyword anywhere, its own "%" and "_" acting as wildcards) and, for many fields, also
// as a comma-separated list of numeric ids. The fragment names the tables by the aliases the statement
// of the view shown gives them, so it depends on the view.

// The fragment of one rule in the view; empty for a field without a condition or an unknown mode.
std::string BuildRuleCondition(const FilterRule& rule, int view);
// The fragments of all rules, in rule order.
std::string BuildFilterSql(const FilterRules& rules, int view);

// The keyword read as a list of ids: "ö" (the key left of 1 on a Hungarian keyboard) counts as 0,
// pieces between commas are read as unsigned numbers (no digits give 0). "(12, 7)" for "12,ö7".
std::string FilterNumberList(const std::string& keyword, bool* anyNonZero = nullptr);
