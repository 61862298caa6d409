/*
 * Holds the fixed table of the main window's views and finds a view by its button id.
 */
#include "app/ViewCatalogue.h"

const std::array<ViewCatalogueEntry, kViewCount> kViewCatalogue = {{
    {1002, 131, "title_1_eventList", 0x80000001},
    {1015, 164, "title_2_validParkingTickets", 1u << 12},
    {1016, 164, "title_3_bonusStickers", 1u << 13},
    {1018, 168, "title_4_lprBlackList", 1u << 15},
    {1019, 188, "title_17_ticketTariffs", 1u << 23},
    {1012, 159, "title_5_timeAttendanceReports", 1u << 10},
    {1008, 153, "title_6_antiPassBackError", 1u << 6},
    {1009, 154, "title_7_companies", 1u << 7},
    {1011, 158, "title_8_departments", 1u << 9},
    {1010, 157, "title_9_workgroups", 1u << 8},
    {1003, 132, "title_10_users", 1u << 1},
    {1013, 163, "title_11_timeZones", 1u << 11},
    {1007, 152, "title_12_regions", 1u << 5},
    {1005, 149, "title_13_doors", 1u << 3},
    {1006, 151, "title_14_doorGroups", 1u << 4},
    {1004, 148, "title_15_userRights", 1u << 2},
    {1017, 167, "title_16_systemSettings", 1u << 14},
}};

// Linear search; the index returned is the view's number, so the table's order must stay the order
// of the bar's buttons. The table's button ids are distinct, so at most one entry matches.
int ViewOfButton(int buttonId) {
    for (int view = 0; view < kViewCount; ++view) {
        if (kViewCatalogue[static_cast<std::size_t>(view)].buttonId == buttonId)
            return view;
    }
    return -1;
}
