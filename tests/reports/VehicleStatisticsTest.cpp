// The vehicle traffic statistics: the columns aligned to the days of all traffic with their running
// totals, the page with its shares, the count statements with a list filter over the events view's
// tables, and the run's checks.
#include "reports/VehicleStatistics.h"

#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/ReportContext.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

namespace {

// 2024-03-29 is a Friday; 03-31 a Sunday (next day Monday, 1 April).
TrafficCountRow Count(const char* date, std::int32_t count, std::int32_t nextWeekday,
                      std::int32_t nextMonthDay, std::int32_t weekday) {
    return {date, count, nextWeekday, nextMonthDay, weekday};
}

const std::vector<TrafficCountRow> kAllTraffic = {
    Count("2024-03-29", 5, 7, 30, 6), Count("2024-03-30", 3, 1, 31, 7), Count("2024-03-31", 2, 2, 1, 1),
    Count("2024-04-01", 4, 3, 2, 2),  Count("2024-04-09", 6, 4, 10, 3),
};

// The test pins the day list from all traffic first, then checks each entrance's cells against
// that same list.
TEST(VehicleTrafficTableTest, ColumnsAlignToTheDaysOfAllTraffic) {
    // A day's end of week and end of month come from the next day's weekday and month day that
    // each row carries.
    const std::vector<TrafficDay> days = TrafficDaysOf(kAllTraffic);
    // There is one day per all-traffic row, and none is added for the empty days from 2 to 8
    // April.
    ASSERT_EQ(days.size(), 5u);
    // 03-31 is followed by a Monday (2) and by the 1st, so it closes both the week and the month;
    // 03-30 is followed by a Sunday (1) and closes neither.
    EXPECT_TRUE(days[2].endOfWeek);
    EXPECT_TRUE(days[2].endOfMonth);
    EXPECT_FALSE(days[1].endOfWeek);

    // Each expected cell reads {day count, running week total, running month total}. In the first
    // case 03-31 reaches {2, 10, 10} as 5+3+2. 04-01 starts again at 4. 04-09's week total starts
    // again at 6 even though no row closed its week, while its month total carries 4+6 = 10.
    const struct {
        const char* what;
        std::vector<TrafficCountRow> own;
        std::vector<TrafficCell> cells;
    } cases[] = {
        {"all traffic itself: totals start again after Sunday and the month's last day, and in a week whose "
         "end had no traffic",
         kAllTraffic,
         {{5, 5, 5}, {3, 8, 8}, {2, 10, 10}, {4, 4, 4}, {6, 6, 10}}},
        {"an entrance without traffic on some days counts 0 there and carries its totals",
         {Count("2024-03-30", 1, 1, 31, 7), Count("2024-04-09", 2, 4, 10, 3)},
         {{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}, {2, 2, 2}}},
        {"a day all traffic lacks has no row, and shifts nothing",
         {Count("2024-03-28", 9, 6, 29, 5), Count("2024-03-29", 1, 7, 30, 6), Count("2024-04-02", 9, 4, 3, 3),
          Count("2024-04-09", 1, 4, 10, 3)},
         {{1, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, 0}, {1, 1, 1}}},
        {"a failed statement: zeros on every day",
         {},
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    // Each entrance's counts are matched to the all-traffic days by date. In the third case 03-28
    // and 04-02 are not days of all traffic, so their 9s are dropped whole: 04-09's month total is
    // 1, not 10.
    for (const auto& c : cases)
        EXPECT_EQ(TrafficCellsOf(days, CountsByDate(c.own)), c.cells) << c.what;
    // With no days there are no cells, whatever counts are given.
    EXPECT_TRUE(TrafficCellsOf({}, CountsByDate(kAllTraffic)).empty());

    // April's last day had no traffic, so no row ended the month: May's first row starts its total
    // again, while the week from Monday 29 April runs on.
    const std::vector<TrafficCountRow> acrossMonths = {Count("2024-04-29", 3, 3, 30, 2),
                                                       Count("2024-05-02", 4, 6, 3, 5)};
    // 04-29 brings 3 and 05-02 brings 4. The week total 3+4 = 7 runs across the month boundary,
    // while the month total restarts at 4.
    EXPECT_EQ(TrafficCellsOf(TrafficDaysOf(acrossMonths), CountsByDate(acrossMonths)),
              (std::vector<TrafficCell>{{3, 3, 3}, {4, 7, 4}}));
}

TEST(VehicleStatisticsTest, PageRowsAndShares) {
    // The second day closes both the week and the month, so its week and month totals print in
    // bold. Day counts are bold on every row.
    const std::vector<TrafficDay> days = {{"2024-03-30", 7, false, false}, {"2024-03-31", 1, true, true}};
    // The all-traffic column comes first, then one column per entrance with its door bounds and
    // name. Names are HTML-escaped, so "<A>" prints as "&lt;A&gt;".
    const std::vector<TrafficColumn> columns = {
        {AllTrafficRange(), {{30, 30, 30}, {10, 40, 40}}},
        {{7, 7, "Bejárat <A>"}, {{30, 30, 30}, {0, 30, 30}}},
        {{8, 8, "B"}, {{0, 0, 0}, {10, 10, 10}}},
    };
    // The page prints the period by date only, 2024.03.30. - 2024.03.31., and prints the fourth
    // argument as the query time 2024.04.01. 09:30:00.
    const ReportPeriod period{{2024, 3, 0, 30, 0, 0, 0, 0}, {2024, 3, 0, 31, 23, 0, 0, 0}};
    const std::string html = VehicleStatisticsPage(days, columns, period, {2024, 4, 1, 1, 9, 30, 0, 0});
    // The totals are 30+10 = 40 for all traffic, 30 for A and 10 for B. Shares are taken of the
    // all-traffic total, so 30/40 = 75.00% and 10/40 = 25.00%. The footer joins them as 40 = 30 +
    // 10.
    EXPECT_EQ(
        html,
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
        "<title>Gépjármű forgalom statisztika</title>\n</head>\n<body>\nLekérdezés időpontja: 2024.04.01. "
        "09:30:00<br><br>\nLekérdezett időszak: 2024.03.30. - 2024.03.31.<br><br>\n<table cellspacing=0>\n"
        "\t<tr><td></td><td width=32></td><td colspan=5 align=center valign=top><b>Összes forgalom</b></td>"
        "<td width=32></td><td colspan=5 align=center valign=top><b>Bejárat &lt;A&gt;</b></td><td "
        "width=32></td><td colspan=5 align=center valign=top><b>B</b></td></tr>\n"
        "\t<tr><td><b>Dátum</b></td>"
        "<td></td><td align=right><b>Napi</b></td><td width=8></td><td align=right><b>Heti</b></td><td "
        "width=8></td><td align=right><b>Havi</b></td>"
        "<td></td><td align=right><b>Napi</b></td><td width=8></td><td align=right><b>Heti</b></td><td "
        "width=8></td><td align=right><b>Havi</b></td>"
        "<td></td><td align=right><b>Napi</b></td><td width=8></td><td align=right><b>Heti</b></td><td "
        "width=8></td><td align=right><b>Havi</b></td></tr>\n"
        "<tr bgcolor=#d0d0e0><td>2024-03-30</td>"
        "<td></td><td align=right><b>30</b></td><td></td><td align=right>30</td><td></td><td "
        "align=right>30</td>"
        "<td></td><td align=right><b>30</b></td><td></td><td align=right>30</td><td></td><td "
        "align=right>30</td>"
        "<td></td><td align=right><b>0</b></td><td></td><td align=right>0</td><td></td><td align=right>0</td>"
        "</tr>\n"
        "<tr bgcolor=#d0d0e0><td>2024-03-31</td>"
        "<td></td><td align=right><b>10</b></td><td></td><td align=right><b>40</b></td><td></td><td "
        "align=right><b>40</b></td>"
        "<td></td><td align=right><b>0</b></td><td></td><td align=right><b>30</b></td><td></td><td "
        "align=right><b>30</b></td>"
        "<td></td><td align=right><b>10</b></td><td></td><td align=right><b>10</b></td><td></td><td "
        "align=right><b>10</b></td></tr>\n"
        "\t<tr><td></td>"
        "<td align=center valign=center></td><td colspan=5 align=center "
        "valign=top><b><big>40</big></b><br>100.00%</td>"
        "<td align=center valign=center>=</td><td colspan=5 align=center "
        "valign=top><b><big>30</big></b><br>75.00%</td>"
        "<td align=center valign=center>+</td><td colspan=5 align=center "
        "valign=top><b><big>10</big></b><br>25.00%</td></tr>\n"
        "</table>\n</body>\n</html>\n");

    // No traffic at all: the shares are 0.
    const std::string empty =
        VehicleStatisticsPage({}, {{AllTrafficRange(), {}}, {{7, 7, "A"}, {}}}, period, {});
    // With a total of 0 the share prints as 0.00%, and the entrance column still follows after the
    // "=" sign.
    EXPECT_NE(empty.find("<b><big>0</big></b><br>0.00%</td><td align=center valign=center>=</td>"),
              std::string::npos)
        << empty;
}

TEST(VehicleStatisticsTest, CountStatements) {
    // The period runs from 08:00 to 08:00, yet the statement widens it to whole days: from
    // 00:00:00 on the first day to 23:59:59 on the last.
    const ReportPeriod period{{2024, 3, 0, 1, 8, 0, 0, 0}, {2024, 3, 0, 31, 8, 0, 0, 0}};
    // With an empty filter the count reads the plain events table with no aliases or joins, and
    // the all-traffic range supplies its fixed door bounds.
    EXPECT_EQ(
        TrafficCountStatement(AllTrafficRange(), period, "", "lang_hun"),
        "SELECT DATE(time) as d, COUNT(*), DAYOFWEEK(time + INTERVAL 1 DAY), DAYOFMONTH(time + INTERVAL 1 "
        "DAY), DAYOFWEEK(time) FROM `eventlist` WHERE time>='2024-03-01 00:00:00' AND time<='2024-03-31 "
        "23:59:59' AND event=24 AND doorId>=130561 AND doorId<=130592 GROUP BY d ORDER BY d ASC");
    // A filter brings in the events view's joined tables and prefixes each column with e. The
    // filter is appended exactly as given, right after the door bounds and before GROUP BY.
    const std::string filtered =
        TrafficCountStatement({7, 7, "A"}, period, " AND (e.note LIKE '%x%') \n", "lang_hun");
    // Every alias the events view's rules may name, the note rule's target person among them.
    for (const char* alias : {" e ", " d ON", " u ON", " dg ON", " dm ON", " wg ON", " el USING", " fl USING",
                              " g ON", " f ON", " tp ON", " gdg ON", " i ON"})
        EXPECT_NE(filtered.find(alias), std::string::npos) << alias << "\n" << filtered;
    // The labels table's name is built from the language table that is passed in.
    EXPECT_NE(filtered.find("`eventlabels_lang_hun` el"), std::string::npos);
    EXPECT_NE(
        filtered.find("WHERE e.time>='2024-03-01 00:00:00' AND e.time<='2024-03-31 23:59:59' AND e.event=24 "
                      "AND e.doorId>=7 AND e.doorId<=7  AND (e.note LIKE '%x%') \nGROUP BY d ORDER BY d ASC"),
        std::string::npos)
        << filtered;
    // The language table's name enters only as an identifier of letters, digits and '_'.
    const std::string hostile =
        TrafficCountStatement({7, 7, "A"}, period, " AND (1) \n", "x` e; DROP TABLE y; --");
    // A name that breaks this rule is replaced by lang_eng, and none of its text reaches the
    // statement.
    EXPECT_NE(hostile.find("`eventlabels_lang_eng` el"), std::string::npos) << hostile;
    EXPECT_EQ(hostile.find("DROP"), std::string::npos);
}

TEST(VehicleStatisticsTest, RunChecksTheViewAndTheEntrances) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    ReportTestContext test(mainSlot, unused);
    const SlotWatchingMessageBox box({&mainSlot});
    // The first run stops at the events-view check. The second run, with the view on, stops at the
    // entrance lookup, because the fake session answers it with no rows.
    WriteVehicleStatisticsWith(test.Context(), nullptr);
    test.Context().eventsViewActive = true;
    WriteVehicleStatisticsWith(test.Context(), nullptr);
    ASSERT_EQ(box.Boxes().size(), 2u);
    EXPECT_EQ(box.Boxes()[0].request.text, "A funkció kizárólag eseménynapló nézetben használható.");
    EXPECT_EQ(box.Boxes()[1].request.text, "A rendszer nem tartalmaz parkoló bejáratokat.");
    EXPECT_FALSE(box.Boxes()[1].slotHeld) << "the slot that found no entrances is closed first";
    EXPECT_TRUE(test.OpenedPaths().empty());

    // Each answer is picked by a piece of its statement: the door list, the all-traffic count by
    // its door bounds, and entrance 7's count by doorId>=7. The count rows follow the statement's
    // column order.
    mainSlot.AnswerRows("FROM doors WHERE type=17", {{"7", "Bejárat"}});
    mainSlot.AnswerRows("doorId>=130561", {{"2024-03-01", "4", "7", "2", "6"}});
    mainSlot.AnswerRows("doorId>=7", {{"2024-03-01", "3", "7", "2", "6"}});
    WriteVehicleStatisticsWith(test.Context(), nullptr);
    // The page is written to one fixed file in the temporary folder, and that file is opened.
    ASSERT_EQ(test.OpenedPaths(), std::vector<std::string>{test.TemporaryFile("KorvantaParkingStat.htm")});
    const std::string page = ReadReportText(test.OpenedPaths()[0]);
    // 4 vehicles in all and 3 at entrance 7 give 3/4 = 75.00%.
    EXPECT_NE(
        page.find("<b><big>4</big></b><br>100.00%</td><td align=center valign=center>=</td><td colspan=5 "
                  "align=center valign=top><b><big>3</big></b><br>75.00%</td></tr>"),
        std::string::npos)
        << page;
    // Once every statement has run, the slot is closed again.
    EXPECT_FALSE(mainSlot.IsOpen());
}

TEST(VehicleStatisticsTest, WithoutCtrlOnlyTheWebReportOpens) {
    FakeSqlSession mainSlot;
    FakeSqlSession unused;
    mainSlot.AnswerRows("SRVHashLoginId", {{"abc"}});
    ReportTestContext test(mainSlot, unused);
    plat::ScriptedKeyState keys;
    const plat::ScriptedMessageBox box;
    // The events view is off in this context. Even so, without Ctrl the command only opens the web
    // report of type 4 and shows no box.
    RunVehicleStatisticsCommand(test.Context(), nullptr);
    ASSERT_EQ(test.OpenedAddresses().size(), 1u);
    EXPECT_NE(test.OpenedAddresses()[0].find("&reportType=4"), std::string::npos);
    EXPECT_TRUE(box.Shown().empty());
    keys.SetModifiers(Qt::ControlModifier);
    RunVehicleStatisticsCommand(test.Context(), nullptr);
    EXPECT_EQ(box.Shown().size(), 1u) << "with Ctrl the local page needs the events view";
}

} // namespace
