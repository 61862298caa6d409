/*
 * Holds the fixed table of the seventeen views in button-bar order, indexed by view number, and
 * answers lookups on it: the entry of a view number, the view of a button id, and whether the
 * session's edit rights allow editing a view.
 */
#include "views/frame/ViewCatalogue.h"

#include "common/RightFlags.h"
#include "views/frame/ListColumnIds.h"

// The i-th entry is view i, so the order must match the view numbers. The event list and the
// anti-passback error views have an edit mask of 0, which makes MayEditView false for them
// whatever the rights. The anti-passback view and the users view both name the users table.
const std::array<ViewCatalogueEntry, kViewCount> kViewCatalogue = {{
    {1002, 131, "title_1_eventList", RightMask::kEventList, 0, "eventlist", EVENTLIST_COL_INDEX,
     EVENTLIST_COL_SERVER},
    {1015, 164, "title_2_validParkingTickets", RightMask::kTickets, RightMask::kTickets, "parkingtickets",
     TICKETS_COL_BARCODE, TICKETS_COL_FIRM},
    {1016, 164, "title_3_bonusStickers", RightMask::kBonus, RightMask::kBonus, "bonustickets",
     BONUSTICKETS_COL_BARCODE, BONUSTICKETS_COL_SERVER},
    {1018, 168, "title_4_lprBlackList", RightMask::kLprBlackList, RightMask::kLprBlackList, "lprblacklist",
     LPRBLACKLIST_COL_LICENSE_PLATE, LPRBLACKLIST_COL_COMMENT},
    {1019, 188, "title_17_ticketTariffs", RightMask::kTicketTariffs, RightMask::kTicketTariffs,
     "tickettariffs", TICKETTARIFFS_COL_ID, TICKETTARIFFS_COL_TARIFF},
    {1012, 159, "title_5_timeAttendanceReports", RightMask::kWorktime, RightMask::kWorktime, "worktimelist",
     WORKTIME_COL_DATE, WORKTIME_COL_DEPARTMENT},
    {1008, 153, "title_6_antiPassBackError", RightMask::kAntiPassback, 0, "users", ANTIPASSBACK_COL_USER,
     ANTIPASSBACK_COL_AREA_WHERE_STAY},
    {1009, 154, "title_7_companies", RightMask::kFirms, RightMask::kFirms, "firms", FIRMS_COL_ID,
     FIRMS_COL_BONUS_PER_DAY},
    {1011, 158, "title_8_departments", RightMask::kDepartments, RightMask::kDepartments, "departments",
     DEPARTMENTS_COL_ID, DEPARTMENTS_COL_MUST_VALIDATE},
    {1010, 157, "title_9_workgroups", RightMask::kWorkGroups, RightMask::kWorkGroups, "workgroups",
     WORKGROUPS_COL_ID, WORKGROUPS_COL_MONTHLY_BALANCE_TRANSFER_HOURS_MAX},
    {1003, 132, "title_10_users", RightMask::kUsers, RightMask::kUsers, "users", USERS_COL_ID,
     USERS_COL_AUTO_UPLOAD_REQUEST},
    {1013, 163, "title_11_timeZones", RightMask::kTimeZones, RightMask::kTimeZones, "timezones",
     TIMEZONES_COL_ID, TIMEZONES_COL_NAME},
    {1007, 152, "title_12_regions", RightMask::kAreas, RightMask::kAreas, "areas", AREAS_COL_ID,
     AREAS_COL_ENTERING_DELAY_IN_SECONDS},
    {1005, 149, "title_13_doors", RightMask::kDoors, RightMask::kDoors, "doors", DOORS_COL_ID,
     DOORS_COL_MAP_TITLE},
    {1006, 151, "title_14_doorGroups", RightMask::kDoorGroups, RightMask::kDoorGroups, "doorgroups",
     DOORGROUPS_COL_ID, DOORGROUPS_COL_NTAK_READY},
    {1004, 148, "title_15_userRights", RightMask::kAdmin, RightMask::kAdmin, "installers", INSTALLERS_COL_ID,
     INSTALLERS_COL_BUS_SERVICE_ID},
    {1017, 167, "title_16_systemSettings", RightMask::kSystemSettings, RightMask::kSystemSettings, "config",
     CONFIG_COL_GROUP, CONFIG_COL_VALUE},
}};

const ViewCatalogueEntry* CatalogueEntry(int view) {
    // Rejects negative and too-large numbers first, because std::array's operator[] does no bounds
    // check.
    if (view < 0 || view >= kViewCount)
        return nullptr;
    return &kViewCatalogue[static_cast<std::size_t>(view)];
}

int ViewOfButton(int buttonId) {
    // Linear search over the entries, in view order; for example, button 1018 is the fourth entry
    // and gives view 3.
    for (int view = 0; view < kViewCount; ++view) {
        if (kViewCatalogue[static_cast<std::size_t>(view)].buttonId == buttonId)
            return view;
    }
    return -1;
}

bool MayEditView(int view, std::uint32_t editRights) {
    const ViewCatalogueEntry* entry = CatalogueEntry(view);
    // An unknown view or a mask of 0 gives false; otherwise the view's single right bit must be
    // set in editRights.
    return entry != nullptr && (entry->editRightMask & editRights) != 0;
}
