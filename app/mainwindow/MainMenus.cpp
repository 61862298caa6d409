/*
 * Builds the main window's menu bars from data. Each menu is a tree of MenuItem values whose
 * captions are language keys, and a separator is an item with an empty caption.
 * MainMenuIdForRights turns the operator's rights into one of four menu ids, and MainMenuTemplate
 * turns an id into popups of items. BuildMenuBar then replaces the bar's contents with those
 * popups, storing each command id as the action's data so a click handler can tell the actions
 * apart.
 */
#include "app/mainwindow/MainMenus.h"

#include "common/RightFlags.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// A leaf item; its command id becomes the action's data in AddItems.
MenuItem Item(int id, const char* key) {
    return {id, key, {}};
}

// Its empty caption is what AddItems turns into a separator.
MenuItem Separator() {
    return {};
}

std::vector<MenuItem> FileMenu() {
    return {Item(kCommandLogout, "menu_logout"),
            Separator(),
            Item(kCommandShowLoginConsole, "menu_showLoginConsole"),
            Separator(),
            Item(kCommandExit, "menu_exit"),
            Separator(),
            Item(kCommandAbout, kAboutCaption)};
}

// The actions menu varies by menu id. The editor menus (131, 132) add the parking ticket lists,
// closing opened guests and the event export. Every menu except the basic one (129) adds the
// income reports. Bonus stickers come after the ticket lists in 130 and after the guest items in
// 132.
std::vector<MenuItem> ActionsMenu(int menuId) {
    const bool editor = menuId == kMenuEditor || menuId == kMenuEditorBonus;
    // Also true for the download id, but MainMenuTemplate never passes that id here.
    const bool incomes = menuId != kMenuBasic;
    std::vector<MenuItem> items = {Item(kCommandRecordMessage, "menu_recordMessage"), Separator(),
                                   Item(kCommandFireAlarmUserList, "menu_fireAlarmUserList"),
                                   Item(kCommandUserList, "menu_userList"),
                                   Item(kCommandWorkersLastAccess, "menu_workersLastAccess")};
    if (editor) {
        items.push_back(Item(kCommandParkingTicketListInFreeTime, "menu_parkingTicketListInFreeTime"));
        items.push_back(Item(kCommandParkingTicketListOverFreeTime, "menu_parkingTicketListOverFreeTime"));
    }
    if (menuId == kMenuBonus) {
        items.push_back(Separator());
        items.push_back(Item(kCommandBonusStickers, "menu_bonusStrickers"));
    }
    if (incomes) {
        items.push_back(Separator());
        items.push_back(Item(kCommandSumIncomings, "menu_sumIncomings"));
        items.push_back(Item(kCommandSumIncomingsByEmail, "#menu_sumIncomingsByEmail"));
        items.push_back(Item(kCommandBonusParkingReport, "menu_bonusParkingReport"));
    }
    items.push_back(Separator());
    items.push_back(Item(kCommandGuestReport, "menu_guestReport"));
    items.push_back(Item(kCommandGuestStatistics, "menu_guestStatistics"));
    if (editor)
        items.push_back(Item(kCommandCloseOpenedGuests, "menu_closeOpenedGuests"));
    if (menuId == kMenuEditorBonus) {
        items.push_back(Separator());
        items.push_back(Item(kCommandBonusStickers, "menu_bonusStrickers"));
    }
    items.push_back(Separator());
    items.push_back(Item(kCommandExternalServerReport, "menu_externalServerReport"));
    items.push_back(Separator());
    items.push_back(Item(kCommandVehicleStatistics, "menu_vehicleStatistics"));
    if (editor) {
        items.push_back(Separator());
        items.push_back(Item(kCommandEventExportToNexOnTime, "menu_eventExportToNexOnTime"));
    }
    items.push_back(Separator());
    items.push_back(Item(kCommandAreaSumReport, "menu_areaSumReport"));
    return items;
}

std::vector<MenuItem> ViewMenu() {
    return {Item(kCommandShowAreaOccupationWindow, "menu_showAreaOccupationWindow"),
            Item(kCommandShowArmbandWindow, "menu_showArmbandWindow"),
            Item(kCommandShowGuestCardWindow, "menu_showGuestCardWindow"),
            Item(kCommandShowManualOpenWindow, "menu_showManualOpenWindow"),
            Item(kCommandShowFirmVehicleOccupationWindow, "menu_showFirmVehicleOccupationWindow")};
}

void AddItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        // The empty caption is the only separator test, so an item that has a command id but no
        // caption also becomes a separator.
        if (item.caption.empty()) {
            menu.addSeparator();
            continue;
        }
        // The caption is added as the key text itself; nothing in this function translates it.
        QAction* action = menu.addAction(QString::fromStdString(item.caption));
        action->setData(item.commandId);
    }
}

} // namespace

int MainMenuIdForRights(std::uint32_t viewRights, std::uint32_t editRights) {
    const bool bonusPrinter = HasRight(viewRights, RightMask::kBonusPrinter);
    // The admin edit right or the editor view right chooses editor over basic, and bonusPrinter
    // chooses the bonus variant. Admin plus bonus printer gives 132; bonus printer alone gives
    // 130.
    if (HasRight(editRights, RightMask::kAdmin) || HasRight(viewRights, RightMask::kEditor))
        return bonusPrinter ? kMenuEditorBonus : kMenuEditor;
    return bonusPrinter ? kMenuBonus : kMenuBasic;
}

std::vector<MenuItem> MainMenuTemplate(int menuId) {
    // While a download runs, the bar holds a single popup with only the abort command.
    if (menuId == kMenuDownload)
        return {{0, "Abort", {Item(kCommandAbortDownload, "menu_abortDownload")}}};
    return {
        {0, "menu_file", FileMenu()}, {0, "menu_actions", ActionsMenu(menuId)}, {0, "menu_view", ViewMenu()}};
}

void BuildMenuBar(QMenuBar& bar, const std::vector<MenuItem>& menu) {
    // Clearing first means switching between the operator's menu and the download menu never
    // stacks popups.
    bar.clear();
    for (const MenuItem& popup : menu) {
        // A popup uses only its caption; its command id is not used.
        QMenu* submenu = bar.addMenu(QString::fromStdString(popup.caption));
        AddItems(*submenu, popup.items);
    }
}
