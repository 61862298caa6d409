#include "ui/list/CListRowSorter.h"

#include "ui/list/CListRows.h"
#include "ui/list/ListSortText.h"
#include "ui/list/SortKeyOrder.h"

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

// Numbers of up to 19 digits are their own keys; longer ones rank above all of them, in their order.
constexpr std::size_t kKeyDigits = 19;
constexpr std::uint64_t kFirstLongNumberKey = 10'000'000'000'000'000'000u;

std::uint64_t DigitsValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (char digit : digits)
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    return value;
}

QString CollationText(std::string_view cell) {
    const std::string_view text = StripReferenceId(cell);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

std::vector<int> CListRowSorter::SortedOrder(const CListRows& rows, int column, bool ascending) {
    // Keys are made once per row, so that the sort itself moves integers side by side in memory
    // instead of comparing texts scattered over the rows.
    if (!NumberKeys(rows, column, m_keys))
        TextKeys(rows, column, m_keys);
    return StableKeyOrder(m_keys, ascending, m_scratch);
}

bool CListRowSorter::NumberKeys(const CListRows& rows, int column, std::vector<std::uint64_t>& keys) const {
    const auto count = static_cast<std::size_t>(rows.RowCount());
    keys.resize(count);
    std::vector<int> longNumbers;
    std::vector<std::string_view> longDigits;
    bool allDigits = true;
    rows.VisitColumn(column, [&](int row, std::string_view text) {
        allDigits = IsAllDigits(text);
        if (!allDigits)
            return false;
        const std::string_view digits = SignificantDigits(text);
        if (digits.size() <= kKeyDigits) {
            keys[static_cast<std::size_t>(row)] = DigitsValue(digits);
        } else {
            longNumbers.push_back(row);
            longDigits.push_back(digits);
        }
        return true;
    });
    if (!allDigits) {
        keys.clear();
        return false;
    }
    if (longNumbers.empty())
        return true;
    // Card codes and the like longer than any machine integer: few, ranked among themselves.
    std::vector<std::size_t> sorted(longNumbers.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        return CompareSignificantDigits(longDigits[a], longDigits[b]) < 0;
    });
    std::uint64_t rank = 0;
    for (std::size_t position = 0; position < sorted.size(); ++position) {
        if (position > 0 &&
            CompareSignificantDigits(longDigits[sorted[position - 1]], longDigits[sorted[position]]) != 0)
            ++rank;
        keys[static_cast<std::size_t>(longNumbers[sorted[position]])] = kFirstLongNumberKey + rank;
    }
    return true;
}

// Each distinct text is ranked once (lists repeat their texts: doors, event kinds, the same few
// hundred names) and the rows take their texts' ranks.
void CListRowSorter::TextKeys(const CListRows& rows, int column, std::vector<std::uint64_t>& keys) const {
    const auto count = static_cast<std::size_t>(rows.RowCount());
    std::unordered_map<std::string_view, std::uint32_t> distinctIndex;
    std::vector<std::string_view> distinct;
    keys.resize(count);
    rows.VisitColumn(column, [&](int row, std::string_view text) {
        const auto [entry, added] =
            distinctIndex.try_emplace(text, static_cast<std::uint32_t>(distinct.size()));
        if (added)
            distinct.push_back(text);
        keys[static_cast<std::size_t>(row)] = entry->second;
        return true;
    });
    const std::vector<std::uint64_t> rank = RankTexts(distinct);
    for (std::uint64_t& key : keys)
        key = rank[key];
}

std::vector<std::uint64_t> CListRowSorter::RankTexts(const std::vector<std::string_view>& texts) const {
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
    // again at every step of the sort.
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
    std::vector<std::uint64_t> rank(count);
    std::uint64_t current = 0;
    for (std::size_t position = 0; position < count; ++position) {
        if (position > 0 && compare(sorted[position - 1], sorted[position]) != 0)
            ++current;
        rank[sorted[position]] = current;
    }
    return rank;
}
