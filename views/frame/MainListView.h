#pragma once

// The number of a list view of the main window: its place in the button bar.
enum MainListView : int {
    kViewNone = -1,
    kViewEventList = 0,
    kViewValidParkingTickets = 1,
    kViewBonusStickers = 2,
    kViewLprBlackList = 3,
    kViewTicketTariffs = 4,
    kViewWorktime = 5,
    kViewAntiPassBackErrors = 6,
    kViewFirms = 7,
    kViewDepartments = 8,
    kViewWorkGroups = 9,
    kViewUsers = 10,
    kViewTimeZones = 11,
    kViewAreas = 12,
    kViewDoors = 13,
    kViewDoorGroups = 14,
    kViewOperators = 15,
    kViewSystemSettings = 16,
};

inline constexpr int kViewCount = 17;
