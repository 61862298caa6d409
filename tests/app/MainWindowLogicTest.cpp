// The main window's decisions without a window: clock, day roll-over, plate popups, placement, door
// lists and statements.
#include "app/mainwindow/DoorLists.h"
#include "app/mainwindow/MainWindowStatements.h"
#include "app/mainwindow/ServerClock.h"
#include "app/mainwindow/WindowPlacement.h"
#include "common/DateTime.h"
#include "common/DoorAddress.h"
#include "net/CSqlRow.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Time(const char* text) {
    return ParseDateTime(text);
}

// Each field is followed by one NUL byte and the field count is passed separately. For example,
// {"2024", "2"} becomes the 7 bytes "2024\0" "2\0" with a count of 2.
CSqlRow Row(const std::vector<std::string>& fields) {
    std::string bytes;
    for (const std::string& field : fields)
        bytes += field + '\0';
    CSqlRow row;
    row.AssignEncoded(bytes.data(), bytes.size(), static_cast<int>(fields.size()));
    return row;
}

// The clock asks the server on its first tick and on every 60th after it, counts on in between, and
// keeps its time through a failed reading.
TEST(ServerClock, ReadsOnTheFirstAndEverySixtiethTickAndCountsBetween) {
    // One scripted tick: what the server would answer, whether the clock must ask it, and the text
    // expected afterwards.
    struct Step {
        std::optional<SYSTEMTIME> server; // what the server answers if asked
        bool asked;
        const char* shown; // nullptr: no clock yet
    };
    const std::optional<SYSTEMTIME> failed;
    const SYSTEMTIME first = Time("2024-03-05 08:00:00");
    const SYSTEMTIME later = Time("2024-03-05 08:01:30");
    // Tick 0 asks and fails, and tick 1 is not asked even though an answer would be ready. So a
    // failed first reading does not make the clock retry on the next tick.
    std::vector<Step> steps = {{failed, true, nullptr}, {first, false, nullptr}};
    // The failed first reading is retried only at the 60th tick; until then there is no clock.
    for (int tick = 2; tick < 60; ++tick)
        steps.push_back({first, false, nullptr});
    // Index 60 is the next reading: 60 ticks after the first attempt, and the first one that
    // succeeds.
    steps.push_back({first, true, "2024-03-05 08:00:00"});
    for (int tick = 1; tick < 60; ++tick)
        steps.push_back({later, false, nullptr});
    // Counting on from 08:00:00 for 60 ticks would give 08:01:00, so showing 08:01:30 proves that
    // the reading replaces the count.
    steps.push_back({later, true, "2024-03-05 08:01:30"}); // the server's time wins over the count
    for (int tick = 1; tick < 60; ++tick)
        steps.push_back({later, false, nullptr});
    // From 08:01:30 at index 120, 59 counted ticks reach 08:02:29 at index 179. The failed reading
    // at index 180 neither changes nor advances it, and index 181 counts on to 08:02:30.
    steps.push_back({failed, true, "2024-03-05 08:02:29"}); // a failed reading leaves the time as it was
    steps.push_back({later, false, "2024-03-05 08:02:30"});

    CServerClock clock;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        bool asked = false;
        // `Tick` calls this only on a reading tick; the flag records whether it did.
        clock.Tick([&] {
            asked = true;
            return steps[i].server;
        });
        EXPECT_EQ(asked, steps[i].asked) << "tick " << i;
        if (steps[i].shown != nullptr) {
            EXPECT_TRUE(clock.HasTime()) << "tick " << i;
            EXPECT_EQ(clock.Text(), steps[i].shown) << "tick " << i;
        }
        // Indices 0 to 59 all fall before the first successful reading.
        if (i < 60) {
            EXPECT_FALSE(clock.HasTime()) << "no clock until a reading, tick " << i;
        }
    }
    EXPECT_EQ(clock.TickCount(), 2);
}

// A range comes back only when a picker's date differs from the clock's date. It then runs from
// the clock's midnight to 23:59:59 on that day.
TEST(ServerClock, TheDayRollsOverOnlyWhenAPickerIsOnAnotherDay) {
    struct Case {
        const char* from;
        const char* to;
        const char* clock;
        bool rolls;
    };
    // The third row rolls because only the end picker is on another day. The fourth rolls because
    // the start is a year earlier, even though the month and day match.
    const Case cases[] = {
        {"2024-03-05 08:00:00", "2024-03-05 23:59:59", "2024-03-05 23:59:59", false},
        {"2024-03-05 08:00:00", "2024-03-05 23:59:59", "2024-03-06 00:00:00", true},
        {"2024-03-06 00:00:00", "2024-03-07 23:59:59", "2024-03-06 10:00:00", true},
        {"2023-03-06 00:00:00", "2024-03-06 23:59:59", "2024-03-06 10:00:00", true},
    };
    for (const Case& c : cases) {
        const auto range = DayRollOverRange(Time(c.from), Time(c.to), Time(c.clock));
        ASSERT_EQ(range.has_value(), c.rolls) << c.from << " " << c.clock;
        if (!range)
            continue;
        SYSTEMTIME midnight = Time(c.clock);
        midnight.wHour = midnight.wMinute = midnight.wSecond = 0;
        EXPECT_EQ(range->from, midnight);
        EXPECT_EQ(FormatDateTime(range->to).substr(11), "23:59:59");
        // The weekday field of the new end is filled as well, and not left stale.
        EXPECT_EQ(range->to.wDayOfWeek, Time(c.clock).wDayOfWeek);
    }
    // A zeroed `SYSTEMTIME` stands for "no reading yet", and no range is returned then.
    EXPECT_FALSE(DayRollOverRange(Time("2024-03-05 08:00:00"), Time("2024-03-05 09:00:00"), SYSTEMTIME{}))
        << "without a clock nothing moves";
}

TEST(ServerClock, TheClockKeepsRightOfTheWidgetsAndClearOfTheGrip) {
    struct Case {
        bool maximized;
        int minX;
        QPoint expected;
    };
    // Client 1000 x 700, widget rows 50 high, text 120 wide.
    const Case cases[] = {
        {true, 0, {1000 - 4 - 120, 700 - 50 + 1}},
        {false, 0, {1000 - 20 - 120, 651}},
        {false, 990, {990 - 120, 651}}, // a narrow window: the widgets push the clock right
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockTextPosition(QRect(0, 0, 1000, 700), c.maximized, c.minX, 50, 120), c.expected);
}

TEST(ServerClock, APlateShowsOncePerCameraAndTimeAndPopupsCanBeSwitchedOff) {
    // One lookup may run at a time. A plate counts once per camera and time, and `EndLookUp(true)`
    // blocks lookups from then on.
    CLicensePlateWatch watch;
    ASSERT_TRUE(watch.MayLookUp());
    watch.BeginLookUp();
    EXPECT_FALSE(watch.MayLookUp()) << "no second lookup while a popup is open";
    EXPECT_TRUE(watch.TakePlate(2, "2024-03-05 08:00:00"));
    watch.EndLookUp(false);
    EXPECT_FALSE(watch.TakePlate(2, "2024-03-05 08:00:00")) << "the same plate again";
    EXPECT_TRUE(watch.TakePlate(2, "2024-03-05 08:00:05")) << "a new time from the same camera";
    EXPECT_TRUE(watch.TakePlate(3, "2024-03-05 08:00:05")) << "another camera";
    watch.BeginLookUp();
    watch.EndLookUp(true);
    EXPECT_FALSE(watch.MayLookUp()) << "switched off for the rest of the run";
}

TEST(WindowPlacement, NonsenseFallsBackToTheCentredMaximisedDefault) {
    const QRect primary(0, 0, 1920, 1040);
    const std::vector<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // The fallback is 640 x 480 centred in the primary work area: (1920 - 640) / 2 = 640 across
    // and (1040 - 480) / 2 = 280 down, and it is maximised.
    const WindowPlacement fallback{QRect(640, 280, 640, 480), true};
    // Negative coordinates are handed over as the unsigned words they are kept in.
    const auto u = [](int value) { return static_cast<std::uint32_t>(value); };
    struct Case {
        const char* what;
        StoredPlacementValues stored;
        WindowPlacement expected;
    };
    // Limits shown here: a width of at least 128 and a height of at least 64. The second screen
    // covers x from 1920 to 3200, so x = 3190 leaves only 10 pixels visible and falls back, while
    // x = 5000 is on no screen at all. A stored maximised flag on its own keeps the fallback
    // rectangle but takes the flag.
    const Case cases[] = {
        {"nothing stored", {}, fallback},
        {"all stored", {u(100), u(50), 800u, 600u, 0u}, {QRect(100, 50, 800, 600), false}},
        {"maximised flag alone", {{}, {}, {}, {}, 0u}, {fallback.geometry, false}},
        {"on the second screen", {u(2000), u(10), 800u, 600u, 0u}, {QRect(2000, 10, 800, 600), false}},
        {"a corner slightly off screen", {u(-20), u(-5), 800u, 600u, 1u}, {QRect(-20, -5, 800, 600), true}},
        {"closed while minimised", {u(-32000), u(-32000), 800u, 600u, 0u}, fallback},
        {"too narrow", {u(100), u(50), 127u, 600u, 0u}, fallback},
        {"too low", {u(100), u(50), 800u, 63u, 0u}, fallback},
        {"smallest allowed", {u(100), u(50), 128u, 64u, 0u}, {QRect(100, 50, 128, 64), false}},
        {"a size too big for a signed number", {u(100), u(50), 0x80000000u, 600u, 0u}, fallback},
        {"on a monitor that is gone", {u(5000), u(100), 800u, 600u, 0u}, fallback},
        {"only a sliver on screen", {u(3190), u(100), 800u, 600u, 0u}, fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWindowPlacement(c.stored, primary, screens), c.expected) << c.what;
}

TEST(DoorLists, TheOperatorsDoorsAndTheDownloadableNodes) {
    const std::uint32_t node1 = PackDoorId(1, 0, 0, 0);
    const std::uint32_t node1Channel1 = PackDoorId(1, 1, 0, 0);
    const std::uint32_t node2 = PackDoorId(2, 0, 0, 0);
    const std::uint32_t autoNode = PackDoorId(3, 0, 1, 0);
    const std::uint32_t virtualNode = PackDoorId(4, 0, 255, 0);
    const std::vector<DoorListSource> doors = {{node1, "Főbejárat", false},
                                               {node1Channel1, "Főbejárat ki", false},
                                               {node2, "Raktár", false},
                                               {autoNode, "Önálló", true},
                                               {virtualNode, "Kassza", false}};
    // With no rules, the filter gets the system-messages row with door id 0 followed by all five
    // doors, which makes six rows. Only plain nodes become download targets.
    const DoorListRows all = BuildDoorListRows(doors, "Rendszerüzenetek", std::nullopt);
    ASSERT_EQ(all.doorFilter.size(), 6u);
    EXPECT_EQ(all.doorFilter[0], (DoorListRow{"[0000/000/00] Rendszerüzenetek", 0}));
    EXPECT_EQ(all.doorFilter[2], (DoorListRow{"[0000/001/01] Főbejárat ki", node1Channel1}));
    EXPECT_EQ(all.downloadNodes,
              (std::vector<DoorListRow>{{"[0000/001] Főbejárat", node1}, {"[0000/002] Raktár", node2}}))
        << "channels, self-loading nodes and the virtual bus are not downloaded to";

    // A door group with rules for two doors: only those, and the system row.
    const std::vector<CDoorAccessRule> rules = {{9, node2, 1, 1}, {9, virtualNode, 1, 1}};
    const DoorListRows group = BuildDoorListRows(doors, "Rendszerüzenetek", rules);
    ASSERT_EQ(group.doorFilter.size(), 3u);
    EXPECT_EQ(group.doorFilter[1].doorId, node2);
    EXPECT_EQ(group.doorFilter[2].doorId, virtualNode);
    EXPECT_EQ(group.downloadNodes, (std::vector<DoorListRow>{{"[0000/002] Raktár", node2}}));

    // Only the count and the two ends are checked: 4999 ids from 1 to 4999.
    const std::vector<std::uint32_t> ids = AllDownloadUserIds();
    ASSERT_EQ(ids.size(), 4999u);
    EXPECT_EQ(ids.front(), 1u);
    EXPECT_EQ(ids.back(), 4999u);
}

TEST(MainWindowStatements, TextsAreEscapedAndThePeriodNeedsEveryField) {
    // A single quote and a backslash are each escaped with a backslash inside the quoted values.
    EXPECT_EQ(LogoutEventStatement("O'Brien \\ Kft"),
              "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '27', 'O\\'Brien \\\\ Kft')");
    EXPECT_EQ(ManualDoorEventStatement(ManualDoorAction::Print, 130561, "Kiss Éva", "it's"),
              "INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '130561', '59', "
              "'Nyomtatott: Kiss Éva; Megjegyzés: it\\'s')");
    EXPECT_EQ(ManualDoorRequestStatement(ManualDoorAction::Open, 130561),
              "UPDATE `doors` SET `openRequest`='1' WHERE `id`='130561'");

    // Fields 3 to 8 hold the start and end year, month and day. The start gets 00:00:00 and the
    // end 23:59:59, and 29 February 2024 is accepted because 2024 is a leap year.
    const auto period = PeriodFromRow(Row({"x", "y", "z", "2024", "2", "1", "2024", "2", "29"}));
    ASSERT_TRUE(period);
    EXPECT_EQ(FormatDateTime(period->from), "2024-02-01 00:00:00");
    EXPECT_EQ(FormatDateTime(period->to), "2024-02-29 23:59:59");
    EXPECT_FALSE(PeriodFromRow(Row({"x", "", "", "NULL", "NULL", "NULL", "2024", "3", "25"})))
        << "too few month ends give NULLs: the pickers stay";
    // Empty fields give no period, just as "NULL" fields and a day that does not exist in its
    // month do.
    EXPECT_FALSE(PeriodFromRow(Row({"x", "", "", "", "", "", "", "", ""})));
    EXPECT_FALSE(PeriodFromRow(Row({"x", "", "", "2024", "2", "30", "2024", "3", "25"}))) << "no such day";
}

} // namespace
