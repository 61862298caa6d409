#pragma once

#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IListRows;
class IPrompter;
class ISqlSession;

// One firm's parking-lot quotas per area (`firmparkinglots`, area 0 for all areas together) and its
// info-panel settings (`ip_r_firmimages`). List columns by id: the area label, normal and priority
// lots (empty: no quota stored).
inline constexpr int kLotsAreaColumn = 0;
inline constexpr int kLotsNormalColumn = 1;
inline constexpr int kLotsPriorityColumn = 2;
inline constexpr const char* kLotsSaveFailedText = "Hiba történt az adatok mentése közben (QUERY)!";

struct AreaQuota {
    std::string label;
    std::string normalLots;
    std::string priorityLots;
};

// "[area] name", or "[area] name / [firm] firm name" for an area that belongs to a firm.
std::string AreaLabel(std::uint32_t areaId, std::string_view areaName, std::uint32_t firmId,
                      std::string_view firmName);

struct FirmInfoPanel {
    bool showOnInfoPanel = false;
    bool doubleSizedLogo = false;
    std::string logo; // file names in the info-panel image folder
    std::string map;
};

struct FirmParkingLotsLoad {
    std::vector<AreaQuota> quotas; // the all-areas row first
    FirmInfoPanel infoPanel;
};

// What the editor shows; a failed read leaves its part out, without a message. A firm without its
// info-panel row gets one.
FirmParkingLotsLoad LoadFirmParkingLots(ISqlSession& session, std::uint32_t firmId,
                                        std::string_view allAreasText, std::string_view notDefinedText);

// The stored quotas replaced by the rows that have a quota (an empty cell of such a row is 0).
SetReplacement QuotaReplacement(std::uint32_t firmId, const IListRows& rows);
std::string InfoPanelSettingsStatement(std::uint32_t firmId, bool showOnInfoPanel, bool doubleSizedLogo);

// The closing save: false keeps the editor open. With changed rows the question decides (`silent`
// answers Yes); No drops the quota edits and the two switches alike. The switches are stored
// whenever the editor closes without No.
bool SaveFirmParkingLots(ISqlSession& session, IPrompter& prompter, std::uint32_t firmId, IListRows& rows,
                         bool showOnInfoPanel, bool doubleSizedLogo, bool silent);
