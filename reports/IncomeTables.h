#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cross tables of takings over the payment rows of the events view: one grouped by door and then by
// door group, the other by door group and then by door; each level with a count and a sum, the
// lowest with the rows themselves as tab-separated lines. Sums are 64-bit: a long period's takings
// outgrow 32 bits.

struct CIncomeItem {
    std::string name;
    std::int64_t count = 0;
    std::int64_t amount = 0;
    std::vector<std::string> lines;
};

struct CIncomeGroupTable {
    std::string name;
    std::int64_t count = 0;
    std::int64_t amount = 0;
    std::vector<CIncomeItem> items;

    // The item of exactly that name, appended empty when missing.
    std::size_t FindOrAdd(const std::string& itemName);
};

struct CIncomeItemTable {
    std::int64_t count = 0;
    std::int64_t amount = 0;
    // Payment rows whose amount lies beyond what a payment can have: counted with 0, told apart.
    std::int64_t unreadable = 0;
    std::vector<CIncomeGroupTable> groups;

    // The group of exactly that name, appended empty when missing.
    std::size_t FindOrAdd(const std::string& groupName);
};

// The cells of an events view row that the tables read.
struct IncomeListRow {
    std::string time;
    std::string door;
    // "[067] ...": the event code in brackets at its start.
    std::string event;
    std::string note;
    // "<n/a>" for a guest.
    std::string user;
    std::string doorGroup;
};

// The row's cells from the events view's column ids (1 time, 2 door, 3 event, 4 note, 5 user, 10
// door group); missing cells are empty.
IncomeListRow IncomeListRowFromCells(const std::vector<std::string>& cells);

// Adds the row to both tables. Counted: guest and user payments (events 23 and 67), in parking mode
// the parking-lot payments (58) and the free exits within the free time (25, no amount). Returns the
// row's amount: paid less the change given, never below 0; 0 for rows not counted and for rows whose
// amount cannot be read (counted in `unreadable` of both tables). Sums never wrap.
std::int64_t AggregateIncomeList(const IncomeListRow& row, CIncomeItemTable& doorTable,
                                 CIncomeItemTable& doorGroupTable, bool parkingMode,
                                 const std::string& label);
