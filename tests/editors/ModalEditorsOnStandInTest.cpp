// The worktime day, month ends, bus services, firm parking lots and ticket programs editors and the door
// group selector against the stand-in, each on rows of the test's own: what the operator does in the
// window is read back from the database, with its audit rows.
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/RightFlags.h"
#include "common/SqlText.h"
#include "editors/busservices/BusServices.h"
#include "editors/busservices/CBusServicesDlg.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/firms/CFirmParkingLotsEditorDlg.h"
#include "editors/firms/FirmParkingLots.h"
#include "editors/firms/FirmPictures.h"
#include "editors/frame/EditorMessages.h"
#include "editors/ntakprograms/CNTAKPrograEditorDlg.h"
#include "editors/ntakprograms/NtakPrograms.h"
#include "editors/worktime/CWorktimeEditDlg.h"
#include "editors/worktime/CWorktimeMonthEndsEditorDlg.h"
#include "editors/worktime/WorktimeDayStatements.h"
#include "editors/worktime/WorktimeMonthEnds.h"
#include "net/CServerConnection.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/editors/TypedCell.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/views/support/InMemoryListRows.h"
#include "ui/list/CCellEditBox.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupMenu.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/SaveSection.h"
#include "views/worktime/WorktimeCells.h"
#include "views/worktime/WorktimeSaveSection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the modal editors against a live test database reached through the global server
// connection. Each test inserts rows of its own under unique names, opens a dialog, acts on its
// controls and list cells, and answers its message boxes from a queue. It then reads the tables
// and the clientqueries audit rows back. SetUp aims the global connection at the server named by
// the environment and sets a unique operator name. StatementsAtExit holds every registered cleanup
// statement, and InsertedId adds one for each row it creates. ScriptedMessageBox hands out queued
// answers and records each box shown, across the whole test.
class ModalEditorsOnStandIn : public ::testing::Test {
protected:
    // The language table is emptied so texts come from defaults, unless a test adds entries
    // itself. The link is dropped before it is aimed again. The unique operator name lets
    // AuditRows count only this test's audit rows, and the registered delete removes them.
    void SetUp() override {
        g_languageTable.Clear();
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info);
        g_operatorName = DevServerDatabase::UniqueName("mde");
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");
    }
    void TearDown() override {
        // Dropping the link here means the next test starts from no connection.
        g_serverConnection.Disconnect();
        g_operatorName.clear();
    }

    // Counts this operator's audit rows holding exactly the given statement; the statement is
    // escaped because it holds quotes of its own.
    int AuditRows(const std::string& statement) {
        return std::stoi(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" +
                                               g_operatorName + "' AND `query`='" +
                                               EscapeSqlString(statement) + "'"));
    }
    // Runs the insert, then takes the largest id among rows matching cleanupWhere, which a unique
    // name narrows to the new row. That row's deletion is registered for cleanup.
    std::uint32_t InsertedId(const std::string& insert, const std::string& table,
                             const std::string& cleanupWhere) {
        m_database.Execute(insert);
        const auto id = static_cast<std::uint32_t>(
            std::stoul(m_database.QueryValue("SELECT MAX(`id`) FROM `" + table + "` WHERE " + cleanupWhere)));
        m_cleanup.Add("DELETE FROM `" + table + "` WHERE `id`=" + std::to_string(id));
        return id;
    }
    // Sets the text and marks the row changed, because the savers pick rows by that flag, not by
    // their text.
    static void SetCell(CMyListCtrl& list, int row, int column, const std::string& text) {
        list.SetItemText(row, column, text);
        list.SetRowChanged(row);
    }

    // Member order matters: m_database is built from m_info, and m_cleanup from m_database.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    plat::ScriptedMessageBox boxes;
};

// --- the worktime day ------------------------------------------------------------------------------

constexpr const char* kDay = "2024-05-15";
// The user id passed in as the operator; it comes back as "3" in the modifiedBy and validatedBy
// columns.
constexpr std::uint32_t kOperatorUser = 3;

// A department that must validate and a worker in it, with an unvalidated worktime row for kDay.
// There are three events: one on the evening before, one on the day itself, and one two days
// later.
TEST_F(ModalEditorsOnStandIn, ADayCorrectedAndApprovedIsWrittenAndTheSheetRowSavesWhatItReturned) {
    const std::string name = DevServerDatabase::UniqueName("wd");
    const std::uint32_t department =
        InsertedId("INSERT INTO `departments` (`name`, `mustValidate`) VALUES ('" + name + "', 1)",
                   "departments", "`name`='" + name + "'");
    const std::uint32_t worker = InsertedId("INSERT INTO `users` (`name`, `department`) VALUES ('" + name +
                                                "', " + std::to_string(department) + ")",
                                            "users", "`name`='" + name + "'");
    const std::string ofWorker = " WHERE `userId`=" + std::to_string(worker);
    m_cleanup.Add("DELETE FROM `eventlist`" + ofWorker);
    m_cleanup.Add("DELETE FROM `worktimelist`" + ofWorker);
    m_database.Execute("INSERT INTO `worktimelist` (`userId`, `date`, `validatedBy`) VALUES (" +
                       std::to_string(worker) + ", '" + kDay + "', 0)");
    m_database.Execute("INSERT INTO `eventlist` (`time`, `doorId`, `event`, `userId`, `functionCode`) VALUES "
                       "('2024-05-14 22:00:00', 0, 4, " +
                       std::to_string(worker) + ", 1), ('2024-05-15 08:00:00', 0, 4, " +
                       std::to_string(worker) + ", 1), ('2024-05-17 08:00:00', 0, 4, " +
                       std::to_string(worker) + ", 1)");

    g_operatorPersonName = "O'Brien Anna";
    CWorktimeEditDlg editor(nullptr, name, kDay, worker, false, false,
                            {kOperatorUser, g_operatorName, g_operatorPersonName,
                             RightMask::kModifier | RightMask::kValidator, "lang_hun"});
    editor.OnInitDialog();
    editor.show();
    auto* list = editor.ItemAs<CMyListCtrl>(CWorktimeEditDlg::kIdEvents);
    // Only the evening before and the day itself are listed; the later event is left out.
    ASSERT_EQ(list->GetItemCount(), 2)
        << "the day before and the day itself; the day after the next is not listed";
    // The row of the event from the evening before carries the changed flag.
    EXPECT_NE(list->GetItemData(0) & ROWFLAG_CHANGED, 0u) << "another day's event shows as changed";
    ASSERT_TRUE(editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdAdd)->isEnabled())
        << "the demo has doors";

    // Adding at a chosen time stores a manual event, with event 84 as the query below selects it.
    editor.ItemAs<QDateTimeEdit>(CWorktimeEditDlg::kIdTime)
        ->setDateTime(QDateTime::fromString(QStringLiteral("2024-05-15 12:30:00"), Qt::ISODate));
    editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdAdd)->click();
    const auto manual =
        m_database.Query("SELECT `id`, `note` FROM `eventlist`" + ofWorker + " AND `event`=84");
    ASSERT_EQ(manual.size(), 1u);
    // The note is the bracketed operator name followed by the person name. The apostrophe in that
    // name has to survive quoting.
    EXPECT_EQ(manual[0][1], "[" + g_operatorName + "] O'Brien Anna");
    // After a manual change, modifiedBy holds the operator id 3 and validatedBy holds 4294967295.
    EXPECT_EQ(m_database.Query("SELECT `modifiedBy`, `validatedBy` FROM `worktimelist`" + ofWorker),
              (std::vector<std::vector<std::string>>{{"3", "4294967295"}}));
    ASSERT_EQ(list->GetItemCount(), 3);

    // Toggling the second row marks its event disabled. GetRowTag gives that event's id, which is
    // used for the audit check.
    list->DeselectAll();
    list->SetRowSelected(1, true);
    editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdToggle)->click();
    const std::uint32_t plainId = list->GetRowTag(1);
    EXPECT_EQ(
        m_database.QueryValue("SELECT `disabled` FROM `eventlist` WHERE `id`=" + std::to_string(plainId)),
        "1");
    EXPECT_EQ(AuditRows(ToggleEventDisabledStatement(plainId)), 1);

    // Row 2 is the manual event just added. Deleting it asks for confirmation, removes it, leaves
    // one audit row, and the list shrinks back to 2.
    list->DeselectAll();
    list->SetRowSelected(2, true);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdDelete)->click();
    EXPECT_EQ(boxes.Shown().back().text, "Biztosan törli a kijelölt kézzel felvitt eseményeket?");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `eventlist`" + ofWorker + " AND `event`=84"), "0");
    EXPECT_EQ(AuditRows(DeleteEventStatement(static_cast<std::uint32_t>(std::stoul(manual[0][0])))), 1);
    EXPECT_EQ(list->GetItemCount(), 2);

    // Approving writes the operator id into validatedBy and disables the button, so the day can't
    // be approved twice.
    ASSERT_TRUE(editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdApprove)->isEnabled());
    editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdApprove)->click();
    EXPECT_EQ(m_database.QueryValue("SELECT `validatedBy` FROM `worktimelist`" + ofWorker), "3");
    EXPECT_FALSE(editor.ItemAs<QAbstractButton>(CWorktimeEditDlg::kIdApprove)->isEnabled());
    const WorktimeDay& day = editor.Day();
    EXPECT_TRUE(day.Modified());
    EXPECT_TRUE(day.ValidationChanged());
    EXPECT_TRUE(day.Validated());
    EXPECT_TRUE(day.MustValidate());
    // Escape closes the editor.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());

    // The sheet's row as the main window leaves it, written by the sheet's save.
    m_database.Execute("UPDATE `worktimelist` SET `modifiedBy`=0, `validatedBy`=0" + ofWorker);
    InMemoryListRows sheet(
        {{ROWFLAG_CHANGED,
          {{WORKTIME_COL_WORKER, IdReferenceText(worker, name)},
           {WORKTIME_COL_DATE, kDay},
           {WORKTIME_COL_LOCK, kOpenDayText},
           {WORKTIME_COL_MODIFIED_BY, OperatorModifiedByText(kOperatorUser, g_operatorPersonName)},
           {WORKTIME_COL_RECALCULATION, kFullRecalculationText},
           {WORKTIME_COL_VALIDATED_BY, ValidatorText(kOperatorUser, g_operatorPersonName)}}}});
    WorktimeSaveSection section(nullptr);
    const RowStatements writing = section.WriteStatements(ListRow(sheet, 0));
    ASSERT_FALSE(writing.statements.empty());
    m_database.Execute(writing.statements.front().sql);
    EXPECT_EQ(m_database.Query("SELECT `modifiedBy`, `validatedBy`, `recalc` FROM `worktimelist`" + ofWorker),
              (std::vector<std::vector<std::string>>{{"3", "3", "1"}}));
    // The person name is global, so it is cleared for the tests that follow.
    g_operatorPersonName.clear();
}

// --- month ends ------------------------------------------------------------------------------------

TEST_F(ModalEditorsOnStandIn, MonthEndsOfAYearAreSavedOnAYearChangeAndReadBack) {
    // A year long past, of this process's own.
    const int year = 1800 + static_cast<int>(getpid() % 90) * 2;
    // The years covered are year and year + 1, because the test moves to the next year. With a pid
    // of 1234: 1234 % 90 = 64, so year = 1800 + 128 = 1928, an even year. The next test uses odd
    // years, so the two tests never share rows.
    const std::string ofYears = " WHERE `date` BETWEEN '" + std::to_string(year) + "-01-01' AND '" +
                                std::to_string(year + 1) + "-12-31'";
    m_cleanup.Add("DELETE FROM `worktimemonthends`" + ofYears);
    m_database.Execute("INSERT INTO `worktimemonthends` (`date`) VALUES ('" + std::to_string(year) +
                       "-01-26')");

    CWorktimeMonthEndsEditorDlg editor;
    editor.OnInitDialog();
    editor.show();
    auto* picker = editor.ItemAs<QDateEdit>(CWorktimeMonthEndsEditorDlg::kIdYear);
    auto* list = editor.ItemAs<CMyListCtrl>(CWorktimeMonthEndsEditorDlg::kIdList);
    // Picking a year loads that year's month ends: the one stored above.
    picker->setDate(QDate(year, 6, 1));
    ASSERT_EQ(list->GetItemCount(), 1);
    // The stored row's id, needed to match its update's audit row.
    const std::uint32_t id = ReadRecordId(list->GetItemText(0, kMonthEndIdColumn));
    SetCell(*list, 0, kMonthEndDateColumn, std::to_string(year) + "-01-27");
    const int added = list->InsertItem(1, "");
    SetCell(*list, added, kMonthEndDateColumn, std::to_string(year) + "-02-24");

    // Cancel on a year change keeps the old year, the picker, and both edits.
    boxes.QueueAnswer(plat::MessageAnswer::Cancel);
    picker->setDate(QDate(year + 1, 6, 1));
    EXPECT_EQ(editor.StoredYear(), year) << "Cancel keeps the year and its edits";
    EXPECT_EQ(picker->date().year(), year);
    EXPECT_EQ(list->GetChangedRowCount(), 2);

    // Yes stores the two edits and moves to the next year, which has no rows. The question is the
    // second-to-last box shown, and the update leaves one audit row.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    picker->setDate(QDate(year + 1, 6, 1));
    EXPECT_EQ(boxes.Shown()[boxes.Shown().size() - 2].text,
              "2 elem megváltozott,\n0 törlésre lett jelölve.\n\nKívánja végrehajtani a változtatásokat?");
    EXPECT_EQ(editor.StoredYear(), year + 1);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(m_database.Query("SELECT `date` FROM `worktimemonthends`" + ofYears + " ORDER BY `date`"),
              (std::vector<std::vector<std::string>>{{std::to_string(year) + "-01-27"},
                                                     {std::to_string(year) + "-02-24"}}));
    EXPECT_EQ(AuditRows("UPDATE `worktimemonthends` SET `date`='" + std::to_string(year) +
                        "-01-27' WHERE `id`=" + std::to_string(id)),
              1);

    // Back in the first year, both dates are listed. Marking the second for deletion and answering
    // Yes on close leaves one row.
    picker->setDate(QDate(year, 6, 1));
    ASSERT_EQ(list->GetItemCount(), 2);
    list->SetRowFlags(1, list->GetItemData(1) | ROWFLAG_DELETE);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `worktimemonthends`" + ofYears), "1");
}

TEST_F(ModalEditorsOnStandIn, AMonthEndThatIsNoDateIsRefusedWhereTypedAndNeverSaved) {
    // An odd year from the same pid, so it never meets the previous test's even years.
    const int year = 1801 + static_cast<int>(getpid() % 90) * 2;
    const std::string date = std::to_string(year) + "-01-26";
    const std::string ofYear =
        " WHERE `date` BETWEEN '" + std::to_string(year) + "-01-01' AND '" + std::to_string(year) + "-12-31'";
    m_cleanup.Add("DELETE FROM `worktimemonthends`" + ofYear);
    m_database.Execute("INSERT INTO `worktimemonthends` (`date`) VALUES ('" + date + "')");
    // The highest id before the editor acts; a later check looks for rows above it.
    const std::string lastId = m_database.QueryValue("SELECT MAX(`id`) FROM `worktimemonthends`");

    CWorktimeMonthEndsEditorDlg editor;
    editor.OnInitDialog();
    editor.show();
    auto* picker = editor.ItemAs<QDateEdit>(CWorktimeMonthEndsEditorDlg::kIdYear);
    auto* list = editor.ItemAs<CMyListCtrl>(CWorktimeMonthEndsEditorDlg::kIdList);
    picker->setDate(QDate(year, 6, 1));
    ASSERT_EQ(list->GetItemCount(), 1);

    // An impossible date is refused in a box as it is typed. The cell keeps its date and no row
    // counts as changed.
    TypeIntoCell(*list, 0, kMonthEndDateColumn, "2026-13-45");
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, MonthEndRefusedText("2026-13-45"));
    EXPECT_EQ(list->GetItemText(0, kMonthEndDateColumn), date) << "the cell keeps its date";
    EXPECT_EQ(list->GetChangedRowCount(), 0);

    // A row inserted and left without a date: Yes is refused with its reason, and the editor stays.
    list->ExecutePopupCommand(ListPopupCommand::kInsert, -1);
    ASSERT_EQ(list->GetChangedRowCount(), 1);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(boxes.Shown().back().text, MonthEndsNotSavedText(""));
    EXPECT_EQ(list->GetChangedRowCount(), 1) << "the edits stay pending";

    // No drops the pending edits and closes. Only the first date remains, and no row was stored
    // with a zero date.
    boxes.QueueAnswer(plat::MessageAnswer::No);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(m_database.Query("SELECT `date` FROM `worktimemonthends`" + ofYear),
              (std::vector<std::vector<std::string>>{{date}}));
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `worktimemonthends` WHERE `id`>" + lastId +
                                    " AND `date`='0000-00-00'"),
              "0")
        << "no date stored as none";
}

// --- bus services ----------------------------------------------------------------------------------

TEST_F(ModalEditorsOnStandIn, BusServicesAreStoredOnceWhenASaveIsRefusedAndTriedAgain) {
    // Suffixes: -c is changed, -d is deleted, -n is added, and the -x name is refused by the
    // trigger.
    const std::string name = DevServerDatabase::UniqueName("bus");
    const std::string refused = name + "-x";
    const std::string trigger = DevServerDatabase::UniqueName("busref");
    m_cleanup.Add("DELETE FROM `busservices` WHERE `name` LIKE '" + name + "%'");
    m_cleanup.Add("DROP TRIGGER IF EXISTS `" + trigger + "`");
    // The database refuses this one name, so that the save fails after its first insert.
    m_database.Execute("CREATE TRIGGER `" + trigger +
                       "` BEFORE INSERT ON `busservices` FOR EACH ROW IF NEW.`name`='" + refused +
                       "' THEN SIGNAL SQLSTATE '45000'; END IF");
    // Card code 65537 is 1 × 65536 + 1, so it shows as high half 1 and low half 1.
    const std::uint32_t changed =
        InsertedId("INSERT INTO `busservices` (`name`, `cardCode`) VALUES ('" + name + "-c', 65537)",
                   "busservices", "`name`='" + name + "-c'");
    const std::uint32_t deleted = InsertedId("INSERT INTO `busservices` (`name`) VALUES ('" + name + "-d')",
                                             "busservices", "`name`='" + name + "-d'");

    CBusServicesDlg editor;
    editor.OnInitDialog();
    editor.show();
    auto* list = editor.ItemAs<CMyListCtrl>(CBusServicesDlg::kIdList);
    // Finds a row by its id text, or returns -1 when no row matches.
    const auto rowOf = [list](std::uint32_t id) {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, kBusIdColumn) == IdText(id))
                return row;
        return -1;
    };
    const int changedRow = rowOf(changed);
    ASSERT_GE(changedRow, 0);
    EXPECT_EQ(list->GetItemText(changedRow, kBusHighHalfColumn), "1");
    EXPECT_EQ(list->GetItemText(changedRow, kBusLowHalfColumn), "1");
    // The high half typed as 2, as the list's cell editor reports it.
    SetCell(*list, changedRow, kBusHighHalfColumn, "2");
    // The edit notice recomputes the card code from the halves: 2 × 65536 + 1 = 131073.
    list->NotifyCellEdited(changedRow, kBusHighHalfColumn);
    EXPECT_EQ(list->GetItemText(changedRow, kBusCardCodeColumn), "131073");
    SetCell(*list, changedRow, kBusCapacityColumn, "40");
    const int deletedRow = rowOf(deleted);
    list->SetRowFlags(deletedRow, list->GetItemData(deletedRow) | ROWFLAG_DELETE);
    // The refused name is added after the -n row, so the save fails only after -n has been
    // inserted.
    for (const std::string& added : {name + "-n", refused}) {
        const int row = list->InsertItem(list->GetItemCount(), "");
        SetCell(*list, row, kBusNameColumn, added);
        SetCell(*list, row, kBusCapacityColumn, "12");
    }

    // The trigger refuses the insert. The whole save is undone, -n included, the insert error box
    // is shown, and the editor stays open.
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.close();
    EXPECT_TRUE(editor.isVisible()) << "a refused statement keeps the editor and its edits";
    EXPECT_EQ(boxes.Shown().back().text, "Hiba történt egy új rekord hozzáadása közben (QUERY)!");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `busservices` WHERE `name`='" + name + "-n'"), "0")
        << "nothing of the refused save stays";

    // The refused row is renamed to -m and saved again. Each new row is stored once with card code
    // 0, -c keeps its update, and the deletion is audited once.
    list->SetItemText(list->GetItemCount() - 1, kBusNameColumn, name + "-m");
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), plat::kIdOk);
    EXPECT_EQ(
        m_database.Query("SELECT `name`, `capacity`, `cardCode` FROM `busservices` WHERE `name` LIKE '" +
                         name + "%' ORDER BY `name`"),
        (std::vector<std::vector<std::string>>{
            {name + "-c", "40", "131073"}, {name + "-m", "12", "0"}, {name + "-n", "12", "0"}}))
        << "each row stored once";
    EXPECT_EQ(AuditRows("DELETE FROM `busservices` WHERE `id`=" + std::to_string(deleted)), 1);
}

// --- firm parking lots -----------------------------------------------------------------------------

QByteArray Encoded(const char* format) {
    // A 40 × 20 blue image, encoded in the given Qt image format.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

TEST_F(ModalEditorsOnStandIn, QuotasSwitchesAndPicturesOfAFirmAreStoredAndReadBack) {
    const std::string name = DevServerDatabase::UniqueName("fpl");
    const std::uint32_t firm =
        InsertedId("INSERT INTO `firms` (`name`) VALUES ('" + name + "')", "firms", "`name`='" + name + "'");
    const std::string ofFirm = " WHERE `firmId`=" + std::to_string(firm);
    m_cleanup.Add("DELETE FROM `firmparkinglots`" + ofFirm);
    m_cleanup.Add("DELETE FROM `ip_r_firmimages`" + ofFirm);
    // The lowest area id; the list's second row is expected to hold this area.
    const std::string firstArea = m_database.QueryValue("SELECT MIN(`id`) FROM `areas`");

    QTemporaryDir folder;
    // Writes the bytes into the temporary folder and returns the file's path.
    const auto write = [&folder](const char* fileName, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromLatin1(fileName)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName().toStdString();
    };
    const QByteArray jpeg = Encoded("JPEG");
    {
        // Scoped so this editor is gone before the results are read back and a second editor
        // opens.
        CFirmParkingLotsEditorDlg editor(firm, name);
        editor.OnInitDialog();
        editor.show();
        // Opening the editor for a firm without an info-panel row inserts one with the values
        // shown.
        EXPECT_EQ(
            m_database.Query("SELECT `showOnInfoPanel`, `logosize`, `logo` FROM `ip_r_firmimages`" + ofFirm),
            (std::vector<std::vector<std::string>>{{"0", "1", ""}}))
            << "a firm without its info-panel row gets one";
        auto* list = editor.ItemAs<CMyListCtrl>(CFirmParkingLotsEditorDlg::kIdLots);
        ASSERT_GE(list->GetItemCount(), 2);
        EXPECT_EQ(ReadIdReference(list->GetItemText(0, kLotsAreaColumn)), 0u);
        SetCell(*list, 0, kLotsNormalColumn, "12");
        SetCell(*list, 1, kLotsPriorityColumn, "3");
        editor.ItemAs<QAbstractButton>(CFirmParkingLotsEditorDlg::kIdShowOnInfoPanel)->click();

        // Uploads are refused for PNG content under a .jpg name, and for a .php name even with
        // JPEG content.
        EXPECT_FALSE(editor.UploadPicture(FirmPicture::kLogo, write("logo.jpg", Encoded("PNG"))))
            << "a PNG named .jpg";
        EXPECT_FALSE(editor.UploadPicture(FirmPicture::kLogo, write("logo.php", jpeg)));
        // JPEG content under an upper-case .JPG name with a non-ASCII file name is accepted. It is
        // stored under a name ending in lower-case ".jpg".
        EXPECT_TRUE(editor.UploadPicture(FirmPicture::kMap, write("Térkép.JPG", jpeg)));
        const std::string stored = FirmPictureName(FirmPicture::kMap, firm, ".jpg");
        // Only the map column is filled, and newMap is set. The file fetched back from the server
        // must equal the uploaded bytes.
        EXPECT_EQ(
            m_database.Query("SELECT `logo`, `map`, `newMap`>'2000-01-01' FROM `ip_r_firmimages`" + ofFirm),
            (std::vector<std::vector<std::string>>{{"", stored, "1"}}));
        std::vector<std::uint8_t> fetched;
        ASSERT_TRUE(g_serverConnection.DownloadServerFile(FirmPicturePath(stored), fetched));
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(fetched.data()), static_cast<qsizetype>(fetched.size())),
            jpeg);

        // Escape asks about the two changed lot rows first, and Yes stores them. The uploaded file
        // is then removed from the server.
        boxes.QueueAnswer(plat::MessageAnswer::Yes);
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(boxes.Shown().front().text,
                  "2 elem megváltozott.\n\nKívánja végrehajtani a változtatásokat?");
        g_serverConnection.DeleteServerFile(FirmPicturePath(stored));
    }
    // Lots are stored for area 0 and the first area. Saving them sends one delete of the firm's
    // lots, which is audited once.
    EXPECT_EQ(m_database.Query("SELECT `areaId`, `normalLots`, `priorityLots` FROM `firmparkinglots`" +
                               ofFirm + " ORDER BY `areaId`"),
              (std::vector<std::vector<std::string>>{{"0", "12", "0"}, {firstArea, "0", "3"}}));
    EXPECT_EQ(m_database.QueryValue("SELECT `showOnInfoPanel` FROM `ip_r_firmimages`" + ofFirm), "1");
    EXPECT_EQ(AuditRows("DELETE FROM `firmparkinglots` WHERE `firmId`=" + std::to_string(firm)), 1);

    // A fresh editor reads the stored lots and the switch back.
    CFirmParkingLotsEditorDlg again(firm, name);
    again.OnInitDialog();
    auto* list = again.ItemAs<CMyListCtrl>(CFirmParkingLotsEditorDlg::kIdLots);
    EXPECT_EQ(list->GetItemText(0, kLotsNormalColumn), "12");
    EXPECT_EQ(list->GetItemText(0, kLotsPriorityColumn), "0");
    EXPECT_EQ(list->GetItemText(1, kLotsPriorityColumn), "3");
    EXPECT_TRUE(again.ItemAs<QAbstractButton>(CFirmParkingLotsEditorDlg::kIdShowOnInfoPanel)->isChecked());
}

// --- ticket programs -------------------------------------------------------------------------------

// The programs editor lists a stored program with its choices' texts; closing it asks only when
// something changed: Cancel keeps it open with the edit, No drops the edit, Yes stores it and tells so.
TEST_F(ModalEditorsOnStandIn, TicketProgramsAreListedAndClosingAsksOnlyAboutChanges) {
    // The save-changes question filled with the counts of changed and marked rows.
    g_languageTable.Add(
        "message_saveChanges",
        "Módosított sorok: %u, törlésre jelölt sorok: %u.\n\nKívánja menteni a változásokat?");
    const std::string name = DevServerDatabase::UniqueName("ntak");
    const std::uint32_t program =
        InsertedId("INSERT INTO `ts_programs` (`name`, `type`, `location`, `active`) VALUES ('" + name +
                       "', 1, 'Pécs', 1)",
                   "ts_programs", "`name`='" + name + "'");
    const auto storedName = [&] {
        return m_database.QueryValue("SELECT `name` FROM `ts_programs` WHERE `id`=" +
                                     std::to_string(program));
    };
    const auto open = [](CNTAKPrograEditorDlg& editor) {
        editor.OnInitDialog();
        editor.show();
    };
    // The id column shows the id zero-padded to ten digits, so program 42 would read "0000000042".
    const auto rowOf = [program](CMyListCtrl& list) {
        char id[16];
        std::snprintf(id, sizeof id, "%010u", program);
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, NtakPrograms::kId) == id)
                return row;
        return -1;
    };

    {
        // With nothing changed, closing shows no box at all.
        CNTAKPrograEditorDlg editor;
        open(editor);
        CMyListCtrl& list = *editor.List();
        const int row = rowOf(list);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list.GetItemText(row, NtakPrograms::kName), name);
        EXPECT_EQ(list.GetItemText(row, NtakPrograms::kType), IdReferenceText(1, "BELEPO"));
        EXPECT_EQ(list.GetItemText(row, NtakPrograms::kLocation), "Pécs");
        EXPECT_EQ(list.GetItemText(row, NtakPrograms::kActive), YesNoText(1));
        editor.close();
        EXPECT_FALSE(editor.isVisible()) << "nothing changed: no question";
        EXPECT_TRUE(boxes.Shown().empty());
    }
    {
        // Cancel keeps the editor and the edit. No then closes with no further box, and the stored
        // name stays unchanged.
        CNTAKPrograEditorDlg editor;
        open(editor);
        CMyListCtrl& list = *editor.List();
        const int row = rowOf(list);
        ASSERT_GE(row, 0);
        SetCell(list, row, NtakPrograms::kName, name + "-u");
        boxes.QueueAnswer(plat::MessageAnswer::Cancel);
        editor.close();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "Módosított sorok: 1, törlésre jelölt sorok: 0.\n\nKívánja menteni a változásokat?");
        EXPECT_TRUE(editor.isVisible()) << "Cancel keeps the editor";
        EXPECT_EQ(list.GetItemText(row, NtakPrograms::kName), name + "-u");
        boxes.QueueAnswer(plat::MessageAnswer::No);
        editor.close();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(boxes.Shown().size(), 2u) << "No tells nothing more";
        EXPECT_EQ(storedName(), name);
    }
    {
        // boxes keeps counting across blocks: two boxes from before, then the question, then the
        // saved notice at index 3.
        CNTAKPrograEditorDlg editor;
        open(editor);
        CMyListCtrl& list = *editor.List();
        const int row = rowOf(list);
        ASSERT_GE(row, 0);
        SetCell(list, row, NtakPrograms::kName, name + "-s");
        boxes.QueueAnswer(plat::MessageAnswer::Yes);
        editor.close();
        EXPECT_FALSE(editor.isVisible());
        ASSERT_EQ(boxes.Shown().size(), 4u);
        EXPECT_EQ(boxes.Shown()[3].text, kChangesSavedText);
        EXPECT_EQ(storedName(), name + "-s");
    }
}

// --- door group selector ---------------------------------------------------------------------------

// The selector reads over slot 3 and leaves the other slots, the main window's among them, untouched.
TEST_F(ModalEditorsOnStandIn, TheDoorGroupSelectorReadsOverItsOwnSlot) {
    // A connection of the test's own, so its slots can be compared before and after.
    CServerConnection connection;
    AimAtStandIn(connection, m_info);
    ASSERT_TRUE(connection.Connect());
    // The link's own statements while connecting leave their marks on the main slot.
    std::vector<int> fieldsBefore;
    for (int slot = 0; slot < CServerConnection::kSlotCount; ++slot)
        fieldsBefore.push_back(connection.Slot(slot).FieldCount());
    // Slot 3 must not already show 2 fields, or the check after the run would prove nothing.
    ASSERT_NE(fieldsBefore[3], 2);
    // Runs the selector's dialog from a script and cancels it, so it returns no value.
    plat::ScriptedDialogRunner runner;
    EXPECT_FALSE(RunDoorGroupSelector(nullptr, connection).has_value()) << "cancelled";
    EXPECT_EQ(runner.Runs(), 1);
    // Slot 3 now holds the two fields read, while slots 0 to 2 keep their earlier field counts.
    EXPECT_EQ(connection.Slot(3).FieldCount(), 2) << "the groups' ids and names";
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(connection.Slot(slot).FieldCount(), fieldsBefore[static_cast<std::size_t>(slot)]) << slot;
}

} // namespace
