#pragma once

#include <cstdint>
#include <vector>

class CMyListCtrl;

// The event id of each event row, by the row number its first column shows ("12."); entry 0 stands
// for no row. UI thread only.
extern std::vector<std::uint32_t> g_eventRowIds;

void ResetEventRowIds();
void StoreEventRowId(const CMyListCtrl& list, int row, std::uint32_t eventId);
// 0 when the row's number is negative or past the ids stored.
std::uint32_t GetEventRowId(const CMyListCtrl& list, int row);
