#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading and rewriting the cells and notes of an event row that the operator double-clicked. A note
// is a text of "key: value" pairs separated by "; ".

// The value after the first "key:" up to the next ';' (or the end), trimmed; the default without the
// key. The search includes the colon and tells capitals apart.
std::string GetNoteFieldValue(std::string_view note, std::string_view key, std::string_view defaultValue);

// The event code in the brackets that open the event cell ("[067] ...").
unsigned EventCodeOfCell(std::string_view eventCell);
// An event waiting for acknowledgement: "!" right after the bracketed code and its blank.
bool IsAlarmCell(std::string_view eventCell);
// The cell from the position on; empty for a shorter cell.
std::string CellFrom(std::string_view cell, std::size_t position);

// The payment note with another pay method; everything outside the method's value stays. Nothing for
// a note without a pay method.
std::optional<std::string> NoteWithPayMethod(std::string_view note, std::string_view methodText);
// The note with the acknowledgement of a person appended.
std::string AcknowledgedNote(std::string_view note, std::string_view person, std::string_view text);

// The values of a parking ticket's note waiting for payment: the first three values, and the fourth to
// the end of the note.
struct ParkingTicketNote {
    std::string ticket;
    std::string plate;
    std::string when;
    std::string amount;
};
ParkingTicketNote ReadParkingTicketNote(std::string_view note);
// The question that settles or cancels a parking ticket; the values are shown as they are.
std::string ParkingTicketQuestion(const ParkingTicketNote& note, unsigned code, std::string_view person);
