/*
 * Tests how list columns are ordered, at several levels: the numeric comparison of digit texts
 * (CompareDigitTexts, IsAllDigits), the removal of a bracketed reference prefix, StableKeyOrder
 * over raw 64-bit keys, and CListRowSorter::SortedOrder over a CListRows. Most tests fill a
 * CListRows, ask a sorter for an order and then do one of two things with it. They either compare
 * it with a std::stable_sort built from the same comparison, or apply it with Reorder and read the
 * texts back. An order is a vector of previous row indices, one per row. Both directions must be
 * stable, so equal cells keep their previous relative order even when descending.
 */
#include "ui/list/CListRowSorter.h"
#include "ui/list/CListRows.h"
#include "ui/list/ListSortText.h"
#include "ui/list/SortKeyOrder.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds a one-column list, appending each text as a new last row, then sorts column 0 and applies
// the order. It returns column 0 read top-down, so the result is what the list would show. For
// example, {"10", "9", ""} ascending comes back as "", "9", "10".
std::vector<std::string> SortedTexts(const std::vector<std::string>& texts, bool ascending) {
    CListRows rows;
    rows.InsertColumn(0);
    for (const std::string& text : texts)
        rows.SetText(rows.InsertRow(rows.RowCount()), 0, text);
    // SortedOrder only computes indices; Reorder is what moves the rows, so both calls are needed
    // before the texts are read back.
    rows.Reorder(CListRowSorter().SortedOrder(rows, 0, ascending));
    std::vector<std::string> sorted;
    for (int row = 0; row < rows.RowCount(); ++row)
        sorted.emplace_back(rows.Text(row, 0));
    return sorted;
}

// Each case gives the expected sign of the comparison, and every pair is also checked swapped. The
// comparison must therefore be antisymmetric and return exactly -1, 0 or 1. The cases show three
// rules: an empty text equals "0", leading zeros are ignored, and texts too long for 64 bits still
// compare by value.
TEST(ListSort, DigitTextsCompareAsNumbersOfAnyLength) {
    struct Case {
        const char* first;
        const char* second;
        int order;
    };
    const Case cases[] = {
        {"", "0", 0},
        {"9", "10", -1},
        {"0000000042", "42", 0},
        {"4294967295", "2147483648", 1}, // beyond a signed int, where a difference would overflow
        {"4294967296", "4294967295", 1},
        {"123456789012345678901234", "99999999999999999999", 1}, // longer than 64 bits
        {"007", "8", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareDigitTexts(c.first, c.second), c.order) << c.first << " vs " << c.second;
        // Swapping the operands must negate the result exactly; for the equal cases -0 is still 0.
        EXPECT_EQ(CompareDigitTexts(c.second, c.first), -c.order) << c.second << " vs " << c.first;
    }
    // The empty text counts as all digits, which is why an empty cell sorts among the numbers, as
    // the smallest one. A sign or a letter makes the text non-numeric.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("9a"));
    EXPECT_FALSE(IsAllDigits("-1"));
}

TEST(ListSort, NumbersTextsAndReferencesSortAsTheListShowsThem) {
    // Descending is the exact reverse here, putting the empty cell last, because no two values are
    // equal.
    EXPECT_EQ(SortedTexts({"10", "9", ""}, true), (std::vector<std::string>{"", "9", "10"}));
    EXPECT_EQ(SortedTexts({"10", "9", ""}, false), (std::vector<std::string>{"10", "9", ""}));
    // Because "9a" is not all digits, the pair falls back to text order, where the leading '1'
    // precedes '9'.
    EXPECT_EQ(SortedTexts({"9a", "10"}, true), (std::vector<std::string>{"10", "9a"})) << "compared as text";
    EXPECT_EQ(SortedTexts({"4294967295", "2147483648", "3000000000"}, true),
              (std::vector<std::string>{"2147483648", "3000000000", "4294967295"}));
    // The bracketed ten-digit id is stripped before comparing, so the names alone decide the order
    // and the row with id 99 comes first.
    EXPECT_EQ(SortedTexts({"[0000000001] Zoltán", "[0000000099] Béla"}, true),
              (std::vector<std::string>{"[0000000099] Béla", "[0000000001] Zoltán"}));
    // Only a closed bracket at the very start is stripped; an unclosed bracket, or one later in
    // the text, leaves the text unchanged.
    EXPECT_EQ(StripReferenceId("[12 no close"), "[12 no close");
    EXPECT_EQ(StripReferenceId("x[1] y"), "x[1] y");
}

// The expected order encodes several rules. The lower-case form precedes the capitalised form of
// the same word. An accented letter follows its plain letter. The digraphs "cs" and "zs" sort as
// letters of their own, after all c- and z-words, which is why "Cukor" precedes "csaba".
TEST(ListSort, TextsFollowHungarianCaseSensitiveOrder) {
    const std::vector<std::string> expected = {"abc",   "Abc",   "ábc",  "Béla",   "Cukor",
                                               "csaba", "Csaba", "Ödön", "Zoltán", "Zsolt"};
    std::vector<std::string> shuffled = {"Zsolt", "Csaba", "ábc",  "Zoltán", "Cukor",
                                         "abc",   "Ödön",  "Béla", "csaba",  "Abc"};
    EXPECT_EQ(SortedTexts(shuffled, true), expected);
    // The descending order is the exact reverse only because all ten texts differ.
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(SortedTexts(shuffled, false), reversed);
}

// The year change and two times on the same day show that date texts come out in time order.
TEST(ListSort, DatesSortChronologically) {
    EXPECT_EQ(SortedTexts({"2024-02-01 08:00:00", "2023-12-31 23:59:59", "2024-01-31 13:05:09",
                           "2024-01-31 09:05:09"},
                          true),
              (std::vector<std::string>{"2023-12-31 23:59:59", "2024-01-31 09:05:09", "2024-01-31 13:05:09",
                                        "2024-02-01 08:00:00"}));
}

// Column 1 records each row's original index, so the result can show where equal cells went.
TEST(ListSort, EqualCellsKeepTheirOrderAndMixedColumnsStayInRange) {
    CListRows rows;
    rows.InsertColumn(0);
    rows.InsertColumn(1);
    const std::vector<std::string> texts = {"b", "a", "b", "a"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = rows.InsertRow(rows.RowCount());
        rows.SetText(row, 0, texts[i]);
        rows.SetText(row, 1, std::to_string(i));
    }
    // Descending gives b(0), b(2), a(1), a(3). The equal cells keep their original order rather
    // than being reversed, so descending is not the ascending order turned over.
    rows.Reorder(CListRowSorter().SortedOrder(rows, 0, false));
    EXPECT_EQ(rows.Text(0, 1), "0");
    EXPECT_EQ(rows.Text(1, 1), "2");
    EXPECT_EQ(rows.Text(2, 1), "1");
    EXPECT_EQ(rows.Text(3, 1), "3");

    // "2" < "10" as numbers, "10" < "1a" and "1a" < "2" as texts: a circle the sort must survive.
    std::vector<std::string> mixed;
    // Every third value is a plain number and the rest are a digit plus "a", mixing numeric and
    // text comparisons. Only the row count is checked: the sort must return every row, whatever
    // order the circular comparison produces.
    for (int i = 0; i < 200; ++i)
        mixed.push_back(i % 3 == 0 ? std::to_string(i) : std::to_string(i % 7) + "a");
    EXPECT_EQ(SortedTexts(mixed, true).size(), mixed.size());
}

// Reference answer for StableKeyOrder: the indices 0..n-1, stable-sorted by key. For descending
// the operands are swapped instead of the result being reversed, so equal keys still keep their
// index order.
std::vector<int> ReferenceOrder(const std::vector<std::uint64_t>& keys, bool ascending) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::uint64_t first = keys[static_cast<std::size_t>(a)];
        const std::uint64_t second = keys[static_cast<std::size_t>(b)];
        return ascending ? first < second : second < first;
    });
    return order;
}

// Keys narrow and wide (up to all 64 bits, where a key and its position no longer share a word),
// few and many, with repeats: the order of a plain stable sort, in both directions.
TEST(ListSort, KeyOrderIsAStableSortOfAnyKeys) {
    struct Case {
        std::size_t count;
        std::uint64_t largest;
    };
    // The cases cover an empty input, a single key, five equal keys, narrow ranges with many
    // repeats, 2^20, 2^44 - 1 with 70000 keys, and full 64-bit keys.
    const Case cases[] = {{0, 1},
                          {1, 0},
                          {5, 0},
                          {300, 3},
                          {300, 1 << 20},
                          {70000, 1000},
                          {70000, ~std::uint64_t{0} >> 20},
                          {2000, ~std::uint64_t{0}}};
    std::mt19937_64 random(11);
    for (const Case& c : cases) {
        std::vector<std::uint64_t> keys(c.count);
        for (std::uint64_t& key : keys)
            key = c.largest == ~std::uint64_t{0} ? random() : random() % (c.largest + 1);
        // Putting the largest value at index 1 makes sure the widest key of the case really
        // occurs, so the full key width is exercised.
        if (c.count > 2)
            keys[1] = c.largest;
        for (bool ascending : {true, false}) {
            // StableKeyOrder gets a fresh copy and an empty scratch vector for each direction.
            // Whatever it does with them leaves keys intact for the reference order.
            std::vector<std::uint64_t> usedUp = keys;
            std::vector<std::uint64_t> scratch;
            EXPECT_EQ(StableKeyOrder(usedUp, ascending, scratch), ReferenceOrder(keys, ascending))
                << c.count << " keys up to " << c.largest << (ascending ? " ascending" : " descending");
        }
    }
}

// Columns of numbers as a list holds them (leading zeros, empty cells, card codes longer than any
// machine integer, many repeats): rows come out in the order of the numbers they write, equal numbers
// in their previous order, both ways.
TEST(ListSort, NumberColumnsFollowTheirNumbersAtAnyLength) {
    std::mt19937 random(5);
    // The kinds are: 0, a plain number 0–49; 1, the same with "000" in front, equal in value but
    // different as text; 2, an empty cell or "0", equal as numbers. Kind 3 is a 20-digit value
    // above the 64-bit range, and the default is three generator outputs joined into a number of
    // up to 30 digits.
    const auto numberText = [&](int kind) -> std::string {
        switch (kind) {
        case 0:
            return std::to_string(random() % 50);
        case 1:
            return "000" + std::to_string(random() % 50);
        case 2:
            return random() % 2 ? "" : "0";
        case 3:
            return "9999999999999999999" + std::to_string(random() % 10); // 20 digits
        default:
            return std::to_string(random()) + std::to_string(random()) + std::to_string(random());
        }
    };
    // random() % kinds uses only the first kinds generators. So 1 gives plain numbers only, 3 adds
    // padded and empty cells, and 5 adds the values too long for any machine integer.
    for (int kinds : {1, 3, 5}) {
        CListRows rows;
        rows.InsertColumn(0);
        rows.InsertColumn(1);
        for (int i = 0; i < 3000; ++i) {
            const int row = rows.InsertRow(rows.RowCount());
            rows.SetText(row, 0, numberText(static_cast<int>(random() % static_cast<unsigned>(kinds))));
            rows.SetText(row, 1, std::to_string(i));
        }
        for (bool ascending : {true, false}) {
            std::vector<int> expected(static_cast<std::size_t>(rows.RowCount()));
            std::iota(expected.begin(), expected.end(), 0);
            // Every cell here is digits or empty, so the sorter must match a stable sort by
            // CompareDigitTexts. For descending the operands are flipped, so ties still keep row
            // order.
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                const int order = CompareDigitTexts(rows.Text(a, 0), rows.Text(b, 0));
                return ascending ? order < 0 : order > 0;
            });
            EXPECT_EQ(CListRowSorter().SortedOrder(rows, 0, ascending), expected)
                << kinds << " kinds of numbers" << (ascending ? " ascending" : " descending");
        }
    }
}

// Since 7 ≡ 1 (mod 6), i * 7 % 6 equals i % 6, so each of the six texts repeats every six rows,
// about 833 times in all.
TEST(ListSort, RowsOfEqualTextsKeepTheirOrderInBothDirections) {
    const char* const names[] = {"Kovács Béla", "Ábel", "[0000000007] Porta", "Zsolt", "42", "Ödön"};
    CListRows rows;
    rows.InsertColumn(0);
    for (int i = 0; i < 5000; ++i)
        rows.SetText(rows.InsertRow(rows.RowCount()), 0, names[static_cast<std::size_t>(i * 7 % 6)]);
    for (bool ascending : {true, false}) {
        const std::vector<int> order = CListRowSorter().SortedOrder(rows, 0, ascending);
        ASSERT_EQ(order.size(), std::size_t{5000});
        // Whenever two neighbours in the order hold the same text, the one that was higher in the
        // list must come first, in either direction.
        for (std::size_t i = 1; i < order.size(); ++i) {
            const int before = order[i - 1];
            const int after = order[i];
            if (rows.Text(before, 0) == rows.Text(after, 0)) {
                EXPECT_LT(before, after) << "equal texts, " << (ascending ? "ascending" : "descending");
            }
        }
    }
}

// One sorter and one set of rows sort again and again, as a list does at each header click: the room
// kept from a sort of more rows, of another column or of the other kind of key leaves nothing behind,
// and each order is the one a fresh sorter gives for a fresh copy of the rows.
TEST(ListSort, SortingAgainAfterRowsComeAndGoGivesAFreshSortersOrder) {
    // A single sorter is reused across all steps, while each expected order comes from a new
    // sorter on a rebuilt copy. Any state the reused sorter carries from one sort to the next
    // would show up as a difference.
    CListRows rows;
    rows.InsertColumn(0);
    rows.InsertColumn(1);
    std::mt19937 random(7);
    // Column 0 gets a number from 0 to 49 and column 1 a fixed prefix plus one capital letter, so
    // both columns have many repeats.
    const auto addRows = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int row = rows.InsertRow(rows.RowCount());
            rows.SetText(row, 0, std::to_string(random() % 50));
            rows.SetText(row, 1, std::string("Név ") + static_cast<char>('A' + random() % 26));
        }
    };
    // Copies every cell into owned strings, so the rebuilt list does not depend on storage inside
    // rows.
    const auto texts = [&] {
        std::vector<std::vector<std::string>> all;
        for (int row = 0; row < rows.RowCount(); ++row)
            all.push_back({std::string(rows.Text(row, 0)), std::string(rows.Text(row, 1))});
        return all;
    };
    CListRowSorter sorter;
    addRows(400);
    struct Step {
        int column;
        bool ascending;
        int rowsAdded;
        int rowsDeleted;
    };
    // Traced row counts: 400, 400, 100 after deleting 300, 600 after adding 500, 10 after deleting
    // 590, 10, and finally 0. The last step therefore sorts an empty list.
    const Step steps[] = {{0, true, 0, 0},   {1, false, 0, 0}, {0, false, 0, 300}, {1, true, 500, 0},
                          {0, true, 0, 590}, {1, true, 0, 0},  {0, true, 0, 10}};
    for (const Step& step : steps) {
        addRows(step.rowsAdded);
        for (int i = 0; i < step.rowsDeleted; ++i)
            rows.DeleteRow(static_cast<int>(random() % static_cast<unsigned>(rows.RowCount())));
        CListRows copy;
        copy.InsertColumn(0);
        copy.InsertColumn(1);
        for (const auto& cells : texts()) {
            const int row = copy.InsertRow(copy.RowCount());
            copy.SetText(row, 0, cells[0]);
            copy.SetText(row, 1, cells[1]);
        }
        const std::vector<int> expected = CListRowSorter().SortedOrder(copy, step.column, step.ascending);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(rows.RowCount()));
        const std::vector<int> order = sorter.SortedOrder(rows, step.column, step.ascending);
        EXPECT_EQ(order, expected) << rows.RowCount() << " rows by column " << step.column;
        // Both lists take their orders so the next step starts from the same arrangement. The
        // column 1 check that follows confirms they really match row for row.
        copy.Reorder(expected);
        rows.Reorder(order);
        for (int row = 0; row < rows.RowCount(); ++row)
            ASSERT_EQ(rows.Text(row, 1), copy.Text(row, 1)) << "row " << row;
    }
}

} // namespace
