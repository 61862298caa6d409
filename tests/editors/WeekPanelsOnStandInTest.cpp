// The week editors against the stand-in: a time zone's week edited, moved away from with Yes and read
// back from the database, tariffs kept by id; a work group's year generated from its Monday row on
// both roads of the server link (the legacy road's statement limit included); and a generated year
// whose statement the database refuses in the middle leaves the stored weeks as they were; the paid
// holidays of a shown week edited through their dialog.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/frame/EditorSavers.h"
#include "editors/weeks/CEditHoliday.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "editors/weeks/TimezoneWeek.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WorkGroupWeek.h"
#include "editors/weeks/WorkRestYear.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/editors/TypedCell.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/CCellEditBox.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CServerSqlSession.h"

#include <gtest/gtest.h>
#include <memory>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

enum class Road { Legacy, Extended };

void PrintTo(Road road, std::ostream* out) {
    *out << (road == Road::Extended ? "extended road" : "legacy road");
}

using Rows = std::vector<std::vector<std::string>>;

// The stand-in on the road of the test, the link of the panels connected to it, and an operator name
// of the test's own for the audit rows.
class WeekPanelsOnStandIn : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        DevServerProcess::Options options;
        options.extendedProtocol = GetParam() == Road::Extended;
        m_server = std::make_unique<DevServerProcess>(m_info, options);
        m_server->Start();
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info, m_server->Port());
        ASSERT_TRUE(g_serverConnection.Connect());
        ASSERT_EQ(g_serverConnection.IsExtendedProtocol(), GetParam() == Road::Extended);
        g_operatorName = DevServerDatabase::UniqueName("wko");
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        g_serverConnection.Disconnect();
        g_operatorName.clear();
    }

    // A row of `table` with a unique name; its id.
    std::string CreateRecord(const std::string& table, const std::string& prefix) {
        const std::string name = DevServerDatabase::UniqueName(prefix);
        m_database.Execute("INSERT INTO `" + table + "` (`name`) VALUES ('" + name + "')");
        const std::string id =
            m_database.QueryValue("SELECT `id` FROM `" + table + "` WHERE `name`='" + name + "'");
        m_cleanup.Add("DELETE FROM `" + table + "` WHERE `id`=" + id);
        return id;
    }
    // The operator moves the year picker and the week slider; the panel loads once the moves are in.
    static void ShowWeek(CWeekPanel& panel, int year, int week) {
        panel.YearPicker()->setDate(QDate(year, 1, 1));
        panel.WeekSlider()->setValue(week);
        QCoreApplication::processEvents();
    }
    // Opens the record in the panel, shown at the week of the year, its rows loaded.
    template <typename Panel>
    static void OpenAtWeek(Panel& panel, const std::string& id, const char* name, int year, int week) {
        ASSERT_TRUE(panel.OpenRecord(id, name));
        panel.show();
        ShowWeek(panel, year, week);
        ASSERT_TRUE(panel.IsLoadComplete());
    }
    int AuditRows(const std::string& like) {
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" +
                                               g_operatorName + "' AND `query` LIKE '" + like + "'"));
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    std::unique_ptr<DevServerProcess> m_server;
    plat::ScriptedMessageBox boxes;
    MainWindowWithList window;
};

TEST_P(WeekPanelsOnStandIn, ATimeZonesWeekEditedAndLeftWithYesIsStoredWithItsTariffsById) {
    const std::string zone = CreateRecord("timezones", "tz");
    m_cleanup.Add("DELETE FROM `timezonerules` WHERE `groupId`=" + zone);
    const std::string tariff = CreateRecord("tickettariffs", "tarifa");
    // A rule in force since New Year: period 1 with the tariff, period 2 with an id no tariff has.
    m_database.Execute("INSERT INTO `timezonerules` (`groupId`, `validFrom`, `startMins1`, `endMins1`, "
                       "`ticketTariffId1`, `startMins2`, `endMins2`, `ticketTariffId2`) VALUES (" +
                       zone + ", '2031-01-01', 480, 960, " + tariff + ", 1200, 1260, 4000000000)");

    CTimezoneEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, zone, "Portás", 2031, 10));
    CMyListCtrl& list = *panel.List();
    ASSERT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(list.GetItemText(0, 0), "2031-03-03");
    EXPECT_EQ(list.GetItemText(6, 0), "2031-03-09");
    EXPECT_EQ(list.GetItemText(2, 1), "8:00");
    EXPECT_EQ(list.GetItemText(2, 2), "16:00");
    EXPECT_EQ(list.GetItemText(2, 3).substr(0, 12),
              "[" + std::string(10 - tariff.size(), '0') + tariff + "]");
    EXPECT_EQ(list.GetItemText(2, 6), "[4000000000] ?");
    EXPECT_EQ(panel.ItemAs<QLabel>(CWeekPanel::kIdWeekLabel)->text().toStdString(), "10");

    // An in-place edit of Wednesday's first end: "17:5" is 17:05.
    list.SetItemText(2, 2, "17:5");
    list.SetRowChanged(2);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    panel.WeekSlider()->setValue(11);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "1 elem megváltozott,\n0 törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?");
    EXPECT_EQ(boxes.Shown()[1].text, "A változások mentésre kerültek!");
    EXPECT_EQ(panel.WeekSlider()->value(), 10) << "the move is undone";
    EXPECT_EQ(list.GetChangedRowCount(), 0);

    const Rows stored = m_database.Query("SELECT `validFrom`, `startMins1`, `endMins1`, `ticketTariffId1`, "
                                         "`ticketTariffId2`, `startMins3` FROM "
                                         "`timezonerules` WHERE `groupId`=" +
                                         zone + " AND `validFrom` >= '2031-03-03' ORDER BY `validFrom`");
    ASSERT_EQ(stored.size(), 7u) << "every day of the week";
    EXPECT_EQ(stored[0], (std::vector<std::string>{"2031-03-03", "480", "960", tariff, "4000000000", "0"}));
    EXPECT_EQ(stored[2], (std::vector<std::string>{"2031-03-05", "480", "1025", tariff, "4000000000", "0"}));
    EXPECT_EQ(AuditRows("DELETE FROM `timezonerules`%"), 1);
    EXPECT_EQ(AuditRows("INSERT INTO `timezonerules`%"), 7);

    // Nothing pending now: the next move loads.
    panel.WeekSlider()->setValue(11);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.GetItemText(0, 0), "2031-03-10");
    EXPECT_EQ(list.GetItemText(0, 2), "16:00") << "the Sunday's rule goes on";
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

// A typed time that would be stored as another time is refused at typing: nothing is pending after it,
// and a row saved for another edit stores the cell's old value.
TEST_P(WeekPanelsOnStandIn, ATypedTimeCellReadAsAnotherTimeIsRefusedAndTheStoredWeekKeepsItsValue) {
    const std::string zone = CreateRecord("timezones", "tzt");
    m_cleanup.Add("DELETE FROM `timezonerules` WHERE `groupId`=" + zone);
    m_database.Execute(
        "INSERT INTO `timezonerules` (`groupId`, `validFrom`, `startMins1`, `endMins1`) VALUES (" + zone +
        ", '2031-01-01', 480, 960)");
    const std::string storedQuery =
        "SELECT `validFrom`, `startMins1`, `endMins1` FROM `timezonerules` WHERE `groupId`=" + zone +
        " ORDER BY `validFrom`";
    CTimezoneEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, zone, "Portás", 2031, 10));
    CMyListCtrl& list = *panel.List();
    const int start = TimezoneWeek::StartColumn(1);
    const auto typeRefused = [&](const char* text) {
        SCOPED_TRACE(text);
        const std::size_t shown = boxes.Shown().size();
        TypeIntoCell(list, 2, start, text);
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(boxes.Shown().back().text, TimeCellRefusedText(text));
        EXPECT_EQ(list.GetItemText(2, start), "8:00");
    };

    for (const char* notAsTyped : {"abc", "1730", "730", "25:00", "7:60"})
        typeRefused(notAsTyped);
    EXPECT_EQ(list.GetChangedRowCount(), 0);
    // Nothing pending: the move asks nothing and stores nothing.
    const std::size_t shown = boxes.Shown().size();
    ShowWeek(panel, 2031, 11);
    EXPECT_EQ(boxes.Shown().size(), shown);
    EXPECT_EQ(m_database.Query(storedQuery), (Rows{{"2031-01-01", "480", "960"}}));

    // The end of the day is a time of day; a refused start in the same row leaves the start stored.
    ShowWeek(panel, 2031, 10);
    TypeIntoCell(list, 2, TimezoneWeek::EndColumn(1), "24:00");
    EXPECT_EQ(list.GetItemText(2, TimezoneWeek::EndColumn(1)), "24:00");
    typeRefused("1730");
    EXPECT_EQ(list.GetChangedRowCount(), 1);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    ASSERT_TRUE(panel.SaveWeek(false));
    const Rows stored = m_database.Query(storedQuery);
    ASSERT_EQ(stored.size(), 8u);
    EXPECT_EQ(stored[3], (std::vector<std::string>{"2031-03-05", "480", "1440"}));
}

// The work group's lengths keep their range past a day; its clock times end at 24:00.
TEST_P(WeekPanelsOnStandIn, AWorkGroupsDurationsTakeMoreThanADayAndItsClockTimesDoNot) {
    const std::string group = CreateRecord("workgroups", "wgt");
    m_cleanup.Add("DELETE FROM `workgrouprules` WHERE `groupId`=" + group);
    m_database.Execute(
        "INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `marginStartMins`, `overtimeMins`) VALUES (" +
        group + ", '2031-01-01', 420, 60)");
    CWorkGroupEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, group, "Műszak", 2031, 10));
    CMyListCtrl& list = *panel.List();

    TypeIntoCell(list, 0, WorkGroupWeek::kOvertimeColumn, "30:00");
    TypeIntoCell(list, 0, WorkGroupWeek::kLunchLengthColumn, "45");
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
    struct Refused {
        int column;
        const char* text;
    };
    const Refused refused[] = {{1, "25:00"}, {WorkGroupWeek::kLunchLengthColumn, "130"}};
    for (const Refused& typed : refused) {
        SCOPED_TRACE(typed.text);
        const std::size_t shown = boxes.Shown().size();
        TypeIntoCell(list, 0, typed.column, typed.text);
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(boxes.Shown().back().text, TimeCellRefusedText(typed.text));
    }
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    ASSERT_TRUE(panel.SaveWeek(false));
    EXPECT_EQ(m_database.Query("SELECT `marginStartMins`, `lunchMins`, `overtimeMins` FROM `workgrouprules` "
                               "WHERE `groupId`=" +
                               group + " AND `validFrom`='2031-03-03'"),
              (Rows{{"420", "45", "1800"}}));
}

TEST_P(WeekPanelsOnStandIn, AYearGeneratedFromTheMondayRowIsStoredWholeAndReadBack) {
    const std::string group = CreateRecord("workgroups", "wg");
    m_cleanup.Add("DELETE FROM `workgrouprules` WHERE `groupId`=" + group);
    m_database.Execute("INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `marginStartMins`) VALUES (" +
                       group + ", '2031-06-02', 999)");

    CWorkGroupEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, group, "Műszak", 2031, 10));
    CMyListCtrl& list = *panel.List();
    list.SetItemText(0, 1, "6:00");
    list.SetItemText(0, 8, "14:30");
    list.SetItemText(0, 14, "[1] Feltételes");
    list.SetItemText(0, 16, "ÉJ");
    list.SetRowChanged(0);
    panel.ItemAs<QLineEdit>(CWorkGroupEditDlg::kIdWorkDays)->setText(QStringLiteral("2"));
    panel.ItemAs<QLineEdit>(CWorkGroupEditDlg::kIdRestDays)->setText(QStringLiteral("1"));
    panel.ItemAs<QAbstractButton>(CWorkGroupEditDlg::kIdWorkRestPattern)->click();
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);

    const Rows stored =
        m_database.Query("SELECT `validFrom`, `marginStartMins`, `dutyEndMins`, `conditionalLunch`, "
                         "`nexonCode` FROM `workgrouprules` WHERE `groupId`=" +
                         group + " ORDER BY `validFrom`");
    ASSERT_EQ(stored.size(), 378u) << "the Monday of week 0 to the Sunday of week 53";
    EXPECT_EQ(stored.front(), (std::vector<std::string>{"2030-12-23", "0", "0", "0", ""}));
    EXPECT_EQ(stored.back()[0], "2032-01-04");
    const auto on = [&stored](const std::string& day) {
        for (const auto& row : stored) {
            if (row[0] == day)
                return row;
        }
        return std::vector<std::string>{};
    };
    EXPECT_EQ(on("2031-03-03"), (std::vector<std::string>{"2031-03-03", "360", "870", "1", "ÉJ"}));
    EXPECT_EQ(on("2031-03-04")[1], "360");
    EXPECT_EQ(on("2031-03-05")[1], "0") << "a rest day";
    EXPECT_EQ(on("2031-06-02")[1], "360") << "the old rule (999) inside the year is replaced by a work day";
    EXPECT_EQ(AuditRows("DELETE FROM `workgrouprules`%"), 1);
    EXPECT_GE(AuditRows("INSERT INTO `workgrouprules`%"), 12) << "every batch audited";
    // The week shows again as stored; its edit is gone.
    EXPECT_EQ(list.GetChangedRowCount(), 0);
    EXPECT_EQ(list.GetItemText(2, 1), "0:00");
    EXPECT_EQ(list.GetItemText(0, 1), "6:00");
}

// Sends every statement to the server, except that the `nth` INSERT goes with a tuple too many for
// its columns, which the database refuses.
class RefusingNthInsert final : public ISqlSession {
public:
    RefusingNthInsert(CServerConnection& connection, int nth) : m_session(connection, 0), m_nth(nth) {}
    OpenResult Open() override { return m_session.Open(); }
    void Close() override { m_session.Close(); }
    bool Execute(std::string_view statement) override {
        if (statement.starts_with("INSERT INTO `workgrouprules`") && ++m_inserts == m_nth)
            return m_session.Execute(std::string(statement) + ", ('0')");
        return m_session.Execute(statement);
    }
    ReadResult Read(std::string_view statement, const RowHandler& onRow) override {
        return m_session.Read(statement, onRow);
    }

private:
    CServerSqlSession m_session;
    int m_nth;
    int m_inserts = 0;
};

TEST_P(WeekPanelsOnStandIn, AGeneratedYearRefusedInTheMiddleLeavesTheStoredWeeksAsTheyWere) {
    const std::string group = CreateRecord("workgroups", "wg");
    m_cleanup.Add("DELETE FROM `workgrouprules` WHERE `groupId`=" + group);
    m_database.Execute("INSERT INTO `workgrouprules` (`groupId`, `validFrom`, `marginStartMins`) VALUES (" +
                       group + ", '2031-03-03', 420), (" + group + ", '2031-06-02', 999)");
    const std::string query =
        "SELECT `validFrom`, `marginStartMins` FROM `workgrouprules` WHERE `groupId`=" + group +
        " ORDER BY `validFrom`";
    const Rows before = m_database.Query(query);

    const auto days = WorkRestYear::Days(2031, 10, 5, 2);
    ASSERT_TRUE(days);
    WorkGroupWeek::DayValues monday;
    monday.numbers[0] = 360;
    RefusingNthInsert session(g_serverConnection, 5);
    ScriptedPrompter prompter;
    EditorSaveContext context{session, prompter};
    const EditorSaveResult result =
        ReplaceSet(context, WorkRestYear::Replacement(static_cast<std::uint32_t>(std::stoul(group)), 2031,
                                                      *days, monday));
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(prompter.Questions(),
              (std::vector<std::string>{"ok: Hiba történt a munkarendek mentése közben (QUERY)!"}));
    EXPECT_EQ(m_database.Query(query), before);
    EXPECT_EQ(AuditRows("%workgrouprules%"), 0) << "the audit rows went with the transaction";
}

// The paid holidays of the shown week edited by double clicks on their dates: a make-up day only tells
// whose it is, a holiday opens with its name and stored make-up day, OK rewrites it with the date in
// its format, a new one is inserted, Cancel writes nothing, and the delete question removes it.
TEST_P(WeekPanelsOnStandIn, AHolidayOfTheShownWeekIsEditedAddedAndDeletedThroughItsDialog) {
    // Holidays belong to no group: each road keeps to a year of its own.
    const int year = GetParam() == Road::Extended ? 2092 : 2091;
    const std::string y = std::to_string(year);
    m_cleanup.Add("DELETE FROM `payedholidays` WHERE `date` BETWEEN '" + y + "-01-01' AND '" + y + "-12-31'");
    CWorkGroupEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, CreateRecord("workgroups", "wh"), "Ünnepek", year, 10));
    CMyListCtrl& list = *panel.List();
    const auto day = [&list](int row) { return list.GetItemText(row, 0); };
    m_database.Execute("INSERT INTO `payedholidays` (`date`, `extraWorkDate`, `note`) VALUES ('" + day(0) +
                       "', '0000-00-00', 'Ünnep'), ('" + day(1) + "', '" + day(5) + "', 'Híd')");
    ASSERT_TRUE(panel.LoadHolidayFlags());
    using Flags = PaidHolidays::DayFlags;
    EXPECT_EQ(panel.HolidayFlags()[0], (Flags{true, false}));
    EXPECT_EQ(panel.HolidayFlags()[5], (Flags{false, true}));
    const auto stored = [this, &y] {
        return m_database.Query(
            "SELECT `date`, `extraWorkDate`, `note` FROM `payedholidays` WHERE `date` LIKE '" + y +
            "-%' ORDER BY `date`");
    };

    plat::ScriptedDialogRunner runner;
    // A make-up day tells whose it is and opens nothing.
    panel.EditHolidayOfRow(5);
    EXPECT_EQ(runner.Runs(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, day(1) + " (Híd) ledolgozása.");

    // The stored zero date is no make-up day; ticked and set, OK stores it with the new name.
    runner.QueueStep([&day](plat::DialogBase& dialog) {
        EXPECT_TRUE(dialog.windowTitle().endsWith(QString::fromStdString(" - " + day(0))));
        auto* name = dialog.ItemAs<QLineEdit>(CEditHoliday::kIdName);
        EXPECT_EQ(name->text(), QStringLiteral("Ünnep"));
        auto* makeUp = dialog.ItemAs<QCheckBox>(CEditHoliday::kIdMakeUpDay);
        auto* date = dialog.ItemAs<QDateEdit>(CEditHoliday::kIdMakeUpDate);
        EXPECT_FALSE(makeUp->isChecked());
        EXPECT_FALSE(date->isEnabled());
        EXPECT_FALSE(dialog.Item(CEditHoliday::kIdDelete)->isHidden());
        makeUp->click();
        EXPECT_TRUE(date->isEnabled());
        date->setDate(QDate::fromString(QString::fromStdString(day(6)), Qt::ISODate));
        name->setText(QStringLiteral("Nemzeti 'ünnep'"));
        dialog.ItemAs<QAbstractButton>(plat::kIdOk)->click();
    });
    panel.EditHolidayOfRow(0);
    using Row = std::vector<std::string>;
    EXPECT_EQ(stored(), (Rows{Row{day(0), day(6), "Nemzeti 'ünnep'"}, Row{day(1), day(5), "Híd"}}));
    EXPECT_EQ(panel.HolidayFlags()[6], (Flags{false, true})) << "the labels are read again";

    // A day without a holiday offers no deletion; its new holiday has no make-up day.
    runner.QueueStep([](plat::DialogBase& dialog) {
        EXPECT_TRUE(dialog.Item(CEditHoliday::kIdDelete)->isHidden());
        EXPECT_TRUE(dialog.ItemAs<QLineEdit>(CEditHoliday::kIdName)->text().isEmpty());
        dialog.ItemAs<QLineEdit>(CEditHoliday::kIdName)->setText(QStringLiteral("Új"));
        dialog.ItemAs<QAbstractButton>(plat::kIdOk)->click();
    });
    panel.EditHolidayOfRow(2);
    EXPECT_EQ(stored().at(2), (Row{day(2), "0000-00-00", "Új"}));
    EXPECT_EQ(panel.HolidayFlags()[2], (Flags{true, false}));

    // Left without OK: nothing is written.
    runner.QueueStep([](plat::DialogBase& dialog) {
        dialog.ItemAs<QLineEdit>(CEditHoliday::kIdName)->setText(QStringLiteral("Elvetve"));
    });
    panel.EditHolidayOfRow(2);
    EXPECT_EQ(stored().at(2)[2], "Új");

    // The delete question: No keeps the dialog open, Yes deletes the row.
    runner.QueueStep([this](plat::DialogBase& dialog) {
        boxes.QueueAnswer(plat::MessageAnswer::No);
        boxes.QueueAnswer(plat::MessageAnswer::Yes);
        auto* remove = dialog.ItemAs<QAbstractButton>(CEditHoliday::kIdDelete);
        remove->click();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(boxes.Shown().back().text, CEditHoliday::kDeleteQuestion);
        remove->click();
    });
    panel.EditHolidayOfRow(1);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored().at(0)[0], day(0));
    EXPECT_EQ(stored().at(1)[0], day(2));
    EXPECT_EQ(panel.HolidayFlags()[1], (Flags{false, false}));
    EXPECT_EQ(panel.HolidayFlags()[5], (Flags{false, false}));
}

// A copied week pasted into one week, into every third and every second week and into the whole year:
// every pasted day is stored, so a pasted row left unmarked would be missing from the database.
TEST_P(WeekPanelsOnStandIn, ACopiedWeekPastedIntoAWeekEveryThirdAndSecondWeekAndTheYearIsStoredWhole) {
    const std::string group = CreateRecord("workgroups", "wp");
    m_cleanup.Add("DELETE FROM `workgrouprules` WHERE `groupId`=" + group);
    CWorkGroupEditDlg panel(&window);
    ASSERT_NO_FATAL_FAILURE(OpenAtWeek(panel, group, "Másolt", 2031, 10));
    CMyListCtrl& list = *panel.List();
    list.SetItemText(0, 1, "6:00");
    list.SetItemText(3, 1, "7:30");
    const auto click = [&panel](int id) { panel.ItemAs<QAbstractButton>(id)->click(); };
    for (const int id : {CWorkGroupEditDlg::kIdEveryThirdWeek, CWorkGroupEditDlg::kIdEveryOtherWeek})
        EXPECT_FALSE(panel.Item(id)->isEnabled()) << id;
    click(CWeekPanel::kIdCopyWeek);
    for (const int id : {CWorkGroupEditDlg::kIdEveryThirdWeek, CWorkGroupEditDlg::kIdEveryOtherWeek})
        EXPECT_TRUE(panel.Item(id)->isEnabled()) << id;
    const auto stored = [this, &group](const std::string& where) {
        return m_database.Query(
            "SELECT `validFrom`, `marginStartMins` FROM `workgrouprules` WHERE `groupId`=" + group + where +
            " ORDER BY `validFrom`");
    };

    panel.WeekSlider()->setValue(11);
    QCoreApplication::processEvents();
    ASSERT_EQ(list.GetItemText(0, 0), "2031-03-10");
    click(CWeekPanel::kIdPasteWeek);
    EXPECT_EQ(list.GetChangedRowCount(), 7);
    ASSERT_TRUE(panel.SaveWeek(true));
    EXPECT_EQ(stored(""), (Rows{{"2031-03-10", "360"},
                                {"2031-03-11", "0"},
                                {"2031-03-12", "0"},
                                {"2031-03-13", "450"},
                                {"2031-03-14", "0"},
                                {"2031-03-15", "0"},
                                {"2031-03-16", "0"}}));

    // Week 11 leaves 2 over 3: the weeks 2, 5, ... 53, seven days each.
    click(CWorkGroupEditDlg::kIdEveryThirdWeek);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
    EXPECT_EQ(stored("").size(), 18u * 7u);
    EXPECT_EQ(stored(" AND `marginStartMins`=360").size(), 18u);
    EXPECT_EQ(stored(" AND `validFrom`='2031-01-06'"), (Rows{{"2031-01-06", "360"}})) << "week 2's Monday";
    EXPECT_TRUE(stored(" AND `validFrom`='2031-03-17'").empty()) << "week 12 is not among them";

    // From week 10 every second week is even: the weeks 0, 2, ... 52, nine of them among the third
    // weeks already stored; week 0 is the one before the year's first.
    panel.WeekSlider()->setValue(10);
    QCoreApplication::processEvents();
    ASSERT_EQ(list.GetItemText(0, 0), "2031-03-03");
    click(CWorkGroupEditDlg::kIdEveryOtherWeek);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
    EXPECT_EQ(stored("").size(), (18u + 27u - 9u) * 7u);
    EXPECT_EQ(stored(" AND `marginStartMins`=450").size(), 18u + 27u - 9u) << "every Thursday";
    EXPECT_EQ(stored(" AND `validFrom`='2030-12-23'"), (Rows{{"2030-12-23", "360"}})) << "week 0's Monday";
    EXPECT_EQ(stored(" AND `validFrom`='2031-12-22'"), (Rows{{"2031-12-22", "360"}})) << "week 52's Monday";
    EXPECT_TRUE(stored(" AND `validFrom`='2031-12-15'").empty()) << "week 51 is not among them";

    click(CWeekPanel::kIdPasteYear);
    EXPECT_EQ(stored("").size(), 378u) << "the Monday of week 0 to the Sunday of week 53";
    EXPECT_EQ(stored(" AND `marginStartMins`=450").size(), 54u) << "every Thursday";
    EXPECT_EQ(list.GetChangedRowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothRoads, WeekPanelsOnStandIn, ::testing::Values(Road::Legacy, Road::Extended));

// The day counts of the year generator take three digits: any longer run changes nothing.
TEST(WorkGroupPanel, TheGeneratorsDayCountsTakeThreeDigits) {
    CWorkGroupEditDlg panel;
    for (const int id : {CWorkGroupEditDlg::kIdWorkDays, CWorkGroupEditDlg::kIdRestDays}) {
        auto* edit = panel.ItemAs<QLineEdit>(id);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("9223372036854775807"));
        EXPECT_EQ(edit->text(), QStringLiteral("922")) << id;
    }
}

} // namespace
