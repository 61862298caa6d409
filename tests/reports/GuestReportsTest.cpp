// The guest business reports against scripted sessions: the payment notes, the guest report's blocks
// (clerks, vouchers, door groups, the district-card line, the entries), closing open guests with
// its statements in order, the guest statistics' hours, days and lines, the event export's settings,
// lines and write failures, and the income cross tables.
#include "common/Base64.h"
#include "common/DateTime.h"
#include "common/SqlText.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "reports/EventExport.h"
#include "reports/GuestReport.h"
#include "reports/GuestStatistics.h"
#include "reports/IncomeSummary.h"
#include "reports/IncomeTables.h"
#include "reports/PaymentNoteFields.h"
#include "reports/ReportFiles.h"
#include "tests/net/SmtpPeer.h"
#include "tests/net/TestCertificates.h"
#include "tests/reports/ReportTestContext.h"
#include "tests/reports/SlotWatchingMessageBox.h"
#include "tests/support/FileContents.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestData.h"
#include "tests/views/support/FakeSqlSession.h"
#include "views/frame/ResultRow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

// Only card, door group, the two times and the door group's name are filled. The leading field
// stays 0 and the note stays empty.
GuestReportRow Entry(std::uint32_t card, std::uint32_t group, const char* name, const char* arrived,
                     const char* leaved) {
    return {0, card, group, arrived, leaved, name, ""};
}

// The arguments are swapped relative to ParseGuestPayment, which takes the note first and the time
// second.
GuestReportPayment Payment(const char* time, const char* note) {
    return ParseGuestPayment(note, time);
}

// The records of a CSV document as a spreadsheet reads them: ';' between fields, a field in double
// quotes may hold ';', line breaks and doubled quotes; records end in CRLF.
std::vector<std::vector<std::string>> CsvRecords(const std::string& document) {
    // Parsing starts with one record holding one empty field, so the first character always has a
    // field to land in. A document that ends in CRLF therefore ends with a record of one empty
    // field.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < document.size(); ++at) {
        const char c = document[at];
        // The reference is taken again on every pass, because the emplace_back calls below can
        // move the records and leave an older reference dangling.
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes, two quotes stand for one literal quote, and the index skips the
            // second of them.
            if (c == '"' && at + 1 < document.size() && document[at + 1] == '"')
                field += document[++at];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            // A quote outside quotes opens quoting wherever it occurs in the field. The quote
            // itself adds no character.
            quoted = true;
        } else if (c == ';') {
            // Every ';' opens a new field, so a record that ends in ';' ends with an empty field.
            // This is the trailing "" in the expected records below.
            records.back().emplace_back();
        } else if (c == '\r' && at + 1 < document.size() && document[at + 1] == '\n') {
            // Only CR followed by LF ends a record. A lone LF stays in the field, which is how a
            // clerk name with a line break comes back as one field.
            ++at;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    return records;
}

// The first record whose first field is `first`.
std::vector<std::string> RecordStartingWith(const std::string& document, const std::string& first) {
    // The search returns the first match only, so the tests choose first fields that occur once at
    // the start of a record.
    for (const std::vector<std::string>& record : CsvRecords(document)) {
        if (record.front() == first)
            return record;
    }
    // When nothing matches, an empty record comes back, and the comparison then fails.
    return {};
}

TEST(GuestReportTest, ReadsPaymentNotes) {
    const struct {
        const char* note;
        std::int64_t amount;
        const char* payMode;
        const char* clerk;
    } cases[] = {
        {"Fizetve: 1200; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: anna;", 1200, "[01] KESZPENZHUF", "anna"},
        {"Fizetve: 500; Utalványért fizetve: 700; Fizetési mód: Utalvány; Ügyintéző: béla;", 1200, "Utalvány",
         "béla"},
        {"Fizetve: 800; Ügyintéző: anna;", 800, "[01] KESZPENZHUF", "anna"},
        {"Fizetve:  -300; Fizetési mód: Bankkártya;", -300, "Bankkártya", ""},
        // A value with no ';' after it is not read; labels are matched with their case.
        {"Fizetve: 900", 0, "[01] KESZPENZHUF", ""},
        {"fizetve: 900; Fizetési mód: Kupon; ügyintéző: anna;", 0, "Kupon", ""},
        {"Fizetve: x; Fizetési mód: ", 0, "", ""},
    };
    // The amount is the plain payment plus the voucher part (500 + 700 = 1200), and spaces before
    // a number are accepted (" -300"). A note without the pay-mode label gets "[01] KESZPENZHUF".
    // A label that is present but has no ';' after its value gives an empty pay mode instead.
    for (const auto& c : cases) {
        // The time does not affect amount, pay mode or clerk, so every case uses the same one.
        const GuestReportPayment payment = ParseGuestPayment(c.note, "2024-05-02 10:00:00");
        EXPECT_EQ(payment.amount, c.amount) << c.note;
        EXPECT_EQ(payment.payMode, c.payMode) << c.note;
        EXPECT_EQ(payment.clerk, c.clerk) << c.note;
    }
}

TEST(GuestReportTest, DistrictCardDoorGroups) {
    const struct {
        const char* name;
        bool district;
    } cases[] = {{"Bervari felnőtt", true},
                 {"BERVARI", true},
                 {"Uszoda (bervari)", true},
                 {"Uszoda nem bervari", false},
                 {"NEM Bervari diák", false},
                 {"Uszoda", false},
                 {"<n/a>", false}};
    // The expected results show that "bervari" matches in any case and anywhere in the name. A
    // "nem" before it, also in any case, makes the door group not count.
    for (const auto& c : cases)
        EXPECT_EQ(IsDistrictCardDoorGroup(c.name), c.district) << c.name;
}

TEST(GuestReportTest, TwoClerksWithVouchersAndSubtotals) {
    GuestReportData data;
    data.fromText = "2024-05-01 00:00:00";
    data.toText = "2024-05-31 23:59:59";
    data.currency = "HUF";
    // In time order; the clerks are listed by name, each one's payments in time order.
    data.payments = {
        Payment("2024-05-02 09:00:00", "Fizetve: 1000; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: béla;"),
        Payment("2024-05-02 10:00:00", "Fizetve: 1200; Ügyintéző: anna;"),
        Payment("2024-05-03 11:00:00",
                "Fizetve: 500; Utalványért fizetve: 700; Fizetési mód: Utalvány; Ügyintéző: anna;"),
        Payment("2024-05-04 12:00:00", "Fizetve: 300; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: béla;"),
        Payment("2024-05-05 13:00:00", "Fizetve: 400; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: anna;"),
    };
    // Two entries are in district group 2 and one is in group 3. Card 12 never arrived, so it
    // counts as unused. Card 13 arrived but never left, so it counts as open.
    data.rows = {Entry(11, 2, "Bervari felnőtt", "2024-05-02 09:05:00", "2024-05-02 11:00:00"),
                 Entry(12, 3, "Uszoda", "", ""), Entry(13, 2, "Bervari felnőtt", "2024-05-03 10:00:00", "")};
    // A balance of -1 means one discount was given back, so the district line reads 2 - 1 = 1 of
    // the 3 entries, which is 33.333%.
    data.districtDiscountBalance = 1 - 2;

    // The cash total is 1000 + 1200 + 300 + 400 = 2900, because the payment with no pay mode
    // counts as cash. The voucher payment's 1200 gets its own block and stays out of the total
    // income and the count of payments. Clerks are ordered by name. Each clerk's block lists that
    // clerk's payments, then one subtotal per pay mode, including a zero voucher line. Door groups
    // print with ten-digit ids.
    EXPECT_EQ(GuestReportDocument(data),
              "Időszak kezdete:;2024-05-01 00:00:00;\r\n"
              "Időszak vége:;2024-05-31 23:59:59;\r\n\r\n"
              "[01] KESZPENZHUF:;2900 HUF;\r\n"
              "[01] KESZPENZHUF befizetési alkalmak:;4;\r\n\r\n"
              "Utalvány:;1200 HUF;\r\n"
              "Utalvány beváltási alkalmak:;1;\r\n\r\n"
              "Teljes bevétel:;2900 HUF;\r\n"
              "Befizetési alkalmak összesen:;4;\r\n\r\n"
              "2024-05-02 10:00:00;1200 HUF;[01] KESZPENZHUF;anna;\r\n"
              "2024-05-03 11:00:00;1200 HUF;Utalvány;anna;\r\n"
              "2024-05-05 13:00:00;400 HUF;[01] KESZPENZHUF;anna;\r\n"
              "\r\n"
              "1600 HUF;[01] KESZPENZHUF;2 db;anna;\r\n"
              "1200 HUF;Utalvány;1 db;anna;\r\n"
              "\r\n"
              "2024-05-02 09:00:00;1000 HUF;[01] KESZPENZHUF;béla;\r\n"
              "2024-05-04 12:00:00;300 HUF;[01] KESZPENZHUF;béla;\r\n"
              "\r\n"
              "1300 HUF;[01] KESZPENZHUF;2 db;béla;\r\n"
              "0 HUF;Utalvány;0 db;béla;\r\n"
              "\r\n"
              "Kiadott tételek:;3 db;\r\n\r\n"
              "[0000000002] Bervari felnőtt:;2 db;\r\n"
              "[0000000003] Uszoda:;1 db;\r\n"
              "\r\nBervari kedvezmény:;1 / 3 db;(33.333%)\r\n"
              "\r\nKód;Csoport;Érkezés;Távozás;Megjegyzés;\r\n"
              "11;[0000000002] Bervari felnőtt;2024-05-02 09:05:00;2024-05-02 11:00:00;;\r\n"
              "12;[0000000003] Uszoda;;;;\r\n"
              "13;[0000000002] Bervari felnőtt;2024-05-03 10:00:00;;;\r\n"
              "\r\n"
              "Fel nem használt belépők:;1 db;\r\n"
              "Lezáratlan belépők:;1 db;\r\n\r\n");
}

TEST(GuestReportTest, EdgesOfTheDocument) {
    GuestReportData empty;
    empty.fromText = "a";
    empty.toText = "b";
    empty.currency = "EUR";
    // With nothing in the data, the document has no pay-mode, clerk, door group, district, entry
    // or unused and open blocks. Only the period, the zero total and the zero item count remain.
    EXPECT_EQ(GuestReportDocument(empty), "Időszak kezdete:;a;\r\nIdőszak vége:;b;\r\n\r\n"
                                          "Teljes bevétel:;0 EUR;\r\nBefizetési alkalmak összesen:;0;\r\n\r\n"
                                          "Kiadott tételek:;0 db;\r\n\r\n");

    // More discounts given back than granted, with no entries: a signed count and no division by 0.
    GuestReportData givenBack = empty;
    // The ratio prints as 0.000% because there are no entries to divide by.
    givenBack.districtDiscountBalance = -2;
    EXPECT_NE(GuestReportDocument(givenBack).find("\r\nBervari kedvezmény:;-2 / 0 db;(0.000%)\r\n"),
              std::string::npos);

    // A door group id near the top of 32 bits costs one map entry; the first non-empty name is kept.
    GuestReportData highIds = empty;
    // Groups are listed by id, so 7 comes before 4294967294. The two rows with the large id share
    // one line with 2 db.
    highIds.rows = {Entry(1, 4294967294u, "", "", ""), Entry(2, 4294967294u, "Utolsó", "", ""),
                    Entry(3, 7, "Hetes", "", "")};
    const std::string document = GuestReportDocument(highIds);
    EXPECT_NE(document.find("Kiadott tételek:;3 db;\r\n\r\n[0000000007] Hetes:;1 db;\r\n"
                            "[4294967294] Utolsó:;2 db;\r\n"),
              std::string::npos)
        << document;

    // Sums beyond 32 bits.
    GuestReportData large = empty;
    // Each payment fits in 32 bits, but their sum of 4000000000 does not.
    large.payments = {Payment("t1", "Fizetve: 2000000000; Ügyintéző: a;"),
                      Payment("t2", "Fizetve: 2000000000; Ügyintéző: a;")};
    EXPECT_NE(GuestReportDocument(large).find("Teljes bevétel:;4000000000 EUR;"), std::string::npos);
}

// Names, notes, pay modes and clerks come from data: a ';', a quote or a line break in one of them
// stays inside its own cell.
TEST(GuestReportTest, TextsFromDataStayOneCellEach) {
    GuestReportData data;
    data.fromText = "2024-05-01 00:00:00";
    data.toText = "2024-05-31 23:59:59";
    data.currency = "HUF";
    // The door group's name and the note both carry ';'. The note also has a CRLF and quotes,
    // which must stay inside the entry's note cell.
    GuestReportRow entry = Entry(4711, 4, "Csoport; iskola", "2024-05-02 10:00:00", "");
    entry.note = "első sor\r\nmásodik \"sor\"; vége";
    data.rows = {entry};
    data.payments = {
        Payment("2024-05-02 10:00:00", "Fizetve: 1200; Fizetési mód: \"Kp\"; Ügyintéző: Kiss\nAnna;")};
    const std::string document = GuestReportDocument(data);

    EXPECT_EQ(RecordStartingWith(document, "4711"),
              (std::vector<std::string>{"4711", "[0000000004] Csoport; iskola", "2024-05-02 10:00:00", "",
                                        "első sor\r\nmásodik \"sor\"; vége", ""}))
        << document;
    EXPECT_EQ(RecordStartingWith(document, "[0000000004] Csoport; iskola:"),
              (std::vector<std::string>{"[0000000004] Csoport; iskola:", "1 db", ""}));
    EXPECT_EQ(RecordStartingWith(document, "2024-05-02 10:00:00"),
              (std::vector<std::string>{"2024-05-02 10:00:00", "1200 HUF", "\"Kp\"", "Kiss\nAnna", ""}));
    EXPECT_EQ(RecordStartingWith(document, "1200 HUF"),
              (std::vector<std::string>{"1200 HUF", "\"Kp\"", "1 db", "Kiss\nAnna", ""}));

    // Stepping whole days from 09:00 to 10:00 on 6 May gives a single day.
    const std::vector<SYSTEMTIME> days =
        StatisticsDaysOf({{2024, 5, 1, 6, 9, 0, 0, 0}, {2024, 5, 1, 6, 10, 0, 0, 0}});
    // Hours {9, 10} make a single hour column. A count row holds date, door group id, hour, count
    // and first arrival. The group's line holds its name, the count in that hour, its total and
    // its first arrival.
    const std::string statistics =
        GuestStatisticsDocument(days, {9, 10}, {{2, "Uszoda; felnőtt"}},
                                GuestHourCountsOf({{"2024-05-06", "2", "9", "3", "09:05:00"}}));
    EXPECT_EQ(RecordStartingWith(statistics, "Uszoda; felnőtt"),
              (std::vector<std::string>{"Uszoda; felnőtt", "3", "3", "09:05:00", ""}))
        << statistics;
}

// An amount beyond what a payment can have (as a fuzzer found: the largest 64-bit number beside any
// other payment) is told as unreadable and left out of every sum, which never wrap.
TEST(GuestReportTest, AmountsBeyondAPaymentAreToldNotSummed) {
    // The largest 64-bit value cannot be read as a payment amount.
    const GuestReportPayment largest =
        Payment("t1", "Fizetve: 9223372036854775807; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: a;");
    EXPECT_FALSE(largest.amountReadable);
    EXPECT_FALSE(
        Payment("t1", "Fizetve: 100; Utalványért fizetve: -2147483648; Ügyintéző: a;").amountReadable);
    // A 32-bit maximum in each part is still read, and the sum 4294967294 is kept without
    // wrapping.
    const GuestReportPayment bothAtTheTop =
        Payment("t1", "Fizetve: 2147483647; Utalványért fizetve: 2147483647; Ügyintéző: a;");
    EXPECT_TRUE(bothAtTheTop.amountReadable);
    EXPECT_EQ(bothAtTheTop.amount, 4294967294);

    GuestReportData data;
    data.currency = "HUF";
    data.payments = {largest, Payment("t2", "Fizetve: 1200; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: a;")};
    const std::string document = GuestReportDocument(data);
    // The unreadable payment stays out of the cash sum and the count, and is counted on its own
    // line. It is still listed with "olvashatatlan" in place of an amount. The clerk's subtotal
    // shows only the readable 1200, as 1 db.
    EXPECT_NE(document.find("[01] KESZPENZHUF:;1200 HUF;\r\n[01] KESZPENZHUF befizetési alkalmak:;1;\r\n\r\n"
                            "Teljes bevétel:;1200 HUF;\r\nBefizetési alkalmak összesen:;1;\r\n\r\n"
                            "Olvashatatlan összegű befizetések (nincsenek az összegekben):;1 db;\r\n\r\n"
                            "t1;olvashatatlan;[01] KESZPENZHUF;a;\r\nt2;1200 HUF;[01] KESZPENZHUF;a;\r\n\r\n"
                            "1200 HUF;[01] KESZPENZHUF;1 db;a;\r\n"),
              std::string::npos)
        << document;

    CIncomeItemTable byDoor;
    CIncomeItemTable byDoorGroup;
    const IncomeListRow huge{"t", "Pénztár", "[067] Fizetés", "Fizetve: 9223372036854775807;", "<n/a>", ""};
    const IncomeListRow ordinary{"t", "Pénztár", "[067] Fizetés", "Fizetve: 1680;", "<n/a>", ""};
    // The unreadable row returns 0 but is still counted among the rows, so the table shows 2 rows,
    // 1 unreadable and 1680 as the amount.
    EXPECT_EQ(AggregateIncomeList(huge, byDoor, byDoorGroup, false, "x"), 0);
    EXPECT_EQ(AggregateIncomeList(ordinary, byDoor, byDoorGroup, false, "x"), 1680);
    EXPECT_EQ(byDoor.amount, 1680);
    EXPECT_EQ(byDoor.count, 2);
    EXPECT_EQ(byDoor.unreadable, 1);
    EXPECT_EQ(byDoorGroup.groups.at(0).items.at(0).amount, 1680);
    // The summary page tells how many rows were counted as 0.
    EXPECT_NE(IncomeSummaryPage(SummariseIncomes({huge, ordinary}), {2024, 5, 4, 2, 10, 0, 0, 0})
                  .find("Olvashatatlan összegű sorok (0-val számolva): 1 db"),
              std::string::npos);

    // The sums hold at their ends instead of wrapping.
    EXPECT_EQ(AddAmounts(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(AddAmounts(std::numeric_limits<std::int64_t>::min(), -1),
              std::numeric_limits<std::int64_t>::min());
}

TEST(GuestReportTest, RowsFromTheServer) {
    // The zero dates read as empty times, and NULL as the door group's name reads as "<n/a>". The
    // note's ';' is passed through untouched.
    const GuestReportRow row =
        GuestReportRowFrom(ResultRow({"9", "123456", "4", "0000-00-00 00:00:00", "0000-00-00 00:00:00",
                                      "NULL", "Megjegyzés; pontosvessző"}));
    EXPECT_EQ(row.cardCode, 123456u);
    EXPECT_EQ(row.doorGroupId, 4u);
    EXPECT_EQ(row.arrived, "");
    EXPECT_EQ(row.leaved, "");
    EXPECT_EQ(row.doorGroupName, "<n/a>");
    // The file name joins the prefix, the start, "_-_" and the end, with spaces and colons turned
    // into underscores.
    EXPECT_EQ(PeriodCsvFileName("KorvantaGuestReport_", "2024-05-01 00:00:00", "2024-05-31 23:59:59"),
              "KorvantaGuestReport_2024-05-01_00_00_00_-_2024-05-31_23_59_59.csv");
}

// The report goes to the configured recipients over STARTTLS, as plain text that declares its
// character set; the operator hears the result, with the dialogue when Ctrl is held.
TEST(GuestReportMailTest, MailsTheReport) {
    TestCertificateAuthority authority;
    const TestKeyPair serverKeys = authority.IssueForLoopback();
    SmtpPeer peer({"--refuse", "nobody@x.hu"}, &serverKeys);
    plat::ScriptedMessageBox box;
    plat::ScriptedKeyState keys;
    // Runs the report with these recipients (none: the settings cannot be read) and gives its file.
    const auto report = [&](const char* recipients) {
        FakeSqlSession slot;
        FakeSqlSession unused;
        ReportTestContext test(slot, unused);
        if (recipients == nullptr)
            slot.FailWhenContains("`name`='smtpHost'");
        slot.AnswerRows("`name`='smtpHost'", {{"smtpHost", "127.0.0.1"},
                                              {"smtpPort", std::to_string(peer.Port())},
                                              {"mailFrom", "korvanta@site.hu"},
                                              {"mailRecipients", recipients == nullptr ? "" : recipients}});
        // Each payment row gives the note first and the time second.
        slot.AnswerRows("`event`=67", {{"Fizetve: 1200; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: Ödön;",
                                        "2024-03-02 10:00:00"}});
        WriteGuestReportWith(test.Context(), {true, true, nullptr});
        // The file name comes from the test context's default period, because this test sets none.
        return ReadReportText(test.Root() +
                              "/KorvantaGuestReport_2024-03-01_00_00_00_-_2024-03-31_00_00_00.csv");
    };

    const std::string document = report("anna@x.hu");
    // The first send shows exactly one box, the information box for success.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].text, "E-mail sikeresen elküldve!");
    EXPECT_EQ(box.Shown()[0].icon, plat::MessageIcon::Information);
    ASSERT_TRUE(peer.HasMessage(1));
    const std::string message = peer.Message(1);
    // The head runs up to and including the blank line that separates it from the body.
    const std::string head = message.substr(0, message.find("\r\n\r\n") + 4);
    // The subject is sent as a base64-encoded UTF-8 word, because it holds accented letters.
    EXPECT_NE(head.find("Subject: =?utf-8?B?" + Base64Encode("Korvanta vendég riport") + "?=\r\n"),
              std::string::npos)
        << head;
    EXPECT_NE(head.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Content-Language: hu\r\n"), std::string::npos) << head;
    EXPECT_NE(peer.Facts(1).find("\"tls\": true"), std::string::npos) << peer.Facts(1);
    // The body is the file's document, read back from its Windows-1250 bytes (and the line break
    // before the mail's closing dot).
    EXPECT_EQ(message.substr(head.size()), document + "\r\n");
    EXPECT_NE(document.find("1200 HUF;[01] KESZPENZHUF;1 db;Ödön;"), std::string::npos) << document;

    // Refused with Ctrl held: the failure with the dialogue.
    keys.SetModifiers(Qt::ControlModifier);
    // With Ctrl held, the failure text goes on to the server dialogue, which starts with the
    // peer's 220 greeting.
    report("nobody@x.hu");
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_EQ(box.Shown()[1].text.rfind("E-mail küldése sikertelen!\r\n\r\n220 ", 0), 0u)
        << box.Shown()[1].text;
    EXPECT_EQ(box.Shown()[1].icon, plat::MessageIcon::Warning);

    // No recipients: nothing sent, nothing shown; settings that cannot be read count as not sent.
    keys.SetModifiers({});
    // An empty recipient list sends nothing and adds no box.
    report("");
    EXPECT_EQ(box.Shown().size(), 2u);
    // Settings that fail to read add a warning without the dialogue, because Ctrl is no longer
    // held.
    report(nullptr);
    ASSERT_EQ(box.Shown().size(), 3u);
    EXPECT_EQ(box.Shown()[2].text, "E-mail küldése sikertelen!");
    // Only the first send reached the peer.
    EXPECT_FALSE(peer.HasMessage(2));
}

class CloseOpenedGuestsTest : public testing::Test {
protected:
    CloseOpenedGuestsTest() {
        // The period runs from 3 May 00:00 to 31 May 23:59:59, and these bounds appear in the
        // close statement and in the question.
        m_test.Context().period = {{2024, 5, 5, 3, 0, 0, 0, 0}, {2024, 5, 5, 31, 23, 59, 59, 0}};
        // The card codes "0" and "NULL" get no update in the expected statements below; only 1001
        // and 1002 do.
        m_slot.AnswerRows("SELECT u.cardCode", {{"1001"}, {"0"}, {"NULL"}, {"1002"}});
        m_slot.AnswerRows("disposableGuestCardsOrArmbands", {{"1"}});
        // No mail settings come back, so no mail is sent after the report.
        m_slot.AnswerRows("`name`='smtpHost'", {});
    }
    // The changing statements sent after the report, each followed by its audit.
    std::vector<std::string> Changes() const {
        // Only statements that start with UPDATE, or with the audit insert, are kept. This leaves
        // out the reads of the report and of the cards.
        std::vector<std::string> changes;
        for (const std::string& statement : m_slot.Statements()) {
            if (statement.rfind("UPDATE", 0) == 0 || statement.rfind("insert into clientqueries", 0) == 0)
                changes.push_back(statement);
        }
        return changes;
    }

    FakeSqlSession m_slot;
    FakeSqlSession m_unused;
    ReportTestContext m_test{m_slot, m_unused};
    plat::ScriptedMessageBox m_box;
    plat::ScriptedKeyState m_keys;
};

TEST_F(CloseOpenedGuestsTest, ClosesAfterTheReportAndAuditsEachChange) {
    // The Yes answer is queued for the confirmation box, which is asked before any change is made.
    m_box.QueueAnswer(plat::MessageAnswer::Yes);
    CloseOpenedGuestsWith(m_test.Context(), nullptr);

    // The close statement sets the leave time to the arrival time of every entry that arrived
    // within the period and never left.
    const std::string close =
        "UPDATE `guests` SET `leaved`=`arrived` WHERE `arrived`>='2024-05-03 00:00:00' AND "
        "`arrived`<='2024-05-31 23:59:59' AND `leaved`='0000-00-00 00:00:00'";
    const std::string first = "UPDATE `users` SET `accessMode`=0, `enteredToArea`=0, `stayInArea`=0 WHERE "
                              "`cardCode`='1001' AND `guest`>0";
    const std::string second = "UPDATE `users` SET `accessMode`=0, `enteredToArea`=0, `stayInArea`=0 WHERE "
                               "`cardCode`='1002' AND `guest`>0";
    // Each change is followed at once by its audit statement. The close comes first, and then one
    // card reset per valid code, in the order the codes were read.
    EXPECT_EQ(Changes(), (std::vector<std::string>{close, BuildAuditQuery(close), first,
                                                   BuildAuditQuery(first), second, BuildAuditQuery(second)}));
    ASSERT_EQ(m_box.Shown().size(), 2u);
    EXPECT_EQ(m_box.Shown()[0].buttons, plat::MessageButtons::YesNo);
    // The question offers Yes and No, with No as the default.
    EXPECT_EQ(plat::DefaultAnswer(m_box.Shown()[0]), plat::MessageAnswer::No);
    EXPECT_NE(m_box.Shown()[0].text.find("\n\n2024-05-03 00:00:00 - 2024-05-31 23:59:59\n\nFIGYELEM!"),
              std::string::npos);
    EXPECT_EQ(m_box.Shown()[1].text, "Lezárási művelet sikeres!");
    // The report was made first, locally (no web report), and no mail went without recipients.
    EXPECT_EQ(m_test.Files(), (std::vector<std::string>{
                                  "KorvantaGuestReport_2024-05-03_00_00_00_-_2024-05-31_23_59_59.csv"}));
    // The slot is closed again at the end.
    EXPECT_FALSE(m_slot.IsOpen());
}

TEST_F(CloseOpenedGuestsTest, AnswersAndFailures) {
    // No: nothing changes and no report is made.
    m_box.QueueAnswer(plat::MessageAnswer::No);
    CloseOpenedGuestsWith(m_test.Context(), nullptr);
    EXPECT_TRUE(m_slot.Statements().empty());
    EXPECT_TRUE(m_test.Files().empty());

    // Shift and Ctrl: every guest user first; a failing card update stops the rest and is told.
    m_keys.SetModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    // The card 1001 update fails. It is still the last change sent: neither its audit nor the 1002
    // update follows it.
    m_slot.FailWhenContains("`cardCode`='1001'");
    m_box.QueueAnswer(plat::MessageAnswer::Yes);
    CloseOpenedGuestsWith(m_test.Context(), nullptr);
    const std::vector<std::string> changes = Changes();
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0], ResetAllGuestUsersStatement());
    EXPECT_EQ(changes[1], BuildAuditQuery(ResetAllGuestUsersStatement()));
    EXPECT_EQ(changes.back(),
              "UPDATE `users` SET `accessMode`=0, `enteredToArea`=0, `stayInArea`=0 WHERE `cardCode`='1001' "
              "AND `guest`>0");
    EXPECT_EQ(m_box.Shown().back().text, "Lezárási művelet sikertelen,\npróbálja újra!");
    EXPECT_EQ(m_box.Shown().back().icon, plat::MessageIcon::Warning);
}

// The report is the only record of the entries open before the closing, which cannot be undone: a
// failed statement of the report, or its file, stops the closing before anything changes. A report
// read in part never reaches the recipients; a whole one whose file failed still does.
TEST(CloseOpenedGuestsFailureTest, NothingIsClosedWithoutTheWholeReport) {
    // Each case names the statement fragment that fails, whether the failure comes when the result
    // is read, the word the final warning must contain, and whether the mail still goes out.
    const struct {
        const char* what;
        const char* failing;
        bool resultFails;
        const char* reason;
        bool mailed;
    } cases[] = {
        {"entries", "FROM `guests` g LEFT JOIN `users` u ON u.id=g.userId LEFT JOIN", false, "adatait",
         false},
        {"payments", "`event`=67", false, "adatait", false},
        {"payments' result", "`event`=67", true, "adatait", false},
        {"discounts given back", "`event`=82", false, "adatait", false},
        {"the file", nullptr, false, "fájlját", true},
    };
    // One peer serves every case, so the number of messages it holds only grows across them.
    const SmtpPeer peer;
    int mails = 0;
    for (const auto& c : cases) {
        FakeSqlSession slot;
        FakeSqlSession unused;
        ReportTestContext test(slot, unused);
        TemporaryDirectory folder;
        // A file stands where the report root's parent folder should be, so the folder, and with
        // it the report's file, cannot be created.
        if (c.failing == nullptr) {
            // The report root cannot be made below a file.
            std::ofstream(folder.FilePath("file")) << "x";
            test.Context().reportRoot = folder.FilePath("file") + "/KorvantaReports";
        } else if (c.resultFails) {
            slot.FailResultWhenContains(c.failing);
        } else {
            slot.FailWhenContains(c.failing);
        }
        // One open card is scripted, so an UPDATE would be sent if the closing went ahead.
        slot.AnswerRows("SELECT u.cardCode", {{"1001"}});
        slot.AnswerRows("`name`='smtpHost'", {{"smtpHost", "127.0.0.1"},
                                              {"smtpPort", std::to_string(peer.Port())},
                                              {"mailFrom", "korvanta@site.hu"},
                                              {"mailRecipients", "anna@x.hu"}});
        plat::ScriptedMessageBox box;
        box.QueueAnswer(plat::MessageAnswer::Yes);
        const plat::ScriptedKeyState keys;
        CloseOpenedGuestsWith(test.Context(), nullptr);

        // No UPDATE of any kind is sent, neither the close nor a card reset.
        for (const std::string& statement : slot.Statements())
            EXPECT_NE(statement.rfind("UPDATE", 0), 0u) << c.what << ": " << statement;
        // Only the file case adds a message. The check that no further message exists keeps every
        // other case from sending one.
        if (c.mailed)
            ++mails;
        EXPECT_EQ(peer.HasMessage(mails), c.mailed) << c.what;
        EXPECT_FALSE(peer.HasMessage(mails + 1)) << c.what;
        // The boxes are the confirmation, then the mail success when a mail went out, and last the
        // warning that the closing did not happen.
        ASSERT_EQ(box.Shown().size(), c.mailed ? 3u : 2u) << c.what;
        if (c.mailed) {
            EXPECT_EQ(box.Shown()[1].text, "E-mail sikeresen elküldve!") << c.what;
        }
        EXPECT_NE(box.Shown().back().text.find("A lezárás nem történt meg"), std::string::npos) << c.what;
        EXPECT_NE(box.Shown().back().text.find(c.reason), std::string::npos)
            << c.what << ": " << box.Shown().back().text;
        EXPECT_EQ(box.Shown().back().icon, plat::MessageIcon::Warning) << c.what;
        // The failure is also reported through the context's messages, not only in the box.
        EXPECT_FALSE(test.Messages().empty()) << c.what;
        EXPECT_FALSE(slot.IsOpen()) << c.what;
    }
}

TEST(GuestStatisticsTest, HoursAndDays) {
    const struct {
        SYSTEMTIME from;
        SYSTEMTIME to;
        unsigned first;
        unsigned end;
        std::vector<std::string> days;
    } cases[] = {
        {{2024, 5, 1, 6, 8, 0, 0, 0}, {2024, 5, 1, 6, 18, 30, 0, 0}, 8, 19, {"2024-05-06 (hétfő)"}},
        {{2024, 5, 1, 6, 8, 0, 0, 0}, {2024, 5, 1, 6, 18, 0, 0, 0}, 8, 18, {"2024-05-06 (hétfő)"}},
        {{2024, 5, 1, 6, 8, 0, 0, 0}, {2024, 5, 1, 6, 18, 0, 1, 0}, 8, 19, {"2024-05-06 (hétfő)"}},
        // From 20:00 to 06:00 next day: the second 20:00 lies after the end.
        {{2024, 5, 1, 4, 20, 0, 0, 0}, {2024, 5, 1, 5, 6, 0, 0, 0}, 20, 20, {"2024-05-04 (szombat)"}},
        {{2024, 5, 1, 11, 0, 0, 0, 0},
         {2024, 5, 1, 13, 0, 0, 0, 0},
         0,
         0,
         {"2024-05-11 (szombat)", "2024-05-12 (vasárnap)", "2024-05-13 (hétfő)"}},
    };
    // The first hour is the start's hour. The end hour is the end's hour, plus one when the end
    // lies past the full hour (18:00 gives 18, 18:00:01 and 18:30 give 19). Days step by whole
    // days from the start and are kept while they do not lie past the end. From 11 May 00:00 to 13
    // May 00:00 that gives three days, the last falling exactly on the end.
    for (const auto& c : cases) {
        const ReportPeriod period{c.from, c.to};
        const StatisticsHours hours = StatisticsHoursOf(period);
        EXPECT_EQ(hours.first, c.first);
        EXPECT_EQ(hours.end, c.end);
        // Each day is labelled with its date and its Hungarian weekday name.
        std::vector<std::string> days;
        for (const SYSTEMTIME& day : StatisticsDaysOf(period))
            days.push_back(FormatDateTime(day).substr(0, 10) + " (" + HungarianWeekdayName(day.wDayOfWeek) +
                           ")");
        EXPECT_EQ(days, c.days);
    }
}

TEST(GuestStatisticsTest, LinesAndTotals) {
    const std::vector<SYSTEMTIME> days =
        StatisticsDaysOf({{2024, 5, 1, 6, 0, 0, 0, 0}, {2024, 5, 1, 7, 0, 0, 0, 0}});
    // Group 2 has guests only between 10:00 and 10:59, and one before the hours counted, which is
    // still its first arrival; group 3 has none; 7 May has no guest at all.
    const GuestHourCounts counts = GuestHourCountsOf({{"2024-05-06", "2", "10", "3", "10:05:00"},
                                                      {"2024-05-06", "2", "7", "1", "07:40:00"},
                                                      {"2024-05-06", "4", "11", "2", "11:30:00"}});
    // Hours {9, 12} give the columns 9-10, 10-11 and 11-12. Group 2's single guest at 7 is left
    // out of its total of 3 but still gives its first arrival of 07:40. Group 3 has no counts, so
    // it has no line. The total line sums each hour column and then all of them, with no
    // first-arrival cell. A day with no counts still gets its heading and a line of zero totals.
    EXPECT_EQ(GuestStatisticsDocument(days, {9, 12}, {{2, "Uszoda"}, {3, "Szauna"}, {4, "Bervari"}}, counts),
              "2024-05-06 (hétfő);9-10h;10-11h;11-12h;Összesen;Első érkező;\r\n"
              "Uszoda;;3;;3;07:40:00;\r\n"
              "Bervari;;;2;2;11:30:00;\r\n"
              "Összesen;0;3;2;5;\r\n\r\n"
              "2024-05-07 (kedd);9-10h;10-11h;11-12h;Összesen;Első érkező;\r\n"
              "Összesen;0;0;0;0;\r\n\r\n");
    // No hours: the heading and a zero total; the counts outside the hours give no line.
    EXPECT_EQ(GuestStatisticsDocument({days[0]}, {20, 20}, {{2, "Uszoda"}}, counts),
              "2024-05-06 (hétfő);Összesen;Első érkező;\r\nÖsszesen;0;\r\n\r\n");
}

TEST(GuestStatisticsTest, WritesTheFileEvenWithoutAServer) {
    FakeSqlSession slot;
    FakeSqlSession unused;
    ReportTestContext test(slot, unused);
    test.Context().period = {{2024, 5, 1, 6, 8, 0, 0, 0}, {2024, 5, 1, 6, 9, 0, 0, 0}};
    // The slot cannot connect, yet the file is still created, left empty, and opened itself
    // instead of its folder.
    slot.ScriptOpens({ISqlSession::OpenResult::kNoConnection});
    WriteGuestStatisticsWith(test.Context());
    const std::string file = "KorvantaGuestStatistics_2024-05-06_08_00_00_-_2024-05-06_09_00_00.csv";
    EXPECT_EQ(test.Files(), std::vector<std::string>{file});
    EXPECT_EQ(ReadFile(test.Root() + "/" + file), "");
    EXPECT_EQ(test.OpenedPaths(), std::vector<std::string>{test.Root() + "/" + file});
}

TEST(EventExportTest, SettingsTypesAndPaths) {
    // NULL and empty settings give the card code as the person's id and the default column names
    // in the header.
    const EventExportSettings defaults =
        EventExportSettingsFrom(ResultRow({"NULL", "NULL", "", "NULL", "NULL"}));
    EXPECT_EQ(defaults.personId, ExportPersonId::kCardCode);
    EXPECT_EQ(EventExportHeader(defaults), "PERSONID;DATE;TIME;TYPE\r\n");
    // A setting of "2" picks the identifier, and the four texts after it replace the header's
    // column names.
    const EventExportSettings own =
        EventExportSettingsFrom(ResultRow({"2", "Azonosító", "Nap", "Idő", "Típus"}));
    EXPECT_EQ(own.personId, ExportPersonId::kIdentifier);
    EXPECT_EQ(EventExportHeader(own), "Azonosító;Nap;Idő;Típus\r\n");

    // Text ids are tested as texts: "HU123" and "A12" are kept; empty, NULL and "0" are not.
    EventExportSettings vat;
    vat.personId = ExportPersonId::kVatNumber;
    const std::string statement = EventExportStatement(vat, "2024-05-01 06:00:00", "2024-05-31 23:59:59");
    EXPECT_EQ(statement.substr(0, 18), "select u.VATNumber");
    // VAT numbers are text, so the statement filters them as text. Card codes are numbers and are
    // filtered with "> 0".
    EXPECT_NE(statement.find("and IFNULL(u.VATNumber,'')<>'' AND u.VATNumber<>'0' order by e.time asc"),
              std::string::npos);
    EXPECT_NE(EventExportStatement(defaults, "a", "b").find("and u.cardCode>0 order by"), std::string::npos);

    const std::pair<std::uint32_t, unsigned> types[] = {{3, 30},  {4, 1},   {5, 10}, {6, 1}, {9, 40},
                                                        {10, 20}, {15, 10}, {7, 0},  {0, 0}, {99, 0}};
    // The function of each event maps to an export type. Functions not in the mapping give 0, and
    // types are always written with two digits (1 gives "01", 0 gives "00").
    for (const auto& [function, type] : types)
        EXPECT_EQ(ExportTypeOfFunction(function), type) << function;
    EXPECT_EQ(EventExportLine(ResultRow({"HU123", "2024.05.02", "08:00:00", "9"})),
              "HU123;2024.05.02;08:00:00;40\r\n");
    EXPECT_EQ(EventExportLine(ResultRow({"77", "2024.05.02", "08:00:00", "7"})),
              "77;2024.05.02;08:00:00;00\r\n");

    const std::pair<const char*, const char*> paths[] = {{"/home/a/export", "/home/a/export.csv"},
                                                         {"/home/a/export.txt", "/home/a/export.txt"},
                                                         {"/home/a.b/export", "/home/a.b/export.csv"},
                                                         {"/home/a/export.CSV", "/home/a/export.CSV"}};
    // ".csv" is added only when the chosen name's last part has no extension. A dot in a folder
    // name does not count, and an existing extension is kept in any case.
    for (const auto& [chosen, target] : paths)
        EXPECT_EQ(EventExportTargetPath(chosen), target);
}

class EventExportRunTest : public testing::Test {
protected:
    EventExportRunTest() {
        // The period is 2 May from 06:00 to 18:00. All-NULL settings mean the card code is the id.
        // The two events have functions 4 and 9, which export as 01 and 40.
        m_test.Context().period = {{2024, 5, 1, 2, 6, 0, 0, 0}, {2024, 5, 1, 2, 18, 0, 0, 0}};
        m_slot.AnswerRows("nexOnTimeExportsVATNumberInsteadOfCardCode",
                          {{"NULL", "NULL", "NULL", "NULL", "NULL"}});
        m_slot.AnswerRows("select u.cardCode",
                          {{"1001", "2024.05.02", "08:00:00", "4"}, {"1002", "2024.05.02", "09:30:00", "9"}});
    }

    FakeSqlSession m_slot;
    FakeSqlSession m_unused;
    ReportTestContext m_test{m_slot, m_unused};
    TemporaryDirectory m_folder;
    plat::ScriptedFileChooser m_chooser;
    plat::ScriptedMessageBox m_box;
};

TEST_F(EventExportRunTest, WritesTheChosenFile) {
    // The chosen name has no extension, so the file is written as export.csv.
    m_chooser.QueueChoice(m_folder.FilePath("export"));
    RunEventExportCommand(m_test.Context(), nullptr);
    EXPECT_EQ(ReadFile(m_folder.FilePath("export.csv")),
              "PERSONID;DATE;TIME;TYPE\r\n1001;2024.05.02;08:00:00;01\r\n1002;2024.05.02;09:30:00;40\r\n");
    ASSERT_EQ(m_chooser.Shown().size(), 1u);
    EXPECT_EQ(m_chooser.Shown()[0].request.title, "Exportálás nexOnTime szoftverhez...");
    // The dialog does not ask: the question comes after ".csv" is added (the file did not exist).
    EXPECT_FALSE(m_chooser.Shown()[0].request.promptOverwrite);
    EXPECT_NE(
        m_slot.Statements().back().find("e.time>='2024-05-02 06:00:00' and e.time<='2024-05-02 18:00:00'"),
        std::string::npos);
    EXPECT_TRUE(m_box.Shown().empty());

    // Cancelled: nothing is read or written.
    const std::size_t statements = m_slot.Statements().size();
    // No choice is queued any more, so the chooser acts as cancelled.
    RunEventExportCommand(m_test.Context(), nullptr);
    EXPECT_EQ(m_slot.Statements().size(), statements);
}

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode writes the text byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(EventExportRunTest, AFileThatCannotBeCreatedIsTold) {
    // The folder does not exist, so the file cannot be created. The message names the path as it
    // was chosen.
    m_chooser.QueueChoice(m_folder.FilePath("missing/export.csv"));
    RunEventExportCommand(m_test.Context(), nullptr);
    ASSERT_EQ(m_box.Shown().size(), 1u);
    EXPECT_EQ(m_box.Shown()[0].text,
              "Az exportfájl nem hozható létre:\n" + m_folder.FilePath("missing/export.csv"));
}

// A refused event statement must not leave a header-only file in place of the earlier one.
TEST_F(EventExportRunTest, ARefusedStatementKeepsTheEarlierFileAndIsTold) {
    WriteText(m_folder.FilePath("export.csv"), "earlier");
    m_slot.FailWhenContains("select u.cardCode");
    // Yes answers the overwrite question, so the export goes on to the failing statement.
    m_box.QueueAnswer(plat::MessageAnswer::Yes);
    m_chooser.QueueChoice(m_folder.FilePath("export.csv"));
    RunEventExportCommand(m_test.Context(), nullptr);
    EXPECT_EQ(ReadFile(m_folder.FilePath("export.csv")), "earlier");
    ASSERT_EQ(m_box.Shown().size(), 2u);
    EXPECT_EQ(m_box.Shown()[1].text, "Az exportálás sikertelen, az események lekérdezése nem sikerült.\n"
                                     "Az előző fájl változatlan maradt:\n" +
                                         m_folder.FilePath("export.csv"));
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Each way the export fails is told in a box only once the slot that read the events is closed (the
// box waits for the operator), and leaves no file: a full disk found only when the last of the
// buffered lines is written out too.
TEST(EventExportFailureTest, IsToldOnceTheSlotIsClosedAndLeavesNoFile) {
    const struct {
        const char* what;
        const char* target;
        bool refused;
        bool diskFull;
        const char* text;
    } cases[] = {
        {"no file", "missing/export.csv", false, false, "Az exportfájl nem hozható létre:\n"},
        {"statement refused", "export.csv", true, false,
         "Az exportálás sikertelen, az események lekérdezése nem sikerült.\nAz előző fájl változatlan "
         "maradt:\n"},
        {"disk full", "export.csv", false, true, "Az exportálás megszakadt, a fájl nem írható:\n"},
    };
    for (const auto& c : cases) {
        FakeSqlSession slot;
        FakeSqlSession unused;
        // More lines than the full disk below takes.
        slot.AnswerRows("select u.cardCode",
                        FakeSqlSession::Rows(400, {"1001", "2024.05.02", "08:00:00", "4"}));
        if (c.refused)
            slot.FailWhenContains("select u.cardCode");
        ReportTestContext test(slot, unused);
        const TemporaryDirectory folder;
        plat::ScriptedFileChooser chooser;
        chooser.QueueChoice(folder.FilePath(c.target));
        // The box records whether the slot was still open each time a box was shown.
        const SlotWatchingMessageBox box({&slot});
        {
            // The limit lives only in this block, so it is gone before the folder is inspected.
            // IsSet confirms that the limit took effect, so the disk-full case really runs.
            std::optional<FileSizeLimit> limit;
            if (c.diskFull) {
                ASSERT_TRUE(limit.emplace(4096).IsSet());
            }
            RunEventExportCommand(test.Context(), nullptr);
        }
        // The folder is empty, so no part-written or temporary file is left behind.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.what;
        EXPECT_FALSE(slot.IsOpen()) << c.what;
        ASSERT_EQ(box.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(box.Boxes()[0].request.text, c.text + folder.FilePath(c.target)) << c.what;
        EXPECT_FALSE(box.Boxes()[0].slotHeld) << c.what;
    }
}

// "export" becomes "export.csv" before the question, so the question names the file that is replaced.
TEST_F(EventExportRunTest, TheQuestionNamesTheFileWithItsExtension) {
    WriteText(m_folder.FilePath("export.csv"), "earlier");
    // No is queued for the overwrite question, and that answer stops the export before any
    // statement is sent.
    m_box.QueueAnswer(plat::MessageAnswer::No);
    m_chooser.QueueChoice(m_folder.FilePath("export"));
    RunEventExportCommand(m_test.Context(), nullptr);
    ASSERT_EQ(m_box.Shown().size(), 1u);
    EXPECT_EQ(m_box.Shown()[0].text,
              "A(z) " + m_folder.FilePath("export.csv") + " fájl már létezik.\nLecseréli?");
    EXPECT_EQ(plat::DefaultAnswer(m_box.Shown()[0]), plat::MessageAnswer::No);
    EXPECT_EQ(ReadFile(m_folder.FilePath("export.csv")), "earlier");
    EXPECT_TRUE(m_slot.Statements().empty());

    m_box.QueueAnswer(plat::MessageAnswer::Yes);
    m_chooser.QueueChoice(m_folder.FilePath("export"));
    RunEventExportCommand(m_test.Context(), nullptr);
    EXPECT_EQ(ReadFile(m_folder.FilePath("export.csv")),
              "PERSONID;DATE;TIME;TYPE\r\n1001;2024.05.02;08:00:00;01\r\n1002;2024.05.02;09:30:00;40\r\n");
}

IncomeListRow IncomeRow(const char* event, const char* door, const char* note, const char* user,
                        const char* doorGroup) {
    // The fields go in this order: time, door, event, note, user, door group.
    return {"2024-05-02 10:00:00", door, event, note, user, doorGroup};
}

TEST(IncomeTablesTest, AmountsOfPaymentRows) {
    const struct {
        const char* event;
        const char* note;
        bool parking;
        std::int64_t amount;
    } cases[] = {
        {"[067] Fizetés", "Fizetve: 2000; Visszajáró: 500;", false, 1500},
        {"[067] Fizetés", "Fizetve: 2000; Visszajáró: 2500;", false, 0},
        {"[023] Parkolójegy", "Fizetve: 2000", false, 2000},
        {"[067] Fizetés", "Fizetve: 2000; Visszajáró: -300;", false, 2000},
        {"[058] Parkoló fizetés", "Fizetve: 700;", true, 700},
        {"[058] Parkoló fizetés", "Fizetve: 700;", false, 0},
        {"[067] Fizetés", "Fizetve: 700;", true, 0},
        {"[004] Belépés", "Fizetve: 700;", false, 0},
    };
    // The amount is what was paid minus the change (2000 - 500 = 1500). Change above the payment
    // gives 0, and negative change is ignored. Event 023 is read even without a closing ';'. Only
    // 058 counts in parking mode; otherwise only 067 and 023 count, and 004 never does.
    for (const auto& c : cases) {
        CIncomeItemTable doors, groups;
        EXPECT_EQ(AggregateIncomeList(IncomeRow(c.event, "Pénztár", c.note, "Kiss Anna", "Uszoda"), doors,
                                      groups, c.parking, "Készpénz"),
                  c.amount)
            << c.event << " " << c.note;
        // This recomputes from the event code whether the case counts in the current mode.
        const bool counted = std::string(c.event).find(c.parking ? "058" : "067") != std::string::npos ||
                             (!c.parking && std::string(c.event).find("023") != std::string::npos);
        EXPECT_EQ(doors.count, counted ? 1 : 0) << c.event;
        EXPECT_EQ(doors.amount, c.amount);
    }
}

TEST(IncomeTablesTest, GroupsItemsAndLines) {
    CIncomeItemTable doors, groups;
    AggregateIncomeList(IncomeRow("[067] F", "Pénztár", "Fizetve: 1000;", "Kiss Anna", "Uszoda"), doors,
                        groups, false, "Készpénz");
    AggregateIncomeList(IncomeRow("[067] F", "Pénztár", "Fizetve: 500;", "Nagy Béla", "Uszoda"), doors,
                        groups, false, "Bankkártya");
    AggregateIncomeList(IncomeRow("[023] F", "Pénztár", "Fizetve: 300;", "<n/a>", "Uszoda"), doors, groups,
                        false, "Készpénz");
    // All three rows share one door, so they all land in one door group. Items are named after the
    // door group and the payment label. The row whose user is "<n/a>" becomes "Vendég" and its
    // line keeps only the first three fields.
    ASSERT_EQ(doors.groups.size(), 1u);
    const CIncomeGroupTable& desk = doors.groups[0];
    EXPECT_EQ(desk.name, "Pénztár");
    EXPECT_EQ(desk.count, 3);
    EXPECT_EQ(desk.amount, 1800);
    ASSERT_EQ(desk.items.size(), 3u);
    EXPECT_EQ(desk.items[0].name, "Uszoda (Készpénz)");
    EXPECT_EQ(desk.items[1].name, "Uszoda (Bankkártya)");
    EXPECT_EQ(desk.items[2].name, "Vendég");
    EXPECT_EQ(desk.items[0].lines,
              std::vector<std::string>{"2024-05-02 10:00:00\tPénztár\tFizetve: 1000;\tKiss Anna\tUszoda"});
    EXPECT_EQ(desk.items[2].lines, std::vector<std::string>{"2024-05-02 10:00:00\tPénztár\tFizetve: 300;"});
    // By door group, the guest row leaves its own door group and goes to a "Vendég" group, whose
    // item is the door without a label.
    ASSERT_EQ(groups.groups.size(), 2u);
    EXPECT_EQ(groups.groups[0].name, "Uszoda");
    EXPECT_EQ(groups.groups[0].items[0].name, "Pénztár (Készpénz)");
    EXPECT_EQ(groups.groups[1].name, "Vendég");
    EXPECT_EQ(groups.groups[1].items[0].name, "Pénztár");

    // Parking mode: no label; a free exit outside the free time still leaves both groups, uncounted.
    CIncomeItemTable parkDoors, parkGroups;
    AggregateIncomeList(IncomeRow("[058] P", "Kijárat", "Fizetve: 400;", "Kiss Anna", "Bérlők"), parkDoors,
                        parkGroups, true, "Készpénz");
    // In parking mode an item is named after the door group alone, without the payment label.
    EXPECT_EQ(parkDoors.groups[0].items[0].name, "Bérlők");
    // A 025 exit outside the free time creates the free-time group but counts nothing in it. The
    // next exit inside the free time counts 1, so the doors table shows 2 rows with only the 400
    // paid.
    AggregateIncomeList(IncomeRow("[025] P", "Kijárat", "Díjköteles", "<n/a>", ""), parkDoors, parkGroups,
                        true, "");
    EXPECT_EQ(parkGroups.groups.back().name, "Vendég (ingyenes időn belül)");
    EXPECT_EQ(parkGroups.groups.back().count, 0);
    AggregateIncomeList(IncomeRow("[025] P", "Kijárat", "ingyenes időn belül", "<n/a>", ""), parkDoors,
                        parkGroups, true, "");
    EXPECT_EQ(parkGroups.groups.back().count, 1);
    EXPECT_EQ(parkDoors.groups[0].items.back().name, "Vendég (ingyenes időn belül)");
    EXPECT_EQ(parkDoors.count, 2);
    EXPECT_EQ(parkDoors.amount, 400);
}

// The payments of the guest business as the events view shows them: two clerks' guest payments at the
// cash desk, a user's pass payment, one with change given back, and an access that is not counted.
TEST(IncomeTablesTest, SummaryPage) {
    // Cell 1 is the time, 2 the door, 3 the event, 4 the note, 5 the user and 10 the door group.
    const std::vector<std::vector<std::string>> cells = {
        {"", "2024-05-02 09:01:00", "Pénztár", "[067] Fizetés",
         "Fizetve: 2400; Fizetési mód: [01] KESZPENZHUF;", "<n/a>", "", "", "", "", "Uszoda felnőtt"},
        {"", "2024-05-02 10:11:00", "Pénztár", "[067] Fizetés",
         "Fizetve: 500; Utalványért fizetve: 700; Fizetési mód: Utalvány;", "<n/a>", "", "", "", "",
         "Bervari"},
        {"", "2024-05-03 14:21:00", "Pénztár", "[067] Fizetés",
         "Fizetve: 2000; Visszajáró: 500; Fizetési mód: [04] BANKKARTYA;", "Kiss <Anna>", "", "", "", "",
         "Bérlők"},
        {"", "2024-05-03 15:31:00", "Recepció", "[067] Fizetés", "Fizetve: 900;", "Kiss <Anna>", "", "", "",
         "", "Bérlők"},
        {"", "2024-05-03 16:00:00", "Recepció", "[004] Belépés", "", "Kiss <Anna>", "", "", "", "", "Bérlők"},
    };
    std::vector<IncomeListRow> rows;
    for (const auto& row : cells)
        rows.push_back(IncomeListRowFromCells(row));
    EXPECT_FALSE(IsParkingIncomeList(rows));
    const IncomeSummary summary = SummariseIncomes(rows);
    // The voucher part is left out (500 instead of 1200), change is taken off (2000 - 500), and
    // the 004 access adds nothing.
    EXPECT_EQ(summary.byDoor.amount, 2400 + 500 + 1500 + 900);
    // The page, stamped with the given time, must match the stored HTML byte for byte.
    EXPECT_EQ(IncomeSummaryPage(summary, {2024, 5, 5, 31, 12, 0, 0, 0}),
              ReadFile(TestDataPath("reports/income-summary.htm")));

    // A single 058 row is enough to mark a list as parking, while a list with only 004 rows is
    // not.
    EXPECT_TRUE(
        IsParkingIncomeList({IncomeListRowFromCells({"", "t", "Kijárat", "[058] P", "Fizetve: 1;"})}));
    EXPECT_FALSE(IsParkingIncomeList({IncomeListRowFromCells({"", "t", "Kijárat", "[004] B", ""})}));
}

} // namespace
