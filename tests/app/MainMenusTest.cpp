/*
 * Tests how the main menu bar is picked from the operator's view and edit rights and then built.
 * `MainMenuIdForRights` turns the two rights words into a menu id. `MainMenuTemplate` gives that
 * id's layout, `BuildMenuBar` fills a `QMenuBar` from it, and `TranslateMenu` then replaces the
 * texts from a `CLanguageTable`. The checks read each popup's command ids back through the
 * `Commands` helper.
 */
#include "app/mainwindow/MainMenus.h"

#include "common/CLanguageTable.h"
#include "ui/LanguageTranslation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Collects the command ids of the top-level popup at index `popup`, in menu order, reading each id
// from the action's data and skipping separators.
std::vector<int> Commands(const QMenuBar& bar, int popup) {
    std::vector<int> ids;
    const QMenu* menu = bar.actions().at(popup)->menu();
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            ids.push_back(action->data().toInt());
    }
    return ids;
}

// Linear search, so the result does not depend on the order the menu lists its commands in.
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Each row pairs a view and an edit rights word with the menu id expected for them; both words are
// printed in hex when a row fails.
TEST(MainMenus, TheMenuFollowsTheRights) {
    struct Case {
        std::uint32_t view;
        std::uint32_t edit;
        int menu;
    };
    const Case cases[] = {
        {0x1, 0x0, kMenuBasic},           {0x40000, 0x0, kMenuBonus},
        {0x40001, 0x0, kMenuBonus},       {0x1, 0x4, kMenuEditor},
        {0x20000, 0x0, kMenuEditor},      {0x60000, 0x0, kMenuEditorBonus},
        {0x40000, 0x4, kMenuEditorBonus}, {0xFFEFFFFF, 0xFFEFFFFF, kMenuEditorBonus},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainMenuIdForRights(c.view, c.edit), c.menu) << std::hex << c.view << " " << c.edit;
}

// Builds and translates each of the four rights menus and checks which optional commands its
// second popup holds.
TEST(MainMenus, EachMenuOffersItsCommandsAndLosesTheMarkedItem) {
    CLanguageTable table;
    // Only the first menu's title is translated, which is enough to show that `TranslateMenu`
    // reaches the built bar.
    table.Add("menu_file", "Fájl");
    // The by-email item is given a text on purpose, so its absence below comes from the '#' mark
    // in the template and not from a missing translation.
    table.Add("menu_sumIncomingsByEmail", "must not appear");
    struct Case {
        int menu;
        bool bonusStickers;
        bool parkingLists;
        bool incomes;
        // Closing open guests and the event export: the editors' menus only.
        bool closingAndExport;
    };
    const Case cases[] = {
        {kMenuBasic, false, false, false, false},
        {kMenuBonus, true, false, true, false},
        {kMenuEditor, false, true, true, true},
        {kMenuEditorBonus, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        QMenuBar bar;
        // Translation runs on the finished bar; built in the other order, there would be no
        // actions for it to rename.
        BuildMenuBar(bar, MainMenuTemplate(c.menu));
        TranslateMenu(table, &bar);
        ASSERT_EQ(bar.actions().size(), 3);
        EXPECT_EQ(bar.actions()[0]->text(), QStringLiteral("Fájl"));
        // Index 1 is the second top-level menu, where all the optional commands sit.
        const std::vector<int> actions = Commands(bar, 1);
        EXPECT_EQ(Contains(actions, kCommandBonusStickers), c.bonusStickers);
        EXPECT_EQ(Contains(actions, kCommandParkingTicketListInFreeTime), c.parkingLists);
        EXPECT_EQ(Contains(actions, kCommandSumIncomings), c.incomes);
        EXPECT_EQ(Contains(actions, kCommandCloseOpenedGuests), c.closingAndExport);
        EXPECT_EQ(Contains(actions, kCommandEventExportToNexOnTime), c.closingAndExport);
        EXPECT_FALSE(Contains(actions, kCommandSumIncomingsByEmail)) << "a '#' item is never offered";
        // The guest statistics stand where the guest report does, in every menu.
        EXPECT_TRUE(Contains(actions, kCommandGuestReport));
        EXPECT_TRUE(Contains(actions, kCommandGuestStatistics));
        // Whatever the rights, the popup always starts with the record-message command and ends
        // with the area sum report.
        EXPECT_EQ(actions.front(), kCommandRecordMessage);
        EXPECT_EQ(actions.back(), kCommandAreaSumReport);
        // The about box sits at the end of the first menu on this platform.
        EXPECT_EQ(Commands(bar, 0),
                  (std::vector<int>{kCommandLogout, kCommandShowLoginConsole, kCommandExit, kCommandAbout}));
    }
}

// While a download runs the bar holds the abort command alone.
TEST(MainMenus, TheDownloadMenuOffersOnlyTheAbort) {
    QMenuBar bar;
    BuildMenuBar(bar, MainMenuTemplate(kMenuDownload));
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(Commands(bar, 0), std::vector<int>{kCommandAbortDownload});
}

} // namespace
