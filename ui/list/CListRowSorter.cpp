#include "ui/list/CListRowSorter.h"

#include "ui/list/CListRows.h"
#include "ui/list/ListSortText.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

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

std::vector<int> CListRowSorter::SortedOrder(const CListRows& rows, int column, bool ascending) const {
    const int count = rows.RowCount();
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(count));
    bool allDigits = true;
    for (int row = 0; row < count; ++row) {
        texts.push_back(rows.Text(row, column));
        allDigits = allDigits && IsAllDigits(texts.back());
    }

    // Each row's rank: in a column of numbers its significant digits order it directly; otherwise
    // each distinct text is ranked once (lists repeat their texts: doors, event kinds, the same few
    // hundred names) and the rows follow their texts' ranks.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const auto stableSort = [&](auto less) {
        // A stable sort keeps rows that compare equal in their order, in both directions.
        if (ascending)
            std::stable_sort(order.begin(), order.end(), less);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    };

    if (allDigits) {
        for (std::string_view& text : texts)
            text = SignificantDigits(text);
        stableSort([&](int a, int b) {
            return CompareSignificantDigits(texts[static_cast<std::size_t>(a)],
                                            texts[static_cast<std::size_t>(b)]) < 0;
        });
        return order;
    }

    std::unordered_map<std::string_view, int> distinctIndex;
    distinctIndex.reserve(texts.size());
    std::vector<std::string_view> distinct;
    std::vector<int> rowText(texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const auto [entry, added] = distinctIndex.try_emplace(texts[row], static_cast<int>(distinct.size()));
        if (added)
            distinct.push_back(texts[row]);
        rowText[row] = entry->second;
    }
    const std::vector<int> rank = RankTexts(distinct);
    for (int& text : rowText)
        text = rank[static_cast<std::size_t>(text)];
    stableSort([&](int a, int b) {
        return rowText[static_cast<std::size_t>(a)] < rowText[static_cast<std::size_t>(b)];
    });
    return order;
}

std::vector<int> CListRowSorter::RankTexts(const std::vector<std::string_view>& texts) const {
    const std::size_t count = texts.size();
    std::vector<std::string_view> digits(count);
    std::vector<char> numeric(count);
    bool anyText = false;
    for (std::size_t i = 0; i < count; ++i) {
        numeric[i] = IsAllDigits(texts[i]) ? 1 : 0;
        if (numeric[i])
            digits[i] = SignificantDigits(texts[i]);
        anyText = anyText || !numeric[i];
    }
    // Collation keys are made once per text: comparing keys is far cheaper than collating the texts
    // again at every step of the sort. A column of numbers needs none.
    std::vector<QCollatorSortKey> keys;
    if (anyText) {
        keys.reserve(count);
        for (std::string_view text : texts)
            keys.push_back(m_collator.sortKey(CollationText(text)));
    }
    const auto compare = [&](std::size_t a, std::size_t b) {
        if (numeric[a] && numeric[b])
            return CompareSignificantDigits(digits[a], digits[b]);
        return Sign(keys[a].compare(keys[b]));
    };

    std::vector<std::size_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    // A stable sort never leaves the range, even where numbers and texts mixed in one column make
    // the pairwise order circular ("2" < "10" as numbers, "10" < "1a" < "2" as texts).
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
    std::vector<int> rank(count);
    int current = 0;
    for (std::size_t position = 0; position < count; ++position) {
        if (position > 0 && compare(sorted[position - 1], sorted[position]) != 0)
            ++current;
        rank[sorted[position]] = current;
    }
    return rank;
}
