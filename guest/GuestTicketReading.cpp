#include "guest/GuestTicketReading.h"

#include "common/CLanguageTable.h"
#include "common/TimeUnitSetting.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <string>
#include <unordered_set>

std::uint32_t g_guestTicketId = 0;
std::vector<CGuestFeeRow> g_guestFeeRows;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The first field of the statement's first row, when there is one.
bool ReadFirstField(IRowSource& source, const std::string& statement, std::string& field) {
    Rows rows;
    if (!source.Select(statement, rows) || rows.empty() || rows.front().empty())
        return false;
    field = rows.front().front();
    return true;
}

// A count that cannot be had counts as pending: the pay button stays away rather than come back while
// a payment may be with the server.
bool HasPendingPayment(IRowSource& source, std::uint32_t ticketId, bool overPay) {
    std::string count;
    return !ReadFirstField(source, BuildPendingPaymentCountStatement(ticketId, overPay), count) ||
           plat::LeadingUint32(count) != 0;
}

} // namespace

GuestTicketContext ReadGuestTicketContext(IRowSource& source, std::uint32_t ticketId) {
    GuestTicketContext context;
    std::string value;
    if (ReadFirstField(source, BuildTimeUnitStatement(), value))
        StoreTimeUnitInMins(value);
    context.timeUnitMinutes = g_timeUnitInMins;
    if (ReadFirstField(source, BuildLeavingDelayStatement(), value))
        context.leavingDelayMinutes = plat::LeadingInt32(value);
    context.basePaymentPending = HasPendingPayment(source, ticketId, false);
    context.overPaymentPending = HasPendingPayment(source, ticketId, true);
    context.noProgramName = g_languageTable.GetText("common_notDefined");
    return context;
}

std::vector<CGuestFeeRow> ReadGuestTicketRows(IRowSource& source, std::uint32_t rootId,
                                              const GuestTicketContext& context) {
    std::vector<CGuestFeeRow> ticket;
    if (rootId == 0)
        return ticket;
    Rows found;
    if (!source.Select(BuildTicketRootStatement(rootId), found))
        return ticket;
    // Without a root row (the root left the ticket) the guests linked to it are still read, of any
    // age.
    std::string rootTime;
    if (!found.empty()) {
        ticket.push_back(GuestFeeRowFromFields(found.front(), TicketStatement::kRoot, context));
        rootTime = RootTimeFromFields(found.front());
    }

    // Depth first: the followers of the row shown last are read; the next row to show is the first
    // of them, else the next follower still waiting from an earlier row.
    std::unordered_set<std::uint32_t> seen{rootId};
    std::vector<CGuestFeeRow> waiting;
    std::uint32_t previousId = rootId;
    for (;;) {
        if (!source.Select(BuildTicketFollowersStatement(rootTime, previousId), found))
            break;
        const std::size_t firstNew = waiting.size();
        for (const auto& fields : found) {
            CGuestFeeRow row = GuestFeeRowFromFields(fields, TicketStatement::kFollowers, context);
            if (seen.insert(row.guestId).second)
                waiting.push_back(std::move(row));
        }
        std::reverse(waiting.begin() + static_cast<std::ptrdiff_t>(firstNew), waiting.end());
        if (waiting.empty())
            break;
        previousId = waiting.back().guestId;
        ticket.push_back(std::move(waiting.back()));
        waiting.pop_back();
    }
    return ticket;
}

void ReadGuestTicket(IRowSource& source, std::uint32_t rootId) {
    const GuestTicketContext context = ReadGuestTicketContext(source, rootId);
    g_guestFeeRows = ReadGuestTicketRows(source, rootId, context);
}

std::uint32_t NewestGuestId(const std::vector<CGuestFeeRow>& rows) {
    std::uint32_t newest = 0;
    for (const CGuestFeeRow& row : rows)
        newest = std::max(newest, row.guestId);
    return newest;
}
