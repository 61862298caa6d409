/*
 * Adds events view rows to two cross tables of takings. Each counted row finds or appends its
 * group and item by name in both tables, and its count and sum go up at item, group and table
 * level. Guests and users are placed under different groups and items, and in parking mode only
 * parking payments and free exits count.
 */
#include "reports/IncomeTables.h"

#include "common/TextFormat.h"
#include "reports/PaymentNoteFields.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kGuest = "Vendég";
constexpr const char* kGuestFreeExit = "Vendég (ingyenes időn belül)";
constexpr const char* kWithinFreeTime = "ingyenes időn belül";
constexpr const char* kNoUser = "<n/a>";

// A linear search by exact name keeps the entries in first-seen order. An index is returned rather
// than a reference, because appending can move the vector's elements.
template <typename Entries>
std::size_t FindOrAppend(Entries& entries, const std::string& name) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    if (found != entries.end())
        return static_cast<std::size_t>(found - entries.begin());
    entries.emplace_back().name = name;
    return entries.size() - 1;
}

void AddToItem(CIncomeGroupTable& group, const std::string& itemName, std::int64_t amount,
               const std::string& line) {
    CIncomeItem& item = group.items[group.FindOrAdd(itemName)];
    ++item.count;
    item.amount = AddAmounts(item.amount, amount);
    item.lines.push_back(line);
}

template <typename Counted>
void Count(Counted& counted, std::int64_t amount) {
    ++counted.count;
    counted.amount = AddAmounts(counted.amount, amount);
}

// Nothing when either amount cannot be read; both within the range of a payment, so no wrap.
std::optional<std::int64_t> RowAmount(const std::string& note) {
    const std::optional<std::int64_t> paid = NoteAmount(OpenNoteField(note, kPaidLabel));
    const std::optional<std::int64_t> change = NoteAmount(OpenNoteField(note, kChangeGivenLabel));
    if (!paid || !change)
        return std::nullopt;
    // A negative change counts as 0, and the result never goes below 0: paid 5000 with change 1200
    // gives 3800, with change -100 gives 5000, and paid 1000 with change 1500 gives 0.
    return std::max<std::int64_t>(*paid - std::max<std::int64_t>(*change, 0), 0);
}

bool IsPaymentEvent(unsigned event, bool parkingMode) {
    return parkingMode ? event == 58 : event == 23 || event == 67;
}

} // namespace

std::size_t CIncomeGroupTable::FindOrAdd(const std::string& itemName) {
    return FindOrAppend(items, itemName);
}

std::size_t CIncomeItemTable::FindOrAdd(const std::string& groupName) {
    return FindOrAppend(groups, groupName);
}

IncomeListRow IncomeListRowFromCells(const std::vector<std::string>& cells) {
    const auto cell = [&](std::size_t index) { return index < cells.size() ? cells[index] : std::string(); };
    // Missing trailing cells become empty strings, so a short row never reads past the vector.
    return {cell(1), cell(2), cell(3), cell(4), cell(5), cell(10)};
}

std::int64_t AggregateIncomeList(const IncomeListRow& row, CIncomeItemTable& doorTable,
                                 CIncomeItemTable& doorGroupTable, bool parkingMode,
                                 const std::string& label) {
    const unsigned event = ParseUnsignedAt(row.event, 1, 3);
    const std::string guestLine = row.time + "\t" + row.door + "\t" + row.note;
    if (IsPaymentEvent(event, parkingMode)) {
        const std::optional<std::int64_t> readAmount = RowAmount(row.note);
        const std::int64_t amount = readAmount.value_or(0);
        if (!readAmount) {
            ++doorTable.unreadable;
            ++doorGroupTable.unreadable;
        }
        const bool guest = row.user == kNoUser;
        // The two indexes point into different vectors, so both references stay valid while items
        // are added.
        CIncomeGroupTable& byDoor = doorTable.groups[doorTable.FindOrAdd(row.door)];
        CIncomeGroupTable& byDoorGroup =
            doorGroupTable.groups[doorGroupTable.FindOrAdd(guest ? kGuest : row.doorGroup)];
        if (guest) {
            AddToItem(byDoor, kGuest, amount, guestLine);
            AddToItem(byDoorGroup, row.door, amount, guestLine);
        } else {
            // Outside parking mode each pay mode gets its own item under a user's door group or
            // door; in parking mode they share one.
            const std::string labelPart = parkingMode ? std::string() : " (" + label + ")";
            // User lines carry the user and the door group as two more tab-separated fields.
            const std::string line = guestLine + "\t" + row.user + "\t" + row.doorGroup;
            AddToItem(byDoor, row.doorGroup + labelPart, amount, line);
            AddToItem(byDoorGroup, row.door + labelPart, amount, line);
        }
        // Every counted row adds to all four levels, so a table's count equals the sum of its
        // groups' counts.
        Count(byDoor, amount);
        Count(doorTable, amount);
        Count(byDoorGroup, amount);
        Count(doorGroupTable, amount);
        return amount;
    }
    if (parkingMode && event == 25) {
        CIncomeGroupTable& byDoor = doorTable.groups[doorTable.FindOrAdd(row.door)];
        CIncomeGroupTable& byDoorGroup = doorGroupTable.groups[doorGroupTable.FindOrAdd(kGuestFreeExit)];
        // Only exits within the free time are counted, with an amount of 0 at every level.
        if (row.note.find(kWithinFreeTime) != std::string::npos) {
            AddToItem(byDoor, kGuestFreeExit, 0, guestLine);
            AddToItem(byDoorGroup, row.door, 0, guestLine);
            Count(byDoor, 0);
            Count(doorTable, 0);
            Count(byDoorGroup, 0);
            Count(doorGroupTable, 0);
        }
    }
    return 0;
}
