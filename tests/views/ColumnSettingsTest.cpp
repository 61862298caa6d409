#include "views/frame/ColumnSettings.h"

#include <gtest/gtest.h>

namespace {

// Reading the widths and the order of a view's columns, as one table: the settings text, the view,
// the list's column count, and the widths and order that the fill would use.
TEST(ColumnSettings, ReadsEachViewsWidthsAndOrder) {
    struct Case {
        const char* settings;
        int view;
        int columns;
        std::vector<int> widths;
        std::optional<std::vector<int>> order;
    };
    const Case cases[] = {
        {"", 3, 3, {-1, -1, -1}, std::nullopt},
        // The third width is absent (I3 starts the next section); two order entries for three columns.
        {"i3;100;200;I3;1;0;", 3, 3, {100, 200, -1}, std::nullopt},
        {"i3;100;200;I3;1;0;", 3, 2, {100, 200}, std::vector<int>{1, 0}},
        // The start text of view 1 does not match inside that of view 11.
        {"i11;40;i1;50;", 1, 1, {50}, std::nullopt},
        {"i11;40;i1;50;", 11, 1, {40}, std::nullopt},
        // A hidden column keeps its width 0.
        {"i5;0;70;", 5, 2, {0, 70}, std::nullopt},
        // Texts edited by hand: out of range, not numbers, an order that names a column twice or
        // one that does not exist, a header with a leading zero, a cut-off end.
        {"i2;-5;99999;12a;;", 2, 4, {-1, -1, -1, -1}, std::nullopt},
        {"i2;10;I2;0;0;", 2, 2, {10, -1}, std::nullopt},
        {"I2;0;2;", 2, 2, {-1, -1}, std::nullopt},
        {"i02;10;i2;20;I2;1;0", 2, 2, {20, -1}, std::nullopt},
        {"junk;i4;30;x", 4, 1, {30}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " view " + std::to_string(c.view));
        std::vector<int> widths;
        for (int column = 0; column < c.columns; ++column)
            widths.push_back(GetSavedColumnWidth(c.settings, c.view, column));
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(ReadSavedColumnOrder(c.settings, c.view, c.columns), c.order);
    }
}

// Storing a view's layout replaces its two sections and leaves every other view's as it was.
TEST(ColumnSettings, StoringReplacesTheViewsSectionsAtTheEnd) {
    struct Case {
        const char* settings;
        int view;
        const char* widths;
        const char* order;
        const char* stored;
    };
    const Case cases[] = {
        {"i3;1;2;I3;0;1;i5;7;I5;0;", 3, "5;6;", "1;0;", "i5;7;I5;0;i3;5;6;I3;1;0;"},
        {"", 10, "60;180;0;120;", "0;1;2;3;", "i10;60;180;0;120;I10;0;1;2;3;"},
        {"I3;0;1;i3;5;6;", 3, "7;8;", "1;0;", "i3;7;8;I3;1;0;"},
        // Another view's order section right after this view's widths stays.
        {"i3;1;2;I5;1;0;i7;4;", 3, "9;9;", "0;1;", "I5;1;0;i7;4;i3;9;9;I3;0;1;"},
        // View 1 leaves view 11 alone.
        {"i11;40;I11;0;i1;50;I1;0;", 1, "55;", "0;", "i11;40;I11;0;i1;55;I1;0;"},
        // Text that belongs to no section goes; a second section of the same view too.
        {"junk;i4;30;I4;0;i4;31;tail", 4, "32;", "0;", "i4;32;I4;0;"},
    };
    for (const Case& c : cases) {
        std::string settings = c.settings;
        StoreColumnWidths(settings, c.view, c.widths);
        StoreColumnOrder(settings, c.view, c.order);
        EXPECT_EQ(settings, c.stored) << c.settings;
        EXPECT_EQ(GetColumnWidthSection(settings, c.view), "i" + std::to_string(c.view) + ";" + c.widths);
        EXPECT_EQ(GetColumnOrderSection(settings, c.view), "I" + std::to_string(c.view) + ";" + c.order);
    }
}

} // namespace
