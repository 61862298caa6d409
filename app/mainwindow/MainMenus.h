#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QMenuBar;

// The main window's menu bars, chosen by the operator's rights. Captions are language keys; a key
// written with a leading '#' is removed by the translation.
struct MenuItem {
    int commandId = 0; // 0 for a separator or a popup
    std::string caption;
    std::vector<MenuItem> items; // a popup's items
};

inline constexpr int kMenuBasic = 129;
inline constexpr int kMenuBonus = 130;
inline constexpr int kMenuEditor = 131;
inline constexpr int kMenuEditorBonus = 132;
// The one-item menu shown while a controller download runs.
inline constexpr int kMenuDownload = 176;

// The command that opens the about box; on this platform it sits at the end of the first menu.
inline constexpr int kCommandAbout = 16;
inline constexpr const char* kAboutCaption = "&Névjegy...";

enum MenuCommand {
    kCommandExit = 32771,
    kCommandRecordMessage = 32773,
    kCommandSumIncomings = 32775,
    kCommandBonusStickers = 32777,
    kCommandUserList = 32779,
    kCommandParkingTicketListInFreeTime = 32781,
    kCommandParkingTicketListOverFreeTime = 32783,
    kCommandLogout = 32786,
    kCommandSumIncomingsByEmail = 32788,
    kCommandExternalServerReport = 32791,
    kCommandAbortDownload = 32793,
    kCommandShowArmbandWindow = 32795,
    kCommandShowAreaOccupationWindow = 32797,
    kCommandGuestReport = 32799,
    kCommandCloseOpenedGuests = 32801,
    kCommandShowGuestCardWindow = 32802,
    kCommandGuestStatistics = 32803,
    kCommandShowManualOpenWindow = 32807,
    kCommandEventExportToNexOnTime = 32810,
    kCommandShowFirmVehicleOccupationWindow = 32812,
    kCommandVehicleStatistics = 32813,
    kCommandFireAlarmUserList = 32815,
    kCommandAreaSumReport = 32817,
    kCommandBonusParkingReport = 32819,
    kCommandWorkersLastAccess = 32821,
    kCommandShowLoginConsole = 32826,
};

// Menu 132 or 131 for editors of operators (edit bit 0x4) or of users' passes (view bit 0x20000),
// with or without the bonus printer's view bit 0x40000; 130 for the bonus printer alone; else 129.
int MainMenuIdForRights(std::uint32_t viewRights, std::uint32_t editRights);
std::vector<MenuItem> MainMenuTemplate(int menuId);
// Fills the bar with the menu's popups; each action carries its command id as data.
void BuildMenuBar(QMenuBar& bar, const std::vector<MenuItem>& menu);
