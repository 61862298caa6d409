/*
 * Picks which pending connections may give way to a newcomer: when places and the pending share
 * both remain, Consider returns an empty verdict; otherwise it counts pending places per address,
 * keeps the candidates the rules allow and orders them heaviest address first, then longest
 * waiting.
 */
#include "devserver/ConnectionAdmission.h"

#include <algorithm>
#include <map>

namespace {

// Pending places by address, counting the newcomer as if it had taken its place already.
std::map<std::string, int> PlacesByAddress(const std::vector<ConnectionAdmission::Pending>& pending,
                                           const std::string& newcomer) {
    std::map<std::string, int> places;
    for (const auto& connection : pending)
        ++places[connection.address];
    ++places[newcomer];
    return places;
}

} // namespace

// A pending limit of zero or less becomes a quarter of the connections, at least one: 10
// connections give 2.
ConnectionAdmission::ConnectionAdmission(int maxConnections, int maxPendingLogins,
                                         std::chrono::milliseconds grace)
    : m_maxConnections(maxConnections),
      m_pendingLimit(maxPendingLogins > 0 ? maxPendingLogins : std::max(1, maxConnections / 4)),
      m_grace(grace) {}

ConnectionAdmission::Verdict ConnectionAdmission::Consider(const std::vector<Pending>& pending, int live,
                                                           const std::string& newcomer,
                                                           Clock::time_point now) const {
    Verdict verdict;
    verdict.full = live >= m_maxConnections;
    // A full table goes on to the candidates even while the pending share is not reached.
    if (!verdict.full && static_cast<int>(pending.size()) < m_pendingLimit)
        return verdict;
    const auto places = PlacesByAddress(pending, newcomer);
    const int newcomersPlaces = places.at(newcomer);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const int addressPlaces = places.at(pending[i].address);
        const bool waitedLong = now - pending[i].started >= m_grace;
        // Example: a newcomer from an address with no pending connections counts 1; an address
        // holding 3 pending places qualifies once past the grace time, or at once when the table
        // is full.
        if ((waitedLong && addressPlaces >= newcomersPlaces) ||
            (verdict.full && addressPlaces > newcomersPlaces))
            verdict.mayGiveWay.push_back(i);
    }
    std::stable_sort(verdict.mayGiveWay.begin(), verdict.mayGiveWay.end(), [&](std::size_t a, std::size_t b) {
        const int placesA = places.at(pending[a].address);
        const int placesB = places.at(pending[b].address);
        if (placesA != placesB)
            return placesA > placesB;
        return pending[a].started < pending[b].started;
    });
    return verdict;
}
