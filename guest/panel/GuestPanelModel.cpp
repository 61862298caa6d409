/*
 * Turns a ticket's fee rows into what the guest panel shows. RowOf formats each row into 17 cells
 * and its highlight flags. BuildGuestPanelView makes two passes over the rows: the first builds
 * the shown rows, finds the largest guest id and counts the rows still in a door group; the second
 * sums the unpaid fees and decides which buttons apply. Sums stay in 32 bits through Add, and
 * LessVoucher takes the vouchers off each total. GuestRefreshCounter is separate state, ticked by
 * the panel's timer to space out reloads.
 */
#include "guest/panel/GuestPanelModel.h"

#include "common/TextFormat.h"

#include <algorithm>

namespace {

// Read by Tick: the counter wraps after passing this value, so a refresh falls on the 1st, 12th,
// 23rd tick and so on.
constexpr unsigned kRefreshEveryTicks = 10;

std::string Bracketed(std::uint32_t id, const std::string& text) {
    return "[" + std::to_string(id) + "] " + text;
}

std::string ProgramText(std::uint32_t programId, const std::string& name) {
    std::string id = std::to_string(programId);
    // Left-pads the id with zeros to ten digits, e.g. 42 becomes "0000000042"; a ten-digit id is
    // left as it is.
    id.insert(0, id.size() < 10 ? 10 - id.size() : 0, '0');
    return "[" + id + "] " + name;
}

// The extra percent appears only when it is nonzero, e.g. base 20 and extra 5 give "20% (+5%)",
// and base 20 alone gives "20%".
std::string DiscountText(const CGuestFeeRow& row) {
    std::string text = std::to_string(row.baseDiscountPercent) + "%";
    if (row.extraDiscountPercent != 0)
        text += " (+" + std::to_string(row.extraDiscountPercent) + "%)";
    return text;
}

unsigned Minutes(std::int64_t minutes) {
    // Negative durations show as 0, and anything above the 32-bit unsigned range is held at its
    // maximum.
    return minutes < 0 ? 0U : static_cast<unsigned>(std::min<std::int64_t>(minutes, 0xFFFFFFFFLL));
}

GuestPanelRow RowOf(const CGuestFeeRow& row, std::int32_t timeUnitMinutes) {
    GuestPanelRow shown;
    auto& cells = shown.cells;
    cells[0] = std::to_string(row.guestId);
    cells[1] = Bracketed(row.guestId, row.displayName);
    // A door group of 0 marks a guest taken off the ticket (RemoveGuests clears it), so the group
    // name is replaced by the removed text.
    cells[2] = Bracketed(row.doorGroupId, row.doorGroupId == 0 ? kRemovedGuestGroupText : row.doorGroupName);
    cells[3] = std::to_string(row.unitPrice);
    // The product is formed in 64 bits so that a large unit count cannot overflow, e.g. 3 units of
    // 60 minutes give 180.
    cells[4] =
        FormatDurationMinutesLocalized(Minutes(static_cast<std::int64_t>(row.baseUnits) * timeUnitMinutes));
    cells[5] = DiscountText(row);
    cells[6] = std::to_string(row.BaseFee());
    cells[kGuestColumnBaseState] = row.BasePaymentStateText();
    cells[kGuestColumnArrived] = row.arrived.empty() ? kNotYetText : row.arrived;
    cells[kGuestColumnLeft] = row.leaved.empty() ? kNotYetText : row.leaved;
    shown.hasStay = !row.arrived.empty();
    if (shown.hasStay) {
        cells[kGuestColumnStay] = FormatDurationMinutesLocalized(Minutes(row.elapsedMinutes));
        cells[kGuestColumnReachedDiscount] = std::to_string(row.reachedDiscountPercent) + "%";
        cells[kGuestColumnOverBaseFee] = std::to_string(row.OverBaseFee());
    }
    cells[13] = row.OverBasePaymentStateText();
    cells[14] = row.userValidTo;
    cells[15] = ProgramText(row.programId, row.programName);
    cells[16] = row.isTicket ? "Jegy" : "Kártya";
    // The open highlight applies while either time stamp is missing; the paid highlight needs both
    // fees paid.
    if (row.arrived.empty() || row.leaved.empty())
        shown.flags |= kGuestRowOpenFlag;
    if (row.basePaid && row.overPaid)
        shown.flags |= kGuestRowPaidFlag;
    return shown;
}

// A total with the vouchers typed against it, never below 0; a negative total stays as it is.
std::int32_t LessVoucher(std::int32_t total, std::int32_t voucher) {
    if (total < 0)
        return total;
    // A voucher at or above the total gives 0, e.g. a total of 1000 with 1500 in vouchers gives 0,
    // and with 300 it gives 700.
    return voucher >= total ? 0 : total - voucher;
}

std::int32_t Add(std::int32_t sum, std::int32_t amount) {
    const std::int64_t wide = static_cast<std::int64_t>(sum) + amount;
    // The sum is formed in 64 bits and held to the 32-bit range instead of wrapping.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, INT32_MIN, INT32_MAX));
}

} // namespace

GuestPanelView BuildGuestPanelView(const std::vector<CGuestFeeRow>& rows, std::int32_t baseVoucher,
                                   std::int32_t overBaseVoucher, std::int32_t timeUnitMinutes) {
    GuestPanelView view;
    // Counts only the rows still in a door group, so removed guests do not help meet a row's
    // minimum group size.
    std::uint32_t groupSize = 0;
    for (const CGuestFeeRow& row : rows) {
        view.rows.push_back(RowOf(row, timeUnitMinutes));
        view.newestGuestId = std::max(view.newestGuestId, row.guestId);
        if (row.doorGroupId != 0)
            ++groupSize;
    }
    bool baseUnpaid = false;
    bool groupTooSmall = false;
    bool baseUnitsPresent = false;
    bool overBaseOpen = false;
    bool guestOpen = false;
    std::int32_t baseTotal = 0;
    std::int32_t overBaseTotal = 0;
    for (const CGuestFeeRow& row : rows) {
        // A payment already under way counts as not owed, so its fee stays out of the total and
        // does not enable the pay button.
        if (!row.basePaid && !row.basePaymentPending) {
            baseTotal = Add(baseTotal, row.BaseFee());
            baseUnpaid = true;
        }
        // A single row that needs more members than the group has hides the base pay button, e.g.
        // a minimum of 10 with 8 guests in the group.
        groupTooSmall = groupTooSmall || row.minGroupMembers > groupSize;
        baseUnitsPresent = baseUnitsPresent || row.baseUnits != 0;
        if (!row.overPaid && !row.overPaymentPending) {
            overBaseOpen = true;
            // A guest who has not left still marks the over-base fee as open, but only guests who
            // have left add to its total.
            if (!row.leaved.empty())
                overBaseTotal = Add(overBaseTotal, row.OverBaseFee());
        }
        guestOpen = guestOpen || row.arrived.empty() || row.leaved.empty();
    }
    view.baseTotal = LessVoucher(baseTotal, baseVoucher);
    view.overBaseTotal = LessVoucher(overBaseTotal, overBaseVoucher);
    view.showPayBase = baseUnpaid && !groupTooSmall && baseUnitsPresent;
    view.originEnabled = baseUnpaid;
    view.showCloseSelected = guestOpen;
    // The button needs a nonzero total after rounding to the deposit unit; a total that rounds to
    // 0 hides it.
    view.showPayOverBase = overBaseOpen && RoundToDepositUnit(view.overBaseTotal) != 0;
    return view;
}

// The old value decides the result, so a reset counter refreshes at once. After that the counter
// climbs to 11, falls back to 0, and the following tick refreshes again.
bool GuestRefreshCounter::Tick() {
    const unsigned old = m_ticks++;
    if (old == 0)
        return true;
    if (m_ticks > kRefreshEveryTicks)
        m_ticks = 0;
    return false;
}
