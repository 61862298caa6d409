// The cells and notes of a double-clicked event row: the note's values, the event cell, and the
// notes rewritten by a pay-method change and an acknowledgement.
#include "app/mainwindow/EventRowNotes.h"

#include <gtest/gtest.h>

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

} // namespace
