#pragma once

#include "app/download/DownloadInterfaces.h"
#include "common/CDoorAccessRule.h"

#include <cstdint>
#include <map>
#include <vector>

class CServerConnection;

// The users of a download and their door rules, read through the server link: a user's row on slot
// 0, door rules on slot 1. The rules of a door group (its whole subgroup tree, every door) are read
// once per download and kept, instead of once for every door of every user; a group whose reading
// failed part-way is read again the next time it is asked for.
class CDownloadUserSource final : public IDownloadUserSource {
public:
    static constexpr int kUserSlot = 0;
    static constexpr int kRuleSlot = 1;

    explicit CDownloadUserSource(CServerConnection& connection) : m_connection(connection) {}

    UserLookup ReadUser(std::uint32_t userId, DownloadUser& user) override;
    CDoorAccessRule FirstRule(std::uint32_t doorGroupId, std::uint32_t doorId) override;
    void Finish() override;

    // The statement that gives a user's row only while the user may pass.
    static std::string ActiveUserStatement(std::uint32_t userId);

private:
    const std::vector<CDoorAccessRule>& GroupRules(std::uint32_t doorGroupId,
                                                   std::vector<CDoorAccessRule>& uncached);

    CServerConnection& m_connection;
    std::map<std::uint32_t, std::vector<CDoorAccessRule>> m_rulesByGroup;
};
