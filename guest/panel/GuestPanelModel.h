#pragma once

#include "guest/ticket/CGuestFeeRow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the guest payment panel shows of a ticket: the cells of its 17 columns, the row highlights, the
// totals still to pay and which of its buttons apply. Worked out from the rows alone, without widgets.

inline constexpr int kGuestPanelColumns = 17;
inline constexpr const char* kRemovedGuestGroupText = " *** Törölve ***";
inline constexpr const char* kNotYetText = "???";

// Columns read back by the ticket actions and the close question.
enum GuestPanelColumn {
    kGuestColumnId = 0,
    kGuestColumnBaseState = 7,
    kGuestColumnArrived = 8,
    kGuestColumnLeft = 9,
    kGuestColumnStay = 10,
    kGuestColumnReachedDiscount = 11,
    kGuestColumnOverBaseFee = 12,
};

// Row highlights of the panel's list: a guest still open (not arrived or not left), and a guest who has
// paid both fees.
inline constexpr std::uint32_t kGuestRowOpenFlag = 0x40000000U;
inline constexpr std::uint32_t kGuestRowPaidFlag = 0x80000000U;

struct GuestPanelRow {
    std::array<std::string, kGuestPanelColumns> cells;
    // Cells 10 to 12 (the stay) are only written for a guest who has arrived; the others keep what
    // the list showed.
    bool hasStay = false;
    std::uint32_t flags = 0;
};

struct GuestPanelView {
    std::vector<GuestPanelRow> rows;
    // Still to pay, less the vouchers typed; a negative base total is shown as it is.
    std::int32_t baseTotal = 0;
    std::int32_t overBaseTotal = 0;
    bool showPayBase = false;
    bool originEnabled = false;
    bool showCloseSelected = false;
    bool showPayOverBase = false;
    // The newest row of the ticket, to which the issuing panels link new guests.
    std::uint32_t newestGuestId = 0;
};

GuestPanelView BuildGuestPanelView(const std::vector<CGuestFeeRow>& rows, std::int32_t baseVoucher,
                                   std::int32_t overBaseVoucher, std::int32_t timeUnitMinutes);

// Ticks of the panel's refresh: every eleventh tick, and the first tick after a reset.
class GuestRefreshCounter {
public:
    // True when this tick refreshes.
    bool Tick();
    void Reset() { m_ticks = 0; }

private:
    unsigned m_ticks = 0;
};
