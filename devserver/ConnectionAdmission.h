#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Decides who makes room when a new connection arrives. The connection table has maxConnections
// places, and connections that have not logged in yet (pending) should hold no more than
// maxPendingLogins of them. Beyond that share a pending connection gives way to the newcomer, chosen
// by source address so that one address cannot push out the others: only a connection whose address
// holds at least as many pending places as the newcomer's would, and only once it has waited the
// grace time. When the table is full, an address that holds more pending places than the newcomer's
// would gives way at once; when nobody may give way, the newcomer is refused (and told so).
class ConnectionAdmission {
public:
    using Clock = std::chrono::steady_clock;

    struct Pending {
        std::string address;
        Clock::time_point started;
    };

    struct Verdict {
        // Every place is taken: without one of `mayGiveWay` giving way the newcomer is refused.
        bool full = false;
        // Indexes into the pending connections that may give way, best first (the heaviest address,
        // then the longest waiting); empty when the newcomer takes a free place.
        std::vector<std::size_t> mayGiveWay;
    };

    ConnectionAdmission(int maxConnections, int maxPendingLogins, std::chrono::milliseconds grace);

    // `live` counts every connection that holds a place, logged in or not; `pending` those not logged
    // in yet.
    Verdict Consider(const std::vector<Pending>& pending, int live, const std::string& newcomer,
                     Clock::time_point now) const;

    int PendingLimit() const { return m_pendingLimit; }

private:
    const int m_maxConnections;
    const int m_pendingLimit;
    const std::chrono::milliseconds m_grace;
};
