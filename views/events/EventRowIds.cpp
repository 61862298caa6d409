/*
 * Maps each event row's displayed row number to its event id in a global vector indexed by that
 * number; ResetEventRowIds leaves only the placeholder entry 0.
 */
#include "views/events/EventRowIds.h"

#include "ui/list/CMyListCtrl.h"
#include "views/frame/ListColumnIds.h"

#include <cstdlib>

std::vector<std::uint32_t> g_eventRowIds;

namespace {

long RowNumber(const CMyListCtrl& list, int row) {
    return std::strtol(list.GetItemTextById(row, EVENTLIST_COL_INDEX).c_str(), nullptr, 10);
}

} // namespace

void ResetEventRowIds() {
    g_eventRowIds.assign(1, 0);
}

void StoreEventRowId(const CMyListCtrl& list, int row, std::uint32_t eventId) {
    const long number = RowNumber(list, row);
    if (number < 0)
        return;
    // A number inside the vector inserts before the entry there, shifting the later ids up by one;
    // a larger number appends.
    if (static_cast<std::size_t>(number) < g_eventRowIds.size())
        g_eventRowIds.insert(g_eventRowIds.begin() + number, eventId);
    else
        g_eventRowIds.push_back(eventId);
}

std::uint32_t GetEventRowId(const CMyListCtrl& list, int row) {
    const long number = RowNumber(list, row);
    if (number < 0 || static_cast<std::size_t>(number) >= g_eventRowIds.size())
        return 0;
    return g_eventRowIds[static_cast<std::size_t>(number)];
}
