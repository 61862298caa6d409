// The cells and notes of a double-clicked event row: the note's values, the event cell, the notes
// rewritten by a pay-method change and an acknowledgement, the receipt printed again from a payment
// note, and the row a result goes back to.
#include "app/mainwindow/EventRowNotes.h"

#include "app/mainwindow/ClickedEventRow.h"
#include "app/mainwindow/ParkingTicketSettlement.h"
#include "app/mainwindow/ReprintedReceipts.h"
#include "tests/views/support/FakeSqlSession.h"
#include "ui/list/CMyListCtrl.h"
#include "views/events/EventRowIds.h"
#include "views/frame/ListColumnIds.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(EventRowNotes, NoteFieldValues) {
    const std::string note =
        "Jegy száma: 100200300; Érvényesség: 2024-06-30 23:59:59; Valutával fizetve: 10; "
        "Utalványért fizetve: 500; Fizetve: 2500 ; Túlparkolásért fizetendő: 300; Fizetendő: 3000";
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Jegy száma", "100200300"},   {"Érvényes", ""}, // "Érvényesség:" is another key
        {"Fizetve", "2500"},   // neither "Valutával fizetve:" nor "Utalványért fizetve:"
        {"Fizetendő", "3000"}, // not "Túlparkolásért fizetendő:"; the last value ends the note
        {"Bizonylat sorszáma", "???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNoteFieldValue(note, c.key, std::string(c.key) == "Bizonylat sorszáma" ? "???" : ""),
                  c.value)
            << c.key;
}

TEST(EventRowNotes, EventCellAndPositions) {
    EXPECT_EQ(EventCodeOfCell("[067] Befizetés"), 67U);
    EXPECT_EQ(EventCodeOfCell("067"), 0U);
    EXPECT_TRUE(IsAlarmCell("[045] !Riasztás"));
    EXPECT_FALSE(IsAlarmCell("[045] Riasztás"));
    EXPECT_FALSE(IsAlarmCell("[045]"));
    EXPECT_EQ(CellFrom("[0001/002/00] Főbejárat", 14), "Főbejárat");
    EXPECT_EQ(CellFrom("rövid", 14), "");
}

TEST(EventRowNotes, RewrittenNotes) {
    EXPECT_EQ(NoteWithPayMethod("Fizetve: 100; Fizetési mód: [01] KESZPENZHUF; Ügyintéző: Anna;",
                                "[04] SZEPKARTYA"),
              "Fizetve: 100; Fizetési mód: [04] SZEPKARTYA; Ügyintéző: Anna;");
    EXPECT_EQ(NoteWithPayMethod("Fizetve: 100; Fizetési mód: [01] KESZPENZHUF", "[03] ATUTALAS"),
              "Fizetve: 100; Fizetési mód: [03] ATUTALAS");
    EXPECT_FALSE(NoteWithPayMethod("Fizetve: 100", "[03] ATUTALAS"));
    EXPECT_EQ(AcknowledgedNote("", "Kovács Anna", "rendben"), "Nyugtázta: Kovács Anna; Megjegyzés: rendben");
    EXPECT_EQ(AcknowledgedNote("x", "Kovács Anna", "rendben"),
              "x; Nyugtázta: Kovács Anna; Megjegyzés: rendben");
}

TEST(EventRowNotes, ParkingTicketWaitingForPayment) {
    const ParkingTicketNote note = ReadParkingTicketNote(
        "Jegy száma: 100200300; Rendszám: ABC-123; Érkezett: 2024-05-15 23:50:00; Fizetendő: 1 500 HUF; 50%");
    EXPECT_EQ(note.ticket, "100200300");
    EXPECT_EQ(note.plate, "ABC-123");
    EXPECT_EQ(note.when, "2024-05-15 23:50:00");
    EXPECT_EQ(note.amount, "1 500 HUF; 50%");
    const std::string question = ParkingTicketQuestion(note, 30, "Kovács Anna");
    EXPECT_NE(question.find("Érkezett:\t\t2024-05-15 23:50:00"), std::string::npos);
    EXPECT_NE(question.find("Fizetendő:\t\t1 500 HUF; 50%"), std::string::npos);
    EXPECT_NE(ParkingTicketQuestion(note, 31, "x").find("Befizetés lejárata:\t"), std::string::npos);
}

// Rows as the event list fills them: the row number in the index cell, the event's id beside it.
void FillEvents(CMyListCtrl& list, const std::vector<std::pair<std::uint32_t, std::string>>& events) {
    list.DeleteAllItems();
    ResetEventRowIds();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int row = list.InsertItem(static_cast<int>(i), std::to_string(i + 1) + ".");
        list.SetItemTextById(row, EVENTLIST_COL_NOTE, events[i].second);
        StoreEventRowId(list, row, events[i].first);
    }
}

// An account payment's receipt printed again: the note's values, the user and pass from their cells,
// and the credit after the payment held to what a receipt can show at both ends instead of wrapping.
TEST(ReprintedReceipts, AccountPaymentFromTheRow) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* note;
        std::int32_t credit;
        std::int32_t rate;
        bool cash;
        const char* method;
        unsigned serial;
    } cases[] = {
        {"Túlparkolásért fizetendő: 1500; Fizetve: 5000; Egyenleg előtte: 200; Egyenleg utána: 3700; "
         "Fizetési mód: [03] BANKKARTYA; Bizonylat sorszáma: 42; Valutával fizetve: 10",
         3700, 500, false, "BANKKARTYA", 42},
        {"Fizetve: 1000; Egyenleg előtte: 2147483000; Fizetési mód: [01] KESZPENZHUF", kMost, 0, true,
         "KESZPENZHUF", 0},
        // Methods 1 and 2 count as cash by their id, whatever their name: no method line is printed.
        {"Fizetve: 800; Egyenleg előtte: 100; Fizetési mód: [02] BANKKARTYA", 900, 0, true, "BANKKARTYA", 0},
        {"Túlparkolásért fizetendő: 2147483647; Fizetve: 0; Egyenleg előtte: -2147483000", kLeast, 0, true,
         "", 0},
        {"", 0, 0, true, "", 0},
    };
    for (const auto& c : cases) {
        const AccountPaymentReceipt receipt =
            AccountReceiptOfRow(c.note, "[0000000012] Kovács Anna", "[0000000003] Havi bérlet");
        EXPECT_EQ(receipt.extensionCredit, c.credit) << c.note;
        EXPECT_EQ(receipt.exchangeRate, c.rate) << c.note;
        EXPECT_EQ(receipt.cashPayment, c.cash) << c.note;
        EXPECT_EQ(receipt.paymentMethodText, c.method) << c.note;
        EXPECT_EQ(receipt.serial, c.serial) << c.note;
        EXPECT_EQ(receipt.userId, 12u) << c.note;
        EXPECT_EQ(receipt.userName, "Kovács Anna") << c.note;
        EXPECT_EQ(receipt.passType, "Havi bérlet") << c.note;
    }
}

// The midnight roll-over refills the list while a dialog of the double-click runs: the result goes to
// the row holding the clicked event, or nowhere.
TEST(ClickedEventRow, ResultsGoOnlyToTheRowStillHoldingTheEvent) {
    CMyListCtrl list;
    list.InsertColumnWithId(0, {"#", ColumnAlign::Left, 40}, 40, EVENTLIST_COL_INDEX);
    list.InsertColumnWithId(1, {"Esemény", ColumnAlign::Left, 80}, 80, EVENTLIST_COL_EVENT);
    list.InsertColumnWithId(2, {"Megjegyzés", ColumnAlign::Left, 80}, 80, EVENTLIST_COL_NOTE);
    FillEvents(list, {{501, "a"}, {502, "b"}, {503, "c"}});
    list.SetItemTextById(1, EVENTLIST_COL_EVENT, "[030] ! Fizetésre vár");
    const ClickedEventRow clicked = ReadClickedEventRow(list, 1);
    EXPECT_EQ(clicked.eventId, 502U);
    EXPECT_EQ(clicked.code, 30U);
    EXPECT_TRUE(clicked.alarm);
    EXPECT_EQ(clicked.note, "b");
    EXPECT_EQ(RowHoldingEvent(list, 1, 502), 1);
    // Refilled: the event moved down a row; then gone.
    FillEvents(list, {{600, "x"}, {501, "a"}, {502, "b"}});
    EXPECT_EQ(RowHoldingEvent(list, 1, 502), 2);
    FillEvents(list, {{700, "y"}, {701, "z"}});
    EXPECT_EQ(RowHoldingEvent(list, 1, 502), -1);
    EXPECT_EQ(RowHoldingEvent(list, 0, 0), -1) << "a row without an id is never written to";
    ResetEventRowIds();
}

// Settling a parking ticket from its event: one transaction, the ticket locked and still as the
// operator saw it; settled meanwhile elsewhere, nothing is written.
TEST(ParkingTicketSettlement, BooksOnlyATicketStillWaiting) {
    const ParkingTicketNote ticket{"0100200300", "ABC123", "2024-05-15 23:50:00", "1200"};
    const ParkingTicketTimes shown{"2024-05-15 21:00:00", "0000-00-00 00:00:00"};
    const std::string time = "2024-05-15 23:50:00";
    const auto wrote = [](const FakeSqlSession& session) {
        return std::any_of(
            session.Statements().begin(), session.Statements().end(), [](const std::string& s) {
                return s.starts_with("UPDATE") || s.starts_with("DELETE") || s.starts_with("INSERT");
            });
    };
    {
        FakeSqlSession session;
        session.Open();
        session.AnswerRows("FOR UPDATE", {{shown.startTime, shown.payTime}});
        EXPECT_EQ(SettleParkingTicket(session, ticket, shown, true, time, "Kovács Anna"),
                  ParkingSettlement::kDone);
        const std::vector<std::string> expected{
            "START TRANSACTION",
            "SELECT `startTime`, `payTime` FROM `parkingtickets` WHERE `barcode`='0100200300' LIMIT 1 FOR "
            "UPDATE",
            "UPDATE `parkingtickets` SET `payTime`='2024-05-15 23:50:00', `payedUntil`='2024-05-15 "
            "23:50:00', "
            "`mustLeaveUntil`='2024-05-16 00:05:00' WHERE `barcode`='0100200300'",
            "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '23', 'Jegy száma: 0100200300; "
            "Rendszám: ABC123; Fizetve: 1200; Pénz átvevője: Kovács Anna')",
            "COMMIT"};
        EXPECT_EQ(session.Statements(), expected) << "15 minutes after the event, across midnight";
    }
    const struct {
        const char* why;
        FakeSqlSession::Rows locked; // the ticket as the lock finds it
        bool lockFails;
        ParkingSettlement result;
    } cases[] = {
        {"paid at a pay station meanwhile",
         {{shown.startTime, "2024-05-15 23:52:00"}},
         false,
         ParkingSettlement::kAlreadySettled},
        {"cancelled at another desk", {}, false, ParkingSettlement::kAlreadySettled},
        {"the lock's read failed", {}, true, ParkingSettlement::kReadFailed},
    };
    for (const auto& c : cases) {
        for (const bool paid : {true, false}) {
            FakeSqlSession session;
            session.Open();
            if (c.lockFails)
                session.FailWhenContains("FOR UPDATE");
            else
                session.AnswerRows("FOR UPDATE", c.locked);
            EXPECT_EQ(SettleParkingTicket(session, ticket, shown, paid, time, "Kovács Anna"), c.result)
                << c.why;
            EXPECT_FALSE(wrote(session)) << c.why;
            EXPECT_EQ(session.Statements().back(), "ROLLBACK") << c.why;
        }
    }
    // The first read: a failure is told as such, not as a settled ticket.
    FakeSqlSession failing;
    failing.Open();
    failing.FailWhenContains("parkingtickets");
    ParkingTicketTimes times;
    EXPECT_EQ(ReadOpenParkingTicket(failing, "0100200300", times), ParkingSettlement::kReadFailed);
    FakeSqlSession gone;
    gone.Open();
    EXPECT_EQ(ReadOpenParkingTicket(gone, "0100200300", times), ParkingSettlement::kAlreadySettled);
}

} // namespace
