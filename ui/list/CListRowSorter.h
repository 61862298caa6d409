#pragma once

#include <string_view>
#include <vector>

#include <QCollator>

class CListRows;

// The order of a header-click sort. Two all-digit cells compare as numbers; any other pair compares
// by the Hungarian, case-sensitive collation of the texts (a reference's bracketed id left out).
// Rows that compare equal keep their order.
class CListRowSorter {
public:
    CListRowSorter();

    // The permutation that sorts the rows by `column`: new position i takes the row at result[i].
    std::vector<int> SortedOrder(const CListRows& rows, int column, bool ascending) const;

private:
    // The rank of each text in ascending order; texts that compare equal share a rank.
    std::vector<int> RankTexts(const std::vector<std::string_view>& texts) const;

    QCollator m_collator;
};
