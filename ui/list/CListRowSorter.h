#pragma once

#include <cstdint>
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
    // The room it takes is kept for the next sort.
    std::vector<int> SortedOrder(const CListRows& rows, int column, bool ascending);

private:
    // Per row a key whose order is the texts' order. In a column of numbers it is the number itself
    // (false, and no keys, once a text is not all digits); in any other column the rank of its text.
    bool NumberKeys(const CListRows& rows, int column, std::vector<std::uint64_t>& keys) const;
    void TextKeys(const CListRows& rows, int column, std::vector<std::uint64_t>& keys) const;
    // The rank of each text in ascending order; texts that compare equal share a rank.
    std::vector<std::uint64_t> RankTexts(const std::vector<std::string_view>& texts) const;

    QCollator m_collator;
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint64_t> m_scratch;
};
