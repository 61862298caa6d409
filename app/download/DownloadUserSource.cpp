/*
 * Reads a download's users and their door rules over the server connection. A user's row comes
 * from a statement on the user slot that yields a row only while the user may pass, so a missing
 * row means inactive. Door rules are collected for a group's whole tree on the rule slot and kept
 * per group until Finish. A wrapper notes any failed statement, so a part-read group is handed
 * back once but never cached.
 */
#include "app/download/DownloadUserSource.h"

#include "common/DoorGroupRules.h"
#include "net/CServerConnection.h"
#include "net/CServerRowSource.h"
#include "net/CSqlRow.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kAllMaskBits = 0xFFFFFFFFu;

// Notes whether any statement of a walk failed, so that a partial result is not kept.
class FailureNotingRows final : public IRowSource {
public:
    explicit FailureNotingRows(IRowSource& rows) : m_rows(rows) {}
    // Once any Select fails the flag stays set, even when later statements of the same walk
    // succeed.
    bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) override {
        const bool ok = m_rows.Select(statement, rows);
        m_failed = m_failed || !ok;
        return ok;
    }
    bool Failed() const { return m_failed; }

private:
    IRowSource& m_rows;
    bool m_failed = false;
};

} // namespace

std::string CDownloadUserSource::ActiveUserStatement(std::uint32_t userId) {
    return "select u.name, u.doorGroupId, u.cardCode, u.pinCode from users u where u.id=" +
           std::to_string(userId) +
           " and u.accessMode>0 and (u.accessMode=2 or (u.validFrom<now() and u.validto>now()))";
}

// Each step has its own failure value, checked in order: connect, open the slot, query, get the
// result. Only a missing row counts as Inactive rather than as a failure.
UserLookup CDownloadUserSource::ReadUser(std::uint32_t userId, DownloadUser& user) {
    if (!m_connection.Connect())
        return UserLookup::ConnectFailed;
    if (!m_connection.SqlConnect(kUserSlot))
        return UserLookup::SlotFailed;
    if (!m_connection.SqlQuery(kUserSlot, ActiveUserStatement(userId)))
        return UserLookup::QueryFailed;
    if (!m_connection.SqlGetResult(kUserSlot))
        return UserLookup::ResultFailed;
    CSqlRow row;
    if (!m_connection.SqlFetchRow(kUserSlot, row))
        return UserLookup::Inactive;
    user.name = row.Text(0);
    user.doorGroupId = row.Unsigned(1);
    user.cardCode = row.Unsigned(2);
    user.pinCode = row.Unsigned(3);
    return UserLookup::Active;
}

CDoorAccessRule CDownloadUserSource::FirstRule(std::uint32_t doorGroupId, std::uint32_t doorId) {
    std::vector<CDoorAccessRule> uncached;
    const std::vector<CDoorAccessRule>& rules = GroupRules(doorGroupId, uncached);
    // The tree's rules come group by group from the top, so the first for the door is the one of the
    // highest group that has one.
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [doorId](const CDoorAccessRule& rule) { return rule.doorId == doorId; });
    return found != rules.end() ? *found : CDoorAccessRule{};
}

// Returns a reference either into the cache or into the caller's `uncached`, so the result is
// valid only while both live. FirstRule copies the found rule before its local `uncached` goes.
const std::vector<CDoorAccessRule>& CDownloadUserSource::GroupRules(std::uint32_t doorGroupId,
                                                                    std::vector<CDoorAccessRule>& uncached) {
    if (const auto known = m_rulesByGroup.find(doorGroupId); known != m_rulesByGroup.end())
        return known->second;
    CServerRowSource serverRows(m_connection, kRuleSlot, CServerRowSource::SlotAfterSelect::kClosed);
    FailureNotingRows rows(serverRows);
    std::vector<CDoorAccessRule> rules = CollectDoorGroupRules(rows, doorGroupId, 0, kAllMaskBits);
    if (rows.Failed()) {
        uncached = std::move(rules);
        return uncached;
    }
    return m_rulesByGroup.emplace(doorGroupId, std::move(rules)).first->second;
}

void CDownloadUserSource::Finish() {
    m_connection.SqlClose(kUserSlot);
    m_rulesByGroup.clear();
}
