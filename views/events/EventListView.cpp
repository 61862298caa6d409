#include "views/events/EventListView.h"

#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "views/events/EventListState.h"
#include "views/events/EventRowIds.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

EventListView::EventListView() : ViewDefinition(kViewEventList) {}

std::vector<ViewColumn> EventListView::Columns() const {
    return {
        ViewColumn::Literal(EVENTLIST_COL_INDEX, "#", 48, ColumnAlign::Right),
        ViewColumn::Keyed(EVENTLIST_COL_DATETIME, "report_1_datetime", 112),
        ViewColumn::Keyed(EVENTLIST_COL_DOOR, "report_1_door", 160, "[BUS/ID/CH] "),
        ViewColumn::Keyed(EVENTLIST_COL_EVENT, "report_1_event", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_NOTE, "report_1_note", 576),
        ViewColumn::Keyed(EVENTLIST_COL_USER, "report_1_user", 200, "[ID, guestCard] "),
        ViewColumn::Keyed(EVENTLIST_COL_FUNCTION, "report_1_function", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_FIRM, "report_1_company", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_NUM_VEHICLES_IN_PARKING_LOT, "report_1_numVehiclesInParkingLot", 110),
        ViewColumn::Keyed(EVENTLIST_COL_COST_CENTER, "report_1_costCenter", 100),
        ViewColumn::Keyed(EVENTLIST_COL_DOORGROUP, "report_1_doorGroup", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_DEPARTMENT, "report_1_department", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_WORKGROUP, "report_1_workgroup", 200, "[ID] "),
        ViewColumn::Keyed(EVENTLIST_COL_SERVER, "report_1_server", 100)};
}

int EventListView::StartWidth(int columnIndex, int savedWidth) const {
    return (g_eventListColumns >> columnIndex) & 1u ? savedWidth : 0;
}

std::uint32_t EventListView::ConfigurableColumns() const {
    return g_eventListColumns;
}

void EventListView::Prepare(ViewFill& fill) {
    SetEventListRequest({g_languageTableName, fill.filterSql, g_operatorFirmId, g_isAdminOperator});
}

void EventListView::AfterFill(CMyListCtrl& /*list*/) {
    // A new list: rows of a load still under way for the old one are dropped, and the loader's next
    // pass starts from the period's beginning.
    ResetEventRowIds();
    ++g_eventListEpoch;
    // Every door ticked again; the loader's first pass takes its doors from the whole list, so the
    // list is filled before the loads may start.
    ViewNeighbours().ReloadDoorLists();
    g_eventQueryReady = true;
}
