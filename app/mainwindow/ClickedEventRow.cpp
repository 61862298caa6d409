/*
 * Copies the clicked event row's cells, fetched by column id, into a ClickedEventRow. It later
 * finds which row, if any, still holds that event by comparing row ids.
 */
#include "app/mainwindow/ClickedEventRow.h"

#include "app/mainwindow/EventRowNotes.h"
#include "ui/list/CMyListCtrl.h"
#include "views/events/EventRowIds.h"
#include "views/frame/ListColumnIds.h"

ClickedEventRow ReadClickedEventRow(const CMyListCtrl& list, int row) {
    ClickedEventRow clicked;
    clicked.eventId = GetEventRowId(list, row);
    clicked.event = list.GetItemTextById(row, EVENTLIST_COL_EVENT);
    // The code and the alarm mark are taken from the event cell's text, not from cells of their
    // own.
    clicked.code = EventCodeOfCell(clicked.event);
    clicked.alarm = IsAlarmCell(clicked.event);
    clicked.index = list.GetItemTextById(row, EVENTLIST_COL_INDEX);
    clicked.dateTime = list.GetItemTextById(row, EVENTLIST_COL_DATETIME);
    clicked.door = list.GetItemTextById(row, EVENTLIST_COL_DOOR);
    clicked.note = list.GetItemTextById(row, EVENTLIST_COL_NOTE);
    clicked.user = list.GetItemTextById(row, EVENTLIST_COL_USER);
    clicked.doorGroup = list.GetItemTextById(row, EVENTLIST_COL_DOORGROUP);
    return clicked;
}

int RowHoldingEvent(const CMyListCtrl& list, int clickedRow, std::uint32_t eventId) {
    if (eventId == 0)
        return -1;
    const int count = list.GetItemCount();
    // The clicked row is tried first, so it wins when several rows share the id; otherwise the
    // topmost match is returned.
    if (clickedRow >= 0 && clickedRow < count && GetEventRowId(list, clickedRow) == eventId)
        return clickedRow;
    for (int row = 0; row < count; ++row)
        if (GetEventRowId(list, row) == eventId)
            return row;
    return -1;
}
