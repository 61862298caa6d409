#pragma once

#include <cstdint>
#include <string>

class CMyListCtrl;

// What the events view's double-click acts on, read from the row before any question is asked: the
// midnight roll-over may clear and refill the list while a dialog runs, so nothing is read from the
// row number afterwards, and a result goes back only to the row that still holds the same event.
struct ClickedEventRow {
    std::uint32_t eventId = 0;
    unsigned code = 0;
    bool alarm = false;
    std::string event;
    std::string index;
    std::string dateTime;
    std::string door;
    std::string note;
    std::string user;
    std::string doorGroup;
};

ClickedEventRow ReadClickedEventRow(const CMyListCtrl& list, int row);

// The row that holds the event now: the clicked row when it still does, else the first that does;
// -1 when the event is no longer listed (or had no id to tell it by).
int RowHoldingEvent(const CMyListCtrl& list, int clickedRow, std::uint32_t eventId);
