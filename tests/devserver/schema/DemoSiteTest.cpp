/*
 * Checks the demo site database that the fixture loads. The tests cover five things: every stored
 * id resolves, operator passwords are empty or hashed, no event is dated after the load, two loads
 * of the same day match, and the large data set adds exactly what was asked. SchemaDatabase::Open
 * gives each test a connection. Tests that need their own copy call LoadScratchDatabase, which
 * recreates a named database, feeds it the schema's .sql files in name order, and then runs the
 * demo loader. Each such test drops its database at the end.
 */
#include "tests/devserver/schema/SchemaDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Only positions and lengths are checked: the prefix, a non-empty rounds field, then exactly 32
// characters of salt and 64 of digest. For "$sha256i$5000$", a 32-character salt, "$" and a
// 64-character digest, saltStart is 13, digestStart is 46, and the total length is 111.
bool IsStoredPassword(const std::string& pass) {
    // $sha256i$<rounds>$<32 hex salt>$<64 hex digest>
    const std::string prefix = "$sha256i$";
    // An rfind starting at position 0 can only match at the start, so this is a prefix test.
    if (pass.rfind(prefix, 0) != 0) {
        return false;
    }
    const auto saltStart = pass.find('$', prefix.size());
    // A second '$' directly after the prefix means the rounds field is empty.
    if (saltStart == std::string::npos || saltStart == prefix.size()) {
        return false;
    }
    const auto digestStart = pass.find('$', saltStart + 1);
    return digestStart == saltStart + 33 && pass.size() == digestStart + 65;
}

std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    // Replaces only the first occurrence, and the placeholder must be present, since replace at
    // npos throws std::out_of_range. In the settings query the first "%s" is in the database name,
    // so the '%Password%' pattern is left untouched.
    return text.replace(text.find(placeholder), placeholder.size(), value);
}

// Every id the demo site stores points at a row that exists: a dangling one shows as "<n/a>" in the
// client's lists and breaks joins the reports rely on.
TEST(DemoSiteTest, EveryReferenceResolves) {
    // Each query counts rows whose reference finds no row through the LEFT JOIN, and 0 is expected
    // for every one. Where the query has an exemption, an id of 0 (or an empty server name) means
    // no reference. Where it has none, every row must match. The language entry instead checks
    // values against the two language table names.
    const struct {
        const char* what;
        const char* dangling;
    } references[] = {
        {"user's firm",
         "SELECT COUNT(*) FROM users u LEFT JOIN firms f ON f.id=u.firm WHERE u.firm<>0 AND f.id IS NULL"},
        {"user's department", "SELECT COUNT(*) FROM users u LEFT JOIN departments d ON d.id=u.department "
                              "WHERE u.department<>0 AND d.id IS NULL"},
        {"user's work group", "SELECT COUNT(*) FROM users u LEFT JOIN workgroups w ON w.id=u.workGroupId "
                              "WHERE u.workGroupId<>0 AND w.id IS NULL"},
        {"user's door group", "SELECT COUNT(*) FROM users u LEFT JOIN doorgroups g ON g.id=u.doorGroupId "
                              "WHERE u.doorGroupId<>0 AND g.id IS NULL"},
        {"user's area", "SELECT COUNT(*) FROM users u LEFT JOIN areas a ON a.id=u.stayInArea "
                        "WHERE u.stayInArea<>0 AND a.id IS NULL"},
        {"event's door", "SELECT COUNT(*) FROM eventlist e LEFT JOIN doors d ON d.id=e.doorId "
                         "WHERE e.doorId<>0 AND d.id IS NULL"},
        {"event's user", "SELECT COUNT(*) FROM eventlist e LEFT JOIN users u ON u.id=e.userId "
                         "WHERE e.userId<>0 AND u.id IS NULL"},
        {"event's guest", "SELECT COUNT(*) FROM eventlist e LEFT JOIN guests g ON g.id=e.guestId "
                          "WHERE e.guestId<>0 AND g.id IS NULL"},
        {"event's server", "SELECT COUNT(*) FROM eventlist e LEFT JOIN installers i ON i.name=e.server "
                           "WHERE e.server<>'' AND i.id IS NULL"},
        {"guest's user", "SELECT COUNT(*) FROM guests g LEFT JOIN users u ON u.id=g.userId "
                         "WHERE g.userId<>0 AND u.id IS NULL"},
        {"guest's door group", "SELECT COUNT(*) FROM guests g LEFT JOIN doorgroups d ON d.id=g.doorGroup "
                               "WHERE g.doorGroup<>0 AND d.id IS NULL"},
        {"guest's link", "SELECT COUNT(*) FROM guests g LEFT JOIN guests p ON p.id=g.linkTo "
                         "WHERE g.linkTo<>0 AND p.id IS NULL"},
        {"rule's door",
         "SELECT COUNT(*) FROM doorgrouprules r LEFT JOIN doors d ON d.id=r.doorId WHERE d.id IS NULL"},
        {"rule's time zone",
         "SELECT COUNT(*) FROM doorgrouprules r LEFT JOIN timezones t ON t.id=r.timezoneId "
         "WHERE r.timezoneId<>0 AND t.id IS NULL"},
        {"subgroup", "SELECT COUNT(*) FROM doorgroupsubgroups s LEFT JOIN doorgroups g ON g.id=s.subGroupId "
                     "WHERE g.id IS NULL"},
        {"door's areas",
         "SELECT COUNT(*) FROM doors d LEFT JOIN areas a ON a.id=d.areaFrom LEFT JOIN areas b "
         "ON b.id=d.areaTo WHERE (d.areaFrom<>0 AND a.id IS NULL) OR (d.areaTo<>0 AND b.id IS NULL)"},
        {"operator's template", "SELECT COUNT(*) FROM installers i LEFT JOIN righttemplates t "
                                "ON t.id=i.rightTemplateId WHERE i.rightTemplateId<>0 AND t.id IS NULL"},
        {"operator's user", "SELECT COUNT(*) FROM installers i LEFT JOIN users u ON u.id=i.userId "
                            "WHERE i.userId<>0 AND u.id IS NULL"},
        {"operator's language",
         "SELECT COUNT(*) FROM installers WHERE language NOT IN ('lang_hun', 'lang_eng')"},
        {"validator", "SELECT COUNT(*) FROM validators v LEFT JOIN users u ON u.id=v.userId "
                      "LEFT JOIN departments d ON d.id=v.departmentId WHERE u.id IS NULL OR d.id IS NULL"},
        {"group's program",
         "SELECT COUNT(*) FROM doorgroups g LEFT JOIN ts_programs p ON p.id=g.defaultProgramId "
         "WHERE g.defaultProgramId<>0 AND p.id IS NULL"},
        {"attribute value",
         "SELECT COUNT(*) FROM doorgroup_extraattributes a LEFT JOIN doorgroup_extraattribute_types t "
         "ON t.id=a.attributeId WHERE t.id IS NULL"},
        {"work group rule", "SELECT COUNT(*) FROM workgrouprules r LEFT JOIN workgroups w ON w.id=r.groupId "
                            "WHERE w.id IS NULL"},
        {"worktime record",
         "SELECT COUNT(*) FROM worktimelist w LEFT JOIN users u ON u.id=w.userId WHERE u.id IS NULL"},
    };
    const auto database = SchemaDatabase::Open();
    for (const auto& reference : references) {
        // Each failing reference is reported by its label, and the loop still checks all the
        // others.
        EXPECT_EQ(database->QueryValue(reference.dangling), "0") << reference.what;
    }
}

// No password rests in the clear: every operator's `pass` is empty (cannot log in) or a stored hash.
TEST(DemoSiteTest, OperatorPasswordsAreEmptyOrHashed) {
    const auto database = SchemaDatabase::Open();
    const auto rows = database->Query("SELECT `name`, `pass` FROM `installers`");
    // With no operators at all, the loop below would pass without checking anything, so at least
    // one row is required.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // A NULL pass is treated the same as an empty one.
        const std::string pass = row.at(1).value_or("");
        EXPECT_TRUE(pass.empty() || IsStoredPassword(pass)) << row.at(0).value_or("");
    }
}

// Loading a scratch database the way the fixture does: the schema files, then the demo loader.
bool LoadScratchDatabase(SchemaDatabase& admin, const std::string& name, const std::string& demoOptions) {
    // Dropping first means a database left behind by a run that stopped before its own DROP does
    // not break this load.
    if (!admin.Execute("DROP DATABASE IF EXISTS `" + name + "`") ||
        !admin.Execute("CREATE DATABASE `" + name + "` CHARACTER SET cp1250 COLLATE cp1250_general_ci")) {
        return false;
    }
    const std::string source = KORVANTA_SOURCE_DIR;
    // --no-defaults keeps local option files out of the load. The client connects as root over the
    // fixture's socket, and the database name is single-quoted for the shell.
    const std::string client = "mariadb --no-defaults --socket='" + admin.SocketPath() +
                               "' --user=root --default-character-set=utf8mb4 '" + name + "'";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(source + "/devserver/schema")) {
        if (entry.path().extension() == ".sql") {
            files.push_back(entry.path().string());
        }
    }
    // directory_iterator gives no fixed order. Sorting by path runs the files in name order, so
    // each file may rely on the ones before it.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The first file the client rejects ends the load, and the remaining files are skipped.
        if (std::system((client + " < '" + file + "'").c_str()) != 0) {
            return false;
        }
    }
    // demoOptions is appended unquoted, so it can carry several options, such as "--users 120
    // --events 3000".
    const std::string loader = source + "/devserver/demo/load-demo --socket '" + admin.SocketPath() +
                               "' --database '" + name + "' --user root " + demoOptions;
    return std::system(loader.c_str()) == 0;
}

// The event list reads only what is newer than its newest row: one event dated later than the load
// would hide every event written after it. The fixture's site is loaded now; an evening load puts
// the day's leavings and gate passes just before the moment of the load.
TEST(DemoSiteTest, NoEventLiesInTheFuture) {
    const auto database = SchemaDatabase::Open();
    // When the check fails, the message shows the latest event time found.
    EXPECT_EQ(database->QueryValue("SELECT COUNT(*) FROM eventlist WHERE `time` > NOW()"), "0")
        << database->QueryValue("SELECT IFNULL(MAX(`time`), '') FROM eventlist");

    // The load moment is fixed in the late afternoon, so the loader places the day's events up to
    // exactly that time.
    ASSERT_TRUE(LoadScratchDatabase(*database, "korvanta_demo_evening", "--today '2024-05-15 17:41:05'"));
    EXPECT_EQ(database->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_evening`.`eventlist` WHERE "
                                   "`time` > '2024-05-15 17:41:05'"),
              "0");
    // Without this check, the previous one would also pass if the evening load wrote no afternoon
    // events at all.
    EXPECT_NE(database->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_evening`.`eventlist` WHERE "
                                   "`time` BETWEEN '2024-05-15 12:00:00' AND '2024-05-15 17:41:05'"),
              "0")
        << "the afternoon is there";
    // Runs even after a failed EXPECT. A failed ASSERT leaves the database behind, and the next
    // load of that name drops it first.
    database->Execute("DROP DATABASE `korvanta_demo_evening`");
}

// Two loads for the same day give the same site, so tests may rely on its rows. Only the random
// passwords, salts and keys differ between loads.
TEST(DemoSiteTest, LoadsForTheSameDayAreIdentical) {
    const auto admin = SchemaDatabase::Open();
    ASSERT_TRUE(LoadScratchDatabase(*admin, "korvanta_demo_a", "--today 2024-05-15"));
    ASSERT_TRUE(LoadScratchDatabase(*admin, "korvanta_demo_b", "--today 2024-05-15"));
    // Tables holding generated credentials and settings differ between loads by design, so they
    // are left out of the comparison.
    const auto tables = admin->Query("SELECT `table_name` FROM `information_schema`.`tables` WHERE "
                                     "`table_schema`='korvanta_demo_a' AND `table_name` NOT IN "
                                     "('installers', 'srv_settings', 'srv_loginids', 'config')");
    // Requiring more than 40 tables stops a query that matches too few, for example through a
    // wrong schema name, from letting the loop prove nothing.
    ASSERT_GT(tables.size(), 40U);
    for (const auto& row : tables) {
        const std::string table = row.at(0).value_or("");
        // "%s" stands for the database suffix and is replaced by "a" or "b".
        const std::string checksum = "CHECKSUM TABLE `korvanta_demo_%s`.`" + table + "`";
        const auto a = admin->Query(Replace(checksum, "%s", "a"));
        const auto b = admin->Query(Replace(checksum, "%s", "b"));
        // CHECKSUM TABLE returns one row of table name and checksum, so column 1 is the value
        // compared.
        ASSERT_EQ(a.size(), 1U);
        ASSERT_EQ(b.size(), 1U);
        EXPECT_EQ(a.at(0).at(1), b.at(0).at(1)) << table;
    }
    EXPECT_EQ(admin->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_a`.`eventlist`"),
              admin->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_b`.`eventlist`"));
    // Settings other than the generated credentials are the same too.
    const std::string settings = "SELECT GROUP_CONCAT(`name`, '=', `value` ORDER BY `name`) FROM "
                                 "`korvanta_demo_%s`.`config` WHERE `name` NOT LIKE '%Password%'";
    // Settings whose names contain "Password" are left out of this comparison, because those
    // differ from load to load.
    EXPECT_EQ(admin->QueryValue(Replace(settings, "%s", "a")),
              admin->QueryValue(Replace(settings, "%s", "b")));
    // The key of the personal-data hash is made anew for every database, never a built-in one.
    const std::string keyQuery =
        "SELECT `value` FROM `korvanta_demo_%s`.`srv_settings` WHERE `name`='personalDataKey'";
    const std::string keyA = admin->QueryValue(Replace(keyQuery, "%s", "a"));
    // A 64-character value is required, so an empty or truncated key fails.
    EXPECT_EQ(keyA.size(), 64U) << keyA;
    // Two loads must not end up with the same key.
    EXPECT_NE(keyA, admin->QueryValue(Replace(keyQuery, "%s", "b")));
    admin->Execute("DROP DATABASE `korvanta_demo_a`");
    admin->Execute("DROP DATABASE `korvanta_demo_b`");
}

// The benchmark data set comes on top of the demo site with the numbers asked for.
TEST(DemoSiteTest, LargeDataSetAddsTheRequestedUsersAndEvents) {
    const auto admin = SchemaDatabase::Open();
    ASSERT_TRUE(LoadScratchDatabase(*admin, "korvanta_demo_large", "--users 120 --events 3000"));
    // The added users are counted as those with an id above 1000.
    EXPECT_EQ(admin->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_large`.`users` WHERE `id` > 1000"),
              "120");
    // Only events joined to those added users are counted, so events from the demo site itself do
    // not change the expected 3000.
    EXPECT_EQ(admin->QueryValue("SELECT COUNT(*) FROM `korvanta_demo_large`.`eventlist` e JOIN "
                                "`korvanta_demo_large`.`users` u ON u.id=e.userId WHERE u.id > 1000"),
              "3000");
    admin->Execute("DROP DATABASE `korvanta_demo_large`");
}

} // namespace
