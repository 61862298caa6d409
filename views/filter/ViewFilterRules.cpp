/*
 * Keeps one rule list per view index for the run. A store to an index outside 0 to kViewCount - 1
 * is ignored, and a read of such an index gives no rules.
 */
#include "views/filter/ViewFilterRules.h"

ViewFilterRules g_viewFilterRules;
std::string CurrentFilterSql;

namespace {

const FilterRules kNoRules;

} // namespace

const FilterRules& ViewFilterRules::Rules(int view) const {
    if (view < 0 || view >= kViewCount)
        return kNoRules;
    return m_rules[static_cast<std::size_t>(view)];
}

void ViewFilterRules::Store(int view, FilterRules rules) {
    if (view >= 0 && view < kViewCount)
        m_rules[static_cast<std::size_t>(view)] = std::move(rules);
}

void ViewFilterRules::Clear() {
    for (FilterRules& rules : m_rules)
        rules.clear();
}
