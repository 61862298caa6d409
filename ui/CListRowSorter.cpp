#include "CListRowSorter.h"

#include "CListRows.h"
#include "ListSortText.h"

#include <algorithm>
#include <numeric>

#include <QLocale>

CListRowSorter::CListRowSorter() : m_collator(QLocale(QLocale::Hungarian, QLocale::Hungary)) {
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
}

namespace {

QString CollationText(std::string_view cell) {
    const std::string_view text = StripReferenceId(cell);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

int CListRowSorter::Compare(std::string_view first, std::string_view second) const {
    if (IsAllDigits(first) && IsAllDigits(second))
        return CompareDigitTexts(first, second);
    return Sign(m_collator.compare(CollationText(first), CollationText(second)));
}

std::vector<int> CListRowSorter::SortedOrder(const CListRows& rows, int column, bool ascending) const {
    const int count = rows.RowCount();
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);

    std::vector<std::string_view> texts;
    std::vector<char> numeric;
    texts.reserve(order.size());
    numeric.reserve(order.size());
    bool anyText = false;
    for (int row = 0; row < count; ++row) {
        texts.emplace_back(rows.Text(row, column));
        numeric.push_back(IsAllDigits(texts.back()) ? 1 : 0);
        anyText = anyText || !numeric.back();
    }

    // Collation keys are made once per row: comparing keys is far cheaper than collating texts
    // again at every step of the sort. A column of numbers needs none.
    std::vector<QCollatorSortKey> keys;
    if (anyText) {
        keys.reserve(order.size());
        for (std::string_view text : texts)
            keys.push_back(m_collator.sortKey(CollationText(text)));
    }

    const auto ascendingOrder = [&](int a, int b) {
        const auto ia = static_cast<std::size_t>(a);
        const auto ib = static_cast<std::size_t>(b);
        if (numeric[ia] && numeric[ib])
            return CompareDigitTexts(texts[ia], texts[ib]) < 0;
        return keys[ia].compare(keys[ib]) < 0;
    };
    // A stable sort keeps equal rows in their order and never leaves the range, even where numbers
    // and texts mixed in one column make the pairwise order circular.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), ascendingOrder);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ascendingOrder(b, a); });
    return order;
}
