// The bonus terminal without a server: its texts and units, the day log, a ticket number against a
// recording session, the serial scanner through a pseudo-terminal pair, and the window.
#include "guest/bonus/BonusTerminal.h"

#include "common/StoredValues.h"
#include "guest/bonus/BonusDayLog.h"
#include "guest/bonus/BonusTerminalStatements.h"
#include "guest/bonus/CBonusTerminalDlg.h"
#include "guest/bonus/CSerialBarcodeReader.h"
#include "platform/qt/ScriptedTimerService.h"
#include "tests/app/PrivateSettings.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/views/support/FakeSqlSession.h"

#include <chrono>
#include <clocale>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Fixed server answers: the server's time, the ticket's arrival and the end of its discount, all
// on the same day as the day log's file.
constexpr const char* kServerTime = "2024-03-30 12:00:00";
constexpr const char* kArrival = "2024-03-30 08:00:00";
constexpr const char* kDiscountEnd = "2024-03-30 12:45:00";

// Typed numbers are left-padded with zeros to ten digits; longer ones are kept as typed.
TEST(BonusTerminalTexts, NumbersUnitsAndStatus) {
    const struct {
        const char* typed;
        const char* padded;
    } numbers[] = {{"12345", "0000012345"},
                   {"1", "0000000001"},
                   {"1234567890", "1234567890"},
                   {"123456789012", "123456789012"}};
    for (const auto& n : numbers)
        EXPECT_EQ(PadBonusTicketNumber(n.typed), n.padded) << n.typed;

    // The overstay in units (61 minutes at 60-minute units is 1.0167): rounded up, none within time.
    const struct {
        double overstay;
        std::uint32_t units;
    } overstays[] = {{61.0 / 60.0, 2}, {1.0, 1}, {0.0, 0}, {-0.5, 0}, {-3.0, 0}, {2.0001, 3}};
    for (const auto& o : overstays)
        EXPECT_EQ(OverstayUnitsToGrant(o.overstay), o.units) << o.overstay;

    // Fractional seconds are cut from the time left, a negative time shows as expired, and an
    // empty time stays empty.
    const struct {
        const char* timeLeft;
        const char* status;
    } statuses[] = {
        {"00:45:00", "Bónusz megadva (Hátralévő idő: 00:45:00)"},
        {"01:15:00.000000", "Bónusz megadva (Hátralévő idő: 01:15:00)"},
        {"-00:10:00", "Bónusz megadva (Hátralévő idő: lejárt)"},
        {"", "Bónusz megadva (Hátralévő idő: )"},
    };
    for (const auto& s : statuses)
        EXPECT_EQ(BonusGrantedStatus(s.timeLeft), s.status) << s.timeLeft;
}

TEST(BonusDayLog, OneWindows1250FilePerServerDayBesideTheProgramOrInTheUsersData) {
    TemporaryDirectory program;
    TemporaryDirectory data;
    // The file name is the timestamp's date as yyyymmdd. Text that is not a date, including a
    // path, gives no file name.
    EXPECT_EQ(BonusLogFilePath("/logs", "2024-03-30 12:00:00"), "/logs/20240330.csv");
    EXPECT_EQ(BonusLogFilePath("/logs", "2024-03-30"), "/logs/20240330.csv");
    EXPECT_EQ(BonusLogFilePath("/logs", "../../etc/x 12:00"), "");
    EXPECT_EQ(BonusLogFilePath("/logs", ""), "");
    // Each field is followed by a semicolon, the last one too.
    EXPECT_EQ(BonusLogLine({"a", "b", "", "", "", "", "g"}), "a;b;;;;;g;");

    // The first record of a day creates its file with the header row. Lines end in CR LF, and
    // accented letters are single-byte Windows-1250 values. The record after midnight goes into a
    // new file with its own header.
    const BonusDayLog log(program.Path(), data.Path());
    ASSERT_TRUE(
        log.Append({kServerTime, "0000012345", "1 egység bónusz megadva", kArrival, "1", "1", kDiscountEnd}));
    ASSERT_TRUE(log.Append({"2024-03-30 12:01:00", "0000054321", "*** Ismeretlen jegy", "", "", "", ""}));
    ASSERT_TRUE(log.Append({"2024-03-31 00:00:01", "0000054321", "*** Ismeretlen jegy", "", "", "", ""}));
    const std::string header =
        "Id\xF5pont;Jegy sz\xE1ma;Esem\xE9ny;\xC9rkez\xE9s;Megl\xE9v\xF5 egys\xE9gek;Kiadott egys\xE9gek;"
        "Kedvezm\xE9ny v\xE9ge;\r\n";
    EXPECT_EQ(ReadFile(program.FilePath("KorvantaBonusTerminalLog/20240330.csv")),
              header + "2024-03-30 12:00:00;0000012345;1 egys\xE9g b\xF3nusz megadva;2024-03-30 08:00:00;1;1;"
                       "2024-03-30 12:45:00;\r\n"
                       "2024-03-30 12:01:00;0000054321;*** Ismeretlen jegy;;;;;\r\n");
    EXPECT_EQ(ReadFile(program.FilePath("KorvantaBonusTerminalLog/20240331.csv")),
              header + "2024-03-31 00:00:01;0000054321;*** Ismeretlen jegy;;;;;\r\n");

    // A program folder that cannot hold the log folder: the user's data folder takes it.
    ASSERT_TRUE(log.Append({kServerTime, "1", "x", "", "", "", ""})); // creates the file below
    const std::string blocked = program.FilePath("KorvantaBonusTerminalLog/20240330.csv");
    const BonusDayLog fallback(blocked, data.Path());
    ASSERT_TRUE(fallback.Append({kServerTime, "0000000007", "*** Ismeretlen jegy", "", "", "", ""}));
    EXPECT_EQ(ReadFile(data.FilePath("KorvantaBonusTerminalLog/20240330.csv")),
              header + "2024-03-30 12:00:00;0000000007;*** Ismeretlen jegy;;;;;\r\n");
    // With the program folder blocked and no data folder, the append reports failure.
    EXPECT_FALSE(BonusDayLog(blocked, "").Append({kServerTime, "1", "x", "", "", "", ""}));
}

// A ticket number against a recording session, under a Hungarian number format.
class BonusTerminalTest : public testing::Test {
protected:
    // LC_NUMERIC is switched to Hungarian for the whole test and restored in the destructor. The
    // default answers give 1.5 free units, 3 grants today, 45 minutes left and an overstay of
    // 1.0167 units.
    BonusTerminalTest() : m_previousLocale(std::setlocale(LC_NUMERIC, nullptr)) {
        std::setlocale(LC_NUMERIC, "hu_HU.UTF-8");
        Answer("SELECT NOW()", {{kServerTime, "1.5"}});
        Answer("SELECT COUNT(*)", {{"3"}});
        Answer("select `startTime`", {{kArrival, kDiscountEnd, "00:45:00.000000"}});
        Answer("floor(time_to_sec", {{"2024-03-30 10:59:00", "1.0167"}});
    }
    ~BonusTerminalTest() override { std::setlocale(LC_NUMERIC, m_previousLocale.c_str()); }

    // Registers the rows returned for statements containing the given fragment.
    void Answer(const std::string& part, FakeSqlSession::Rows rows) {
        session.AnswerRows(part, std::move(rows));
    }

    // A new terminal is built for every call, so calls share only the session and the log folder.
    std::optional<BonusTicketOutcome> Process(const char* typed, BonusTerminalSettings settings = {},
                                              const char* issuer = "Duna Bolt") {
        BonusTerminal terminal(session, std::move(settings), issuer, BonusDayLog(logs.Path(), ""));
        return terminal.ProcessTicket(typed);
    }

    std::string Log() const { return ReadFile(logs.FilePath("KorvantaBonusTerminalLog/20240330.csv")); }

    std::string m_previousLocale;
    TemporaryDirectory logs;
    FakeSqlSession session;
};

// 1.5 free units plus the 1 granted gives 2.5, written with a decimal point despite the Hungarian
// format. The grant's update and event sit in one transaction between START TRANSACTION and
// COMMIT.
TEST_F(BonusTerminalTest, AGrantAddsTheUnitsRecordsTheEventAndReportsTheTimeLeft) {
    const auto outcome = Process("12345");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, "Bónusz megadva (Hátralévő idő: 00:45:00)");
    const BonusLogRecord row{kServerTime, "0000012345", "1 egység bónusz megadva", kArrival, "1",
                             "1",         kDiscountEnd};
    EXPECT_EQ(outcome->row, row);
    EXPECT_EQ(session.Statements(),
              (Lines{BonusTicketLookup("0000012345"), BonusGrantsToday("Duna Bolt", "0000012345"),
                     BonusDiscountEnd(1, "0000012345"), "START TRANSACTION",
                     "UPDATE `parkingtickets` SET `freeUnits`='2.500000' WHERE `barcode`='0000012345'",
                     "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '36', "
                     "'Jegy száma: 0000012345; Kiállító: Duna Bolt; Egységek: 1')",
                     "COMMIT"}));
    EXPECT_FALSE(session.IsOpen());
    // The first 31 characters are the timestamp, the ticket number and their semicolons (19 + 1 +
    // 10 + 1).
    EXPECT_NE(Log().find(BonusLogLine(row).substr(0, 31)), std::string::npos);
    // Empty input gives no outcome at all.
    EXPECT_EQ(Process(""), std::nullopt);
}

TEST_F(BonusTerminalTest, EachAnswerOfTheServerHasItsStatusAndRow) {
    // Defaults: 1 unit per grant and 10 grants a day. A count equal to the limit refuses, with "0"
    // given in the row, so 9 earlier grants still allow a tenth.
    BonusTerminalSettings calculated;
    calculated.calculateUnits = true;
    BonusTerminalSettings fivePerDay;
    fivePerDay.units = 4;
    fivePerDay.perDay = 5;
    const struct {
        const char* what;
        BonusTerminalSettings settings;
        std::vector<std::pair<std::string, FakeSqlSession::Rows>> answers;
        std::string status;
        std::optional<BonusLogRecord> row;
        std::string update; // empty: no grant written
    } cases[] = {
        {"the eleventh grant of the day",
         {},
         {{"SELECT COUNT(*)", {{"10"}}}},
         kBonusNotEntitled,
         BonusLogRecord{kServerTime, "0000012345", kBonusNotEntitled, kArrival, "1", "0", kDiscountEnd},
         ""},
        {"the tenth grant of the day",
         {},
         {{"SELECT COUNT(*)", {{"9"}}}},
         "Bónusz megadva (Hátralévő idő: 00:45:00)",
         BonusLogRecord{kServerTime, "0000012345", "1 egység bónusz megadva", kArrival, "1", "1",
                        kDiscountEnd},
         "'2.500000'"},
        {"a limit of five",
         fivePerDay,
         {{"SELECT COUNT(*)", {{"5"}}}},
         kBonusNotEntitled,
         BonusLogRecord{kServerTime, "0000012345", kBonusNotEntitled, kArrival, "1", "0", kDiscountEnd},
         ""},
        {"an unknown ticket",
         {},
         {{"SELECT NOW()", {{kServerTime, "NULL"}}}},
         kBonusUnknownTicket,
         BonusLogRecord{kServerTime, "0000012345", kBonusUnknownTicket, "", "", "", ""},
         ""},
        // 61 minutes over at 60-minute units.
        {"the overstay granted",
         calculated,
         {},
         "Bónusz megadva (Hátralévő idő: 00:45:00)",
         BonusLogRecord{kServerTime, "0000012345", "2 egység bónusz megadva", kArrival, "1", "2",
                        kDiscountEnd},
         "'3.500000'"},
        {"a car within its time",
         calculated,
         {{"floor(time_to_sec", {{"2024-03-30 13:00:00", "-0.5"}}}},
         "Bónusz megadva (Hátralévő idő: 00:45:00)",
         BonusLogRecord{kServerTime, "0000012345", "0 egység bónusz megadva", kArrival, "1", "0",
                        kDiscountEnd},
         "'1.500000'"},
        {"the discount already over",
         {},
         {{"select `startTime`", {{kArrival, kDiscountEnd, "-00:10:00"}}}},
         "Bónusz megadva (Hátralévő idő: lejárt)",
         BonusLogRecord{kServerTime, "0000012345", "1 egység bónusz megadva", kArrival, "1", "1",
                        kDiscountEnd},
         "'2.500000'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's answers are registered before the defaults, and the expected rows show that
        // they are the ones used.
        session = FakeSqlSession();
        for (const auto& [part, rows] : c.answers)
            Answer(part, rows);
        Answer("SELECT NOW()", {{kServerTime, "1.5"}});
        Answer("SELECT COUNT(*)", {{"3"}});
        Answer("select `startTime`", {{kArrival, kDiscountEnd, "00:45:00.000000"}});
        Answer("floor(time_to_sec", {{"2024-03-30 10:59:00", "1.0167"}});
        const auto outcome = Process("12345", c.settings);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(outcome->row, c.row);
        const Lines& sent = session.Statements();
        const bool updated = std::any_of(sent.begin(), sent.end(), [](const std::string& s) {
            return s.rfind("UPDATE `parkingtickets`", 0) == 0;
        });
        EXPECT_EQ(updated, !c.update.empty());
        // A grant ends with the update, its event and the commit, so the update is third from the
        // end.
        if (!c.update.empty()) { // the update, the grant's event and the commit end the statements
            ASSERT_GE(sent.size(), 3U);
            EXPECT_NE(sent[sent.size() - 3].find(c.update), std::string::npos) << sent[sent.size() - 3];
            EXPECT_EQ(sent.back(), "COMMIT");
        }
    }
}

// Every failure gives a status and no row, and never commits. Only when the event insert itself
// fails does an event statement appear, and a rollback then ends the statements. The day log stays
// empty across all cases.
TEST_F(BonusTerminalTest, FailuresAreToldAndNothingIsGrantedOrLogged) {
    const struct {
        const char* what;
        std::vector<ISqlSession::OpenResult> opens;
        const char* failing;
        const char* status;
    } cases[] = {
        {"no server", {ISqlSession::OpenResult::kNoConnection}, nullptr, kBonusNoConnection},
        {"no slot", {ISqlSession::OpenResult::kNoSlot}, nullptr, kBonusNoSlot},
        {"the ticket's look-up", {}, "SELECT NOW()", kBonusQueryFailed},
        {"the count", {}, "SELECT COUNT(*)", kBonusQueryFailed},
        {"the discount's end", {}, "select `startTime`", kBonusQueryFailed},
        // The server refusing the new units: nothing was granted, so nothing is said to be.
        {"the update", {}, "UPDATE `parkingtickets`", kBonusQueryFailed},
        // The grant's event is what the day's limit counts: without it the units are not kept either.
        {"the grant's event", {}, "INSERT INTO `eventlist`", kBonusQueryFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session = FakeSqlSession();
        session.ScriptOpens(c.opens);
        Answer("SELECT NOW()", {{kServerTime, "1.5"}});
        Answer("SELECT COUNT(*)", {{"3"}});
        Answer("select `startTime`", {{kArrival, kDiscountEnd, "00:45:00"}});
        if (c.failing != nullptr)
            session.FailWhenContains(c.failing);
        const auto outcome = Process("12345");
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(outcome->row, std::nullopt);
        const Lines& sent = session.Statements();
        EXPECT_TRUE(std::find(sent.begin(), sent.end(), "COMMIT") == sent.end());
        if (std::string(c.what) != "the grant's event")
            EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& s) {
                return s.find("`eventlist` (") != std::string::npos;
            }));
        else
            EXPECT_EQ(sent.back(), "ROLLBACK");
        EXPECT_FALSE(session.IsOpen());
    }
    EXPECT_EQ(Log(), "");
    // The overstay's look-up failing grants the fixed units instead.
    session = FakeSqlSession();
    Answer("SELECT NOW()", {{kServerTime, "1.5"}});
    Answer("SELECT COUNT(*)", {{"3"}});
    Answer("select `startTime`", {{kArrival, kDiscountEnd, "00:45:00"}});
    session.FailWhenContains("floor(time_to_sec");
    BonusTerminalSettings calculated;
    calculated.calculateUnits = true;
    calculated.units = 3;
    EXPECT_EQ(Process("12345", calculated)->row->at(5), "3");
}

// A scanned line is outside input: what is not a ticket number never reaches the server or the day log.
TEST_F(BonusTerminalTest, LinesThatAreNoTicketNumberAreRefused) {
    // Separators, spaces, a trailing tab, letters, eleven digits, a sign and full-width digits are
    // all refused before the session is even opened.
    for (const char* line : {"12;34", "12 345", "0012345\t", "A123", "12345678901", "-12345", "１２３"}) {
        session = FakeSqlSession();
        const auto outcome = Process(line);
        ASSERT_TRUE(outcome.has_value()) << line;
        EXPECT_EQ(outcome->status, kBonusNotATicketNumber) << line;
        EXPECT_EQ(outcome->row, std::nullopt) << line;
        EXPECT_TRUE(session.Statements().empty()) << line;
        EXPECT_EQ(session.OpenCount(), 0) << line;
    }
    EXPECT_EQ(Log(), "");
    // Ten ASCII digits with a leading zero pass the check.
    EXPECT_TRUE(IsBonusTicketNumber("0123456789"));
}

// The day's limit counts the issuer's and the ticket's own grants: whole note fields, wildcards and
// quotes in them taken literally.
TEST(BonusTerminalStatements, TheLimitMatchesWholeNoteFields) {
    // Each LIKE pattern ends at the field's semicolon, so ticket 12 cannot match the note of
    // ticket 123.
    EXPECT_EQ(
        BonusGrantsToday("A", "0000012345"),
        "SELECT COUNT(*) FROM `eventlist` WHERE `event`='36' AND DATE(`time`)=DATE(NOW()) AND `note` LIKE "
        "'%Jegy száma: 0000012345;%' AND `note` LIKE '%Kiállító: A;%'");
    // % and _ get a backslash that the string literal itself doubles, so LIKE takes them
    // literally. The quote is escaped as \'.
    EXPECT_EQ(
        BonusGrantsToday("100% O'Neil_s", "12%"),
        "SELECT COUNT(*) FROM `eventlist` WHERE `event`='36' AND DATE(`time`)=DATE(NOW()) AND `note` LIKE "
        "'%Jegy száma: 12\\\\%;%' AND `note` LIKE '%Kiállító: 100\\\\% O\\'Neil\\\\_s;%'");
    // Units are formatted with six decimals and a point; the barcode's quote is escaped.
    EXPECT_EQ(BonusFreeUnitsUpdate(12.25, "1'"), "UPDATE `parkingtickets` SET `freeUnits`='12.250000' WHERE "
                                                 "`barcode`='1\\''");
}

// A pseudo-terminal pair stands in for the scanner's serial port: what is written into the master
// is what the scanner sent.
class ScannerPort {
public:
    ScannerPort() {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_device = name;
    }
    ~ScannerPort() {
        CloseMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    ScannerPort(const ScannerPort&) = delete;
    ScannerPort& operator=(const ScannerPort&) = delete;

    const std::string& Device() const { return m_device; }
    // ASSERT_EQ in a void function returns only from Send. The caller continues, but the test is
    // marked failed.
    void Send(const std::string& bytes) const {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Setting -1 after closing keeps the destructor from closing the descriptor a second time.
    void CloseMaster() {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_device;
};

// What the reader gives once the bytes have crossed the pair (within two seconds).
std::optional<std::string> NextLine(CSerialBarcodeReader& reader) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (std::optional<std::string> line = reader.ReadLine())
            return line;
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

TEST(SerialBarcodeReader, LinesEndAtCrOrLf) {
    ScannerPort port;
    ASSERT_FALSE(port.Device().empty());
    CSerialBarcodeReader reader;
    reader.SetDevice(port.Device());
    // The first ReadLine opens the device; with nothing sent it returns no line.
    EXPECT_EQ(reader.ReadLine(), std::nullopt); // opened, nothing sent
    EXPECT_TRUE(reader.IsOpen());

    port.Send("1234567890\r");
    EXPECT_EQ(NextLine(reader), "1234567890");
    port.Send("\r");
    // A lone CR ends a line with no characters.
    EXPECT_EQ(NextLine(reader), ""); // a lone CR: an empty line
    port.Send("12\r\n34\n");
    EXPECT_EQ(NextLine(reader), "12");
    EXPECT_EQ(NextLine(reader), "34"); // CR LF ended one line; the next came in the same read
    // A line that keeps coming is returned after ten chunks of 8 bytes, the rest with the next read.
    port.Send(std::string(100, '7') + "\r");
    EXPECT_EQ(NextLine(reader), std::string(80, '7'));
    EXPECT_EQ(NextLine(reader), std::string(20, '7'));
    EXPECT_EQ(reader.ReadLine(), std::nullopt);

    // The scanner gone: the port is closed and opened again once a device is there.
    port.CloseMaster();
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    EXPECT_FALSE(reader.IsOpen());
    ScannerPort second;
    reader.SetDevice(second.Device());
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    EXPECT_TRUE(reader.IsOpen());

    CSerialBarcodeReader missing;
    missing.SetDevice("/nonexistent/ttyUSB9");
    EXPECT_EQ(missing.ReadLine(), std::nullopt);
    EXPECT_FALSE(missing.IsOpen());
    // 12345 is not an accepted baud rate, so Open fails even on a working device.
    EXPECT_FALSE(missing.Open(second.Device(), 12345)); // no such baud rate
}

// The window: a number typed and Enter, or scanned, becomes a grant in the day list.
class BonusTerminalWindowTest : public testing::Test {
protected:
    // Zero grants today keeps every ticket in these window tests within the daily limit.
    BonusTerminalWindowTest() {
        session.AnswerRows("SELECT NOW()", {{kServerTime, "1.5"}});
        session.AnswerRows("SELECT COUNT(*)", {{"0"}});
        session.AnswerRows("select `startTime`", {{kArrival, kDiscountEnd, "00:45:00"}});
    }

    void Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    QTableWidget* List(CBonusTerminalDlg& window) {
        return window.ItemAs<QTableWidget>(CBonusTerminalDlg::kIdDayList);
    }
    QString Status(CBonusTerminalDlg& window) {
        return window.ItemAs<QLabel>(CBonusTerminalDlg::kIdStatus)->text();
    }
    QLineEdit* Number(CBonusTerminalDlg& window) {
        return window.ItemAs<QLineEdit>(CBonusTerminalDlg::kIdTicketNumber);
    }

    PrivateSettings settings;
    TemporaryDirectory logs;
    FakeSqlSession session;
};

// The title is the issuer followed by the program name. The per-day limit and the scanner device
// are written to the settings on the first show.
TEST_F(BonusTerminalWindowTest, ATypedNumberAndEnterGrantEscapeDoesNotClose) {
    CBonusTerminalDlg window(session, "Duna Bolt", BonusDayLog(logs.Path(), ""));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Duna Bolt - Korvanta Bonus Terminal"));
    EXPECT_EQ(settings.Raw("Software\\Korvanta", "bonusPerDay")->dword, 10u); // written back on first show
    EXPECT_EQ(settings.Raw("Software\\Korvanta", "bonusBarcodeScannerDevice")->text, "");

    Number(window)->setFocus();
    QKeyEvent oe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ö"));
    QApplication::sendEvent(Number(window), &oe);
    for (const char* digits : {"1", "2", "3"}) {
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(digits));
        QApplication::sendEvent(Number(window), &digit);
    }
    // The "ö" key press and the three digits leave "0123" in the field. On Enter it is padded to
    // ten digits.
    EXPECT_EQ(Number(window)->text(), QStringLiteral("0123"));
    Key(Number(window), Qt::Key_Return);
    ASSERT_EQ(List(window)->rowCount(), 1);
    EXPECT_EQ(List(window)->item(0, 1)->text(), QStringLiteral("0000000123"));
    EXPECT_EQ(List(window)->item(0, 2)->text(), QStringLiteral("1 egység bónusz megadva"));
    EXPECT_EQ(Status(window), QStringLiteral("Bónusz megadva (Hátralévő idő: 00:45:00)"));
    // A grant clears the number field.
    EXPECT_TRUE(Number(window)->text().isEmpty());

    Key(Number(window), Qt::Key_Return); // empty: nothing
    EXPECT_EQ(List(window)->rowCount(), 1);
    // Escape keeps the window open; only close() hides it, and closing stores the maximized flag
    // as 0.
    Key(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settings.Raw("Software\\Korvanta", "bonusWndMaximized")->dword, 0u);
}

TEST_F(BonusTerminalWindowTest, AScannedLineBecomesAGrantALoneCrDoesNothing) {
    ScannerPort port;
    ASSERT_FALSE(port.Device().empty());
    // The device is stored before the window is built so that the window's poll uses this port.
    ASSERT_TRUE(WriteStored(stored::kBonusBarcodeScannerDevice, port.Device()));
    plat::ScriptedTimerService timers;
    CBonusTerminalDlg window(session, "", BonusDayLog(logs.Path(), ""));
    window.show();
    // Showing the window starts one polling timer, and closing stops it.
    ASSERT_EQ(timers.ActiveTimerCount(), 1u);
    timers.Advance(100ms); // the first poll opens the port, dropping what came before

    // Each attempt advances the scripted timer to poll and sleeps so the bytes can cross the pair,
    // up to 200 attempts.
    const auto pollUntilRows = [&](int rows) {
        for (int attempt = 0; attempt < 200 && List(window)->rowCount() < rows; ++attempt) {
            timers.Advance(100ms);
            std::this_thread::sleep_for(10ms);
        }
        return List(window)->rowCount();
    };
    port.Send("1234567890\r");
    ASSERT_EQ(pollUntilRows(1), 1);
    EXPECT_EQ(List(window)->item(0, 1)->text(), QStringLiteral("1234567890"));

    // The lone CR reaches the window before the next scan and gives no row and no statement.
    const std::size_t statementsBefore = session.Statements().size();
    port.Send("\r");
    port.Send("777\r");
    ASSERT_EQ(pollUntilRows(2), 2);
    for (int settle = 0; settle < 5; ++settle)
        timers.Advance(100ms);
    EXPECT_EQ(List(window)->rowCount(), 2);
    EXPECT_EQ(List(window)->item(1, 1)->text(), QStringLiteral("0000000777"));
    EXPECT_EQ(session.Statements()[statementsBefore], BonusTicketLookup("0000000777"));
    // The second grant sends as many statements as the first, so the total doubles only if the
    // lone CR sent none.
    EXPECT_EQ(session.Statements().size(), statementsBefore * 2);

    window.close();
    EXPECT_EQ(timers.ActiveTimerCount(), 0u);
}

} // namespace
