// What the guest payment panel shows of a ticket: cells, totals, the buttons that apply, and the
// refresh's ticks.
#include "guest/panel/GuestPanelModel.h"

#include "common/OperatorSession.h"

#include <gtest/gtest.h>

namespace {

CGuestFeeRow Guest(std::uint32_t id, std::int32_t unitPrice, std::int32_t baseUnits) {
    CGuestFeeRow row;
    row.guestId = id;
    row.doorGroupId = 10;
    row.doorGroupName = "Uszoda";
    row.displayName = "Vendég (3000000021)";
    row.unitPrice = unitPrice;
    row.baseUnits = baseUnits;
    row.maxUnits = 5;
    return row;
}

TEST(GuestPanelModel, ButtonsAndTotals) {
    // The rounding unit is a global that other tests share, so it is set before any view is built
    // here.
    g_depositRoundTo = 5;
    CGuestFeeRow smallGroup = Guest(1, 1000, 2);
    smallGroup.minGroupMembers = 4;
    CGuestFeeRow voucher = Guest(2, 5000, 0);
    // A negative unit price: its one unit of -3000 is what turns the fourth case's 1000 into
    // -2000.
    CGuestFeeRow discount = Guest(3, -3000, 1);
    CGuestFeeRow left = Guest(4, 1000, 1);
    left.arrived = "2024-05-15 08:00:00";
    left.leaved = "2024-05-15 10:00:00";
    left.elapsedMinutes = 120;
    left.basePaid = true;
    // The copy keeps the left guest's arrival, paid base and unit price. Only the id, the cleared
    // leave time and a longer stay differ.
    CGuestFeeRow inside = left;
    inside.guestId = 9;
    inside.leaved.clear();
    inside.elapsedMinutes = 240; // three units over the base so far
    const struct {
        const char* why;
        std::vector<CGuestFeeRow> rows;
        std::int32_t baseVoucher;
        std::int32_t baseTotal, overBaseTotal;
        bool payBase, payOverBase, closeSelected;
    } cases[] = {
        {"three guests of a group of at least four",
         {smallGroup, smallGroup, smallGroup},
         0,
         6000,
         0,
         false,
         false,
         true},
        {"vouchers only: no base units", {voucher}, 0, 5000, 0, false, false, true},
        {"a voucher above the total shows 0", {Guest(5, 1000, 1)}, 5000, 0, 0, true, false, true},
        {"a negative total is shown without the voucher",
         {Guest(6, 1000, 1), discount},
         500,
         -2000,
         0,
         true,
         false,
         true},
        {"a guest who left owes the over-base fee", {left}, 0, 0, 1000, false, true, false},
        // A guest still inside pays the over-base fee when he leaves: it is not yet due.
        {"a guest still inside owes no over-base fee yet", {inside}, 0, 0, 0, false, false, true},
        {"only the guest who left counts", {inside, left}, 0, 0, 1000, false, true, true},
    };
    for (const auto& c : cases) {
        // The second argument is the base voucher. 5000 against a 1000 total shows 0, while the
        // -2000 total keeps its sign even though 500 is handed in. The expected over-base totals
        // agree with one unit per 60 minutes: 120 minutes over one base unit is 1000.
        const GuestPanelView view = BuildGuestPanelView(c.rows, c.baseVoucher, 0, 60);
        EXPECT_EQ(view.baseTotal, c.baseTotal) << c.why;
        EXPECT_EQ(view.overBaseTotal, c.overBaseTotal) << c.why;
        EXPECT_EQ(view.showPayBase, c.payBase) << c.why;
        EXPECT_EQ(view.showPayOverBase, c.payOverBase) << c.why;
        EXPECT_EQ(view.showCloseSelected, c.closeSelected) << c.why;
    }
}

TEST(GuestPanelModel, CellsOfARemovedAndOfAPaidGuest) {
    CGuestFeeRow removed = Guest(7, 1000, 2);
    removed.doorGroupId = 0;
    // The extra discount is shown in brackets after the base discount, which is 0 here.
    removed.extraDiscountPercent = 5;
    CGuestFeeRow paid = Guest(8, 1000, 1);
    paid.arrived = "2024-05-15 08:00:00";
    paid.leaved = "2024-05-15 09:00:00";
    paid.elapsedMinutes = 60;
    paid.basePaid = true;
    paid.overPaid = true;
    // The program id appears in its cell zero-padded to ten digits, before the program's name.
    paid.programId = 3;
    paid.programName = "Belépő";
    const GuestPanelView view = BuildGuestPanelView({removed, paid}, 0, 0, 60);
    const auto& gone = view.rows[0];
    EXPECT_EQ(gone.cells[2], "[0]  *** Törölve ***");
    EXPECT_EQ(gone.cells[5], "0% (+5%)");
    EXPECT_EQ(gone.cells[kGuestColumnBaseState], "-");
    EXPECT_EQ(gone.cells[13], "-");
    EXPECT_EQ(gone.cells[kGuestColumnArrived], "???");
    EXPECT_FALSE(gone.hasStay);
    EXPECT_EQ(gone.flags, kGuestRowOpenFlag);
    const auto& done = view.rows[1];
    EXPECT_EQ(done.cells[0], "8");
    EXPECT_EQ(done.cells[1], "[8] Vendég (3000000021)");
    EXPECT_EQ(done.cells[kGuestColumnBaseState], "Fizetve");
    EXPECT_EQ(done.cells[15], "[0000000003] Belépő");
    EXPECT_EQ(done.cells[16], "Kártya");
    EXPECT_TRUE(done.hasStay);
    EXPECT_EQ(done.flags, kGuestRowPaidFlag);
    EXPECT_EQ(view.newestGuestId, 8U);
}

TEST(GuestPanelModel, RefreshTicks) {
    GuestRefreshCounter counter;
    std::vector<int> refreshed;
    for (int tick = 1; tick <= 26; ++tick) {
        if (tick == 15)
            counter.Reset(); // a voucher typed
        // Without the reset the ticks would be 1, 12 and 23. Resetting at tick 15 makes that tick
        // refresh at once, and the next refresh comes eleven ticks later, at 26.
        if (counter.Tick())
            refreshed.push_back(tick);
    }
    // At once, every eleventh tick, at once after a change and eleven ticks after it.
    EXPECT_EQ(refreshed, (std::vector<int>{1, 12, 15, 26}));
}

} // namespace
