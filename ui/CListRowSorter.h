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

    // -1, 0 or 1 for two cell texts in ascending order.
    int Compare(std::string_view first, std::string_view second) const;

    // The permutation that sorts the rows by `column`: new position i takes the row at result[i].
    std::vector<int> SortedOrder(const CListRows& rows, int column, bool ascending) const;

private:
    QCollator m_collator;
};
