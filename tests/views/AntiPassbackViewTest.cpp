/*
 * Checks the anti-passback error view: the select built from the outside-area text, and how each
 * result row maps to a read-only row showing the user and both areas as ten-digit ids with their
 * names.
 */
#include "views/antipassback/AntiPassbackView.h"

#include "common/CLanguageTable.h"
#include "views/antipassback/AntiPassbackStatements.h"
#include "views/frame/ListColumnIds.h"

#include <gtest/gtest.h>

namespace {

TEST(AntiPassbackView, OutsideTextIsEscapedIntoBothPlaces) {
    const std::string statement = BuildAntiPassbackErrorsSelect("Kint 'és' \\ kívül");
    // The quotes and the backslash each gain a backslash and the text is wrapped in single quotes;
    // searching again from one past the first hit proves the text appears twice.
    const std::string escaped = "'Kint \\'és\\' \\\\ kívül'";
    const std::size_t first = statement.find(escaped);
    ASSERT_NE(first, std::string::npos) << statement;
    EXPECT_NE(statement.find(escaped, first + 1), std::string::npos) << statement;
    EXPECT_NE(statement.find("WHERE u.enteredToArea != u.stayInArea ORDER BY u.name ASC"), std::string::npos);
}

TEST(AntiPassbackView, RowsShowUserAndBothAreas) {
    const AntiPassbackView view;
    const std::pair<ResultRow, std::vector<std::pair<int, std::string>>> cases[] = {
        {ResultRow({"42", "Kiss Anna", "3", "Raktár", "0", "Kint"}),
         {{ANTIPASSBACK_COL_USER, "[0000000042] Kiss Anna"},
          {ANTIPASSBACK_COL_AREA_SHOULD_STAY, "[0000000003] Raktár"},
          {ANTIPASSBACK_COL_AREA_WHERE_STAY, "[0000000000] Kint"}}},
        {ResultRow({"7", "Nagy Pál", "9", "<n/a>", "2", "Iroda"}),
         {{ANTIPASSBACK_COL_USER, "[0000000007] Nagy Pál"},
          {ANTIPASSBACK_COL_AREA_SHOULD_STAY, "[0000000009] <n/a>"},
          {ANTIPASSBACK_COL_AREA_WHERE_STAY, "[0000000002] Iroda"}}},
    };
    // Fields come in id/name pairs for the user, the area to stay in and the area entered; names
    // show as given, even "<n/a>", and no row flags are set.
    for (const auto& [fields, cells] : cases) {
        MappedRow row;
        view.MapRow(fields, row);
        EXPECT_EQ(row.cells, cells);
        EXPECT_EQ(row.flags, 0u);
    }
    EXPECT_FALSE(view.MayEdit());
    EXPECT_TRUE(view.Editors().empty());
}

} // namespace
