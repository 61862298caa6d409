#pragma once

#include "views/filter/FilterField.h"
#include "views/frame/MainListView.h"

#include <array>
#include <string>

// The operator's filter rules of each view, kept for the run (never stored on the server): the view
// switch stores the panel's rules when the operator leaves a filterable view and gives them back
// when the operator returns.
class ViewFilterRules {
public:
    const FilterRules& Rules(int view) const;
    void Store(int view, FilterRules rules);
    void Clear();

private:
    std::array<FilterRules, kViewCount> m_rules;
};

extern ViewFilterRules g_viewFilterRules;

// The filter condition of the view shown, which its statements append: set at each view switch and
// by RefreshCurrentFilterSql.
extern std::string CurrentFilterSql;
