/*
 * Drives the filter rules panel, CFilterRulesDlg, through its list control: loading a view's
 * fields and rules, adding, editing and deleting rows, collecting rules, building SQL and docking
 * over the main list. The mode column shows texts taken from g_languageTable, so each test
 * installs the two filterMode entries before creating the panel and empties the table after
 * destroying it. The fixture reads keywords from column 2 and collects rules through CollectRules
 * into a fresh FilterRules.
 */
#include "common/CLanguageTable.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListRowFlags.h"
#include "views/filter/CFilterRulesDlg.h"
#include "views/frame/MainListView.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

const std::vector<FilterField> kUserFields = {{2, "Felhasználó"}, {10, "Azonosító"}, {19, "Kártyakód"}};
const std::vector<FilterField> kEventFields = {{2, "Felhasználó"}, {9, "Esemény"}};

class FilterRulesPanelTest : public ::testing::Test {
protected:
    // The entries go in before the panel is created; the mode column and its editor below show
    // exactly these two texts.
    void SetUp() override {
        g_languageTable.Clear();
        g_languageTable.Add("filterMode_like", "tartalmazza");
        g_languageTable.Add("filterMode_notLike", "nem tartalmazza");
        m_panel = std::make_unique<CFilterRulesDlg>();
    }
    // This reverses SetUp: the panel is released first, then the shared table is emptied so later
    // tests start without these entries.
    void TearDown() override {
        m_panel.reset();
        g_languageTable.Clear();
    }
    CMyListCtrl& Rules() { return *m_panel->RuleList(); }
    // Column 0 holds the field text, column 1 the mode text and column 2 the keyword.
    std::vector<std::string> Keywords() {
        std::vector<std::string> keywords;
        for (int row = 0; row < Rules().GetItemCount(); ++row)
            keywords.push_back(Rules().GetItemText(row, 2));
        return keywords;
    }
    FilterRules Collected() {
        FilterRules rules;
        m_panel->CollectRules(rules);
        return rules;
    }

    std::unique_ptr<CFilterRulesDlg> m_panel;
};

TEST_F(FilterRulesPanelTest, AViewsRulesComeBackAfterAnotherViewsFields) {
    const FilterRules users = {{2, FilterRule::kModeLike, "Kovács"}, {19, FilterRule::kModeNotLike, "65537"}};
    // Loading fields and rules does not show the panel. Row 1 shows the second rule's field text
    // and the not-like text.
    m_panel->SetViewFields(kUserFields, users);
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_EQ(Rules().GetItemCount(), 2);
    EXPECT_EQ(Rules().GetItemText(1, 0), "Kártyakód");
    EXPECT_EQ(Rules().GetItemText(1, 1), "nem tartalmazza");
    const FilterRules stored = Collected();
    EXPECT_EQ(stored, users);

    // Switching to another view's fields with no rules empties the list. The caller must therefore
    // keep the collected rules and hand them back, as stored is here.
    m_panel->SetViewFields(kEventFields, {});
    EXPECT_EQ(Rules().GetItemCount(), 0);
    m_panel->SetViewFields(kUserFields, stored);
    EXPECT_EQ(Collected(), users);
    // The SQL comes from the listed rules with the users view's aliases: one line per rule, the
    // not-like rule prefixed by AND NOT and the card-code rule reading 65537 as an id.
    EXPECT_EQ(
        m_panel->BuildFilterSql(kViewUsers),
        " AND (u.name LIKE '%Kovács%') \n AND NOT (u.cardCode IN (65537) OR u.cardCode2 IN (65537)) \n");
}

TEST_F(FilterRulesPanelTest, ANewRuleStartsWithTheFirstFieldAndLike) {
    m_panel->SetViewFields(kUserFields, {});
    // Inserts into the empty list with row -1; the new row gets the first offered field and the
    // like mode.
    Rules().ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    ASSERT_EQ(Rules().GetItemCount(), 1);
    EXPECT_EQ(Rules().GetItemText(0, 0), "Felhasználó");
    EXPECT_EQ(Rules().GetItemText(0, 1), "tartalmazza");
    // Without a keyword the row is no rule yet.
    EXPECT_TRUE(Collected().empty());
    Rules().SetItemText(0, 2, "  Nagy ");
    EXPECT_EQ(Collected(), (FilterRules{{2, FilterRule::kModeLike, "Nagy"}}));
    // The editors offer this view's fields and the two modes.
    ASSERT_NE(Rules().GetColumnEditor(0), nullptr);
    EXPECT_EQ(Rules().GetColumnEditor(0)->items,
              (std::vector<std::string>{"Felhasználó", "Azonosító", "Kártyakód"}));
    EXPECT_EQ(Rules().GetColumnEditor(1)->items,
              (std::vector<std::string>{"tartalmazza", "nem tartalmazza"}));
    // The keyword editor's length limit is the panel's own constant, so keywords longer than
    // kKeywordMaxLength cannot be typed.
    EXPECT_EQ(Rules().GetColumnEditor(2)->maxLength, CFilterRulesDlg::kKeywordMaxLength);
}

TEST_F(FilterRulesPanelTest, DeletingMarkedRulesKeepsTheOthersInOrder) {
    // Rows 1, 3 and 4 are marked by OR-ing ROWFLAG_DELETE into each row's existing item data, so
    // any other flags on the row are kept.
    m_panel->SetViewFields(kUserFields, {{2, 0, "a"}, {2, 0, "b"}, {2, 0, "c"}, {2, 0, "d"}, {2, 0, "e"}});
    for (const int row : {1, 3, 4})
        Rules().SetRowFlags(row, Rules().GetItemData(row) | ROWFLAG_DELETE);
    // Marked rows still count until they are deleted.
    EXPECT_EQ(Collected().size(), 5u);
    // The delete-marked button removes rows 1, 3 and 4 and keeps a and c in their original order.
    // The delete-all button then clears the list whatever the marks are.
    m_panel->ItemAs<QPushButton>(CFilterRulesDlg::kIdDeleteMarkedRules)->click();
    EXPECT_EQ(Keywords(), (std::vector<std::string>{"a", "c"}));
    m_panel->ItemAs<QPushButton>(CFilterRulesDlg::kIdDeleteAllRules)->click();
    EXPECT_EQ(Rules().GetItemCount(), 0);
}

TEST_F(FilterRulesPanelTest, ItDocksCentredOverTheMainList) {
    QWidget window;
    window.resize(1000, 700);
    // The list is parented to the window, but it is registered under kMainListControlId on a
    // separate owner, and the panel docks against that owner.
    auto* list = new CMyListCtrl(&window);
    list->setGeometry(100, 150, 800, 500);
    plat::DialogBase owner;
    owner.RegisterItem(kMainListControlId, list);
    window.show();
    m_panel->SetDockTarget(&owner);
    m_panel->DockToMainList();
    // The panel's geometry is compared in screen coordinates, so the list's origin is mapped to
    // global coordinates first.
    const QRect onScreen(list->mapToGlobal(QPoint(0, 0)), list->size());
    EXPECT_EQ(m_panel->geometry().center(), onScreen.center());
    // The close button and Escape only hide it.
    m_panel->show();
    // close() only hides the panel, so m_panel stays usable and TearDown can still release it.
    m_panel->close();
    EXPECT_FALSE(m_panel->isVisible());
}

} // namespace
