/*
 * Reads and rebuilds the texts of a double-clicked event row: note values by key, the event cell's
 * code and alarm mark, a note with its pay method replaced or an acknowledgement appended, and a
 * parking ticket's values and question. Each function works on copies of the text and changes
 * nothing in place.
 */
#include "app/mainwindow/EventRowNotes.h"

#include "common/TextFormat.h"
#include "views/frame/CellTexts.h"

namespace {

constexpr std::string_view kPayMethodKey = "Fizetési mód: ";
constexpr unsigned kParkingArrivedCode = 30;

} // namespace

std::string GetNoteFieldValue(std::string_view note, std::string_view key, std::string_view defaultValue) {
    const std::string search = std::string(key) + ":";
    const auto at = note.find(search);
    if (at == std::string_view::npos)
        return std::string(defaultValue);
    // Example: note "Plate: ABC; Sum: 5" with key "Plate" gives " ABC" up to the ';', trimmed to
    // "ABC". With no ';' after the value, the rest of the note is taken.
    const std::string_view rest = note.substr(at + search.size());
    return Trimmed(rest.substr(0, rest.find(';')));
}

unsigned EventCodeOfCell(std::string_view eventCell) {
    return eventCell.size() > 1 && eventCell[0] == '[' ? ParseUnsignedAt(eventCell, 1, 3) : 0;
}

bool IsAlarmCell(std::string_view eventCell) {
    return eventCell.size() > 6 && eventCell[6] == '!';
}

std::string CellFrom(std::string_view cell, std::size_t position) {
    return position < cell.size() ? std::string(cell.substr(position)) : std::string();
}

std::optional<std::string> NoteWithPayMethod(std::string_view note, std::string_view methodText) {
    const auto at = note.find(kPayMethodKey);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto valueStart = at + kPayMethodKey.size();
    // The old value ends at the next ';', which is kept along with everything after it. A method
    // at the end of the note is replaced to the end.
    const auto end = note.find(';', valueStart);
    std::string rewritten(note.substr(0, valueStart));
    rewritten += methodText;
    if (end != std::string_view::npos)
        rewritten += note.substr(end);
    return rewritten;
}

std::string AcknowledgedNote(std::string_view note, std::string_view person, std::string_view text) {
    std::string acknowledged(note);
    // The separator is added only after a non-empty note, so an empty note starts with the
    // acknowledgement itself.
    if (!note.empty())
        acknowledged += "; ";
    return acknowledged + "Nyugtázta: " + std::string(person) + "; Megjegyzés: " + std::string(text);
}

ParkingTicketNote ReadParkingTicketNote(std::string_view note) {
    std::string values[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // Each search starts at the ';' that ended the previous value, and a missing ": " leaves
        // the remaining values empty. Example: "a: 1; b: 2; c: 3; d: 4; e" gives "1", "2", "3" and
        // "4; e".
        const auto separator = note.find(": ", from);
        if (separator == std::string_view::npos)
            break;
        const auto start = separator + 2;
        const auto end = i < 3 ? note.find(';', start) : std::string_view::npos;
        values[i] = std::string(
            note.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        from = end == std::string_view::npos ? note.size() : end;
    }
    return {values[0], values[1], values[2], values[3]};
}

std::string ParkingTicketQuestion(const ParkingTicketNote& note, unsigned code, std::string_view person) {
    // kParkingArrivedCode picks the first label and any other code picks the second; the tabs line
    // the values up.
    const std::string label = code == kParkingArrivedCode ? "Érkezett:\t\t" : "Befizetés lejárata:\t";
    return "\tBEFIZETÉS:\n\nJegy száma:\t" + note.ticket + "\nRendszám:\t" + note.plate + "\n" + label +
           note.when + "\n\nFizetendő:\t\t" + note.amount + "\n\nPénz átvevője:\t" + std::string(person) +
           "\n\nA parkolás kifizetésre került?\n\nIgen:\tFizetve, jegy érvényesíthető.\nNem:\tNem kell "
           "kifizetni, "
           "jegy törlése az adatbázisból.\nMégsem:\tNincs művelet.";
}
