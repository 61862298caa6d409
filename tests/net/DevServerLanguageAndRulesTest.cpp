// The language tables and door-group rules of the demo site, read through the server link as the
// program reads them.
#include "common/DoorGroupRules.h"
#include "common/LanguageLoading.h"
#include "net/CServerRowSource.h"
#include "net/DoorGroupQueries.h"
#include "net/ServerConnections.h"
#include "tests/net/ServerPeerScripts.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"

#include <gtest/gtest.h>

namespace {

class DemoSiteThroughTheLink : public ::testing::Test {
protected:
    void SetUp() override {
        AimAtStandIn(g_serverConnection, m_info);
        g_serverConnection.SetWaits(TestWaits());
        g_serverConnection.SetLogSink(&m_log);
        ASSERT_TRUE(g_serverConnection.Connect()) << m_log.text;
    }
    void TearDown() override {
        g_serverConnection.Disconnect();
        g_serverConnection.SetLogSink(nullptr);
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    RecordingLogSink m_log;
};

TEST_F(DemoSiteThroughTheLink, LanguageTablesGiveTheirTextsAndRefuseForeignNames) {
    CServerRowSource rows(g_serverConnection, 0, CServerRowSource::SlotAfterSelect::kClosed);
    CLanguageTable hungarian;
    ASSERT_TRUE(LoadLanguageTable(rows, "lang_hun", hungarian));
    EXPECT_EQ(hungarian.GetText("menu_logout"), "Kijelentkezés");
    EXPECT_EQ(hungarian.GetText("common_days"), "nap");
    EXPECT_EQ(hungarian.GetText("lang_title"), "Magyar");

    CLanguageTable english;
    ASSERT_TRUE(LoadLanguageTable(rows, "lang_eng", english));
    EXPECT_EQ(english.GetText("menu_logout"), "Log out");
    EXPECT_EQ(english.Size(), hungarian.Size()) << "every key has a text in both languages";

    CLanguageTable refused;
    EXPECT_FALSE(LoadLanguageTable(rows, "lang_xyz", refused)) << "a table that does not exist";
    EXPECT_FALSE(LoadLanguageTable(rows, "lang_eng` UNION SELECT `name`, `pass` FROM `installers", refused));
    EXPECT_EQ(refused.Size(), 0u);
}

TEST_F(DemoSiteThroughTheLink, DoorGroupRulesFollowTheSubgroupTree) {
    CServerRowSource rows(g_serverConnection, 0, CServerRowSource::SlotAfterSelect::kClosed);
    std::vector<std::uint32_t> tree;
    CollectDoorGroupTree(rows, 4, tree);
    // Group 4 lists 2, 3 and 7; each of those lists 5, which is visited once, under 2.
    EXPECT_EQ(tree, (std::vector<std::uint32_t>{4, 2, 5, 3, 7}));

    DevServerDatabase database(m_info);
    std::vector<CDoorAccessRule> expected;
    for (std::uint32_t group : tree) {
        for (const auto& row :
             database.Query("SELECT `doorId`, `accessMaskOr`, `accessMaskAnd` FROM `doorgrouprules` "
                            "WHERE `groupId`=" +
                            std::to_string(group) + " ORDER BY `doorId`")) {
            const CDoorAccessRule rule{group, static_cast<std::uint32_t>(std::stoul(row[0])),
                                       static_cast<std::uint32_t>(std::stoul(row[1])),
                                       static_cast<std::uint32_t>(std::stoul(row[2]))};
            if ((rule.accessMaskOr | rule.accessMaskAnd) != 0)
                expected.push_back(rule);
        }
    }
    const auto rules = GetDoorGroupRules(0, 4, 0, 0xFFFFFFFFu);
    EXPECT_EQ(rules, expected);
    ASSERT_FALSE(rules.empty());
    EXPECT_TRUE(HasDoorGroupRule(0, 4, rules.back().doorId));
    EXPECT_EQ(GetFirstDoorGroupRule(0, 4, rules.back().doorId, 0xFFFFFFFFu).doorId, rules.back().doorId);
    EXPECT_EQ(GetFirstDoorGroupRule(0, 4, 0xFFFFFFF0u, 0xFFFFFFFFu), CDoorAccessRule{});
}

} // namespace
