/*
 * Trims the note and turns the dialog's choice and note into an Answer, which is refused while OK
 * is disabled or the note is blank.
 */
#include "app/panels/RecordMessageForm.h"

std::string TrimNote(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // An empty or all-blank text gives an empty string, which Confirm then refuses.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::optional<RecordMessageForm::Answer> RecordMessageForm::Confirm(int chosen, std::string_view note) const {
    if (!OkEnabled())
        return std::nullopt;
    Answer answer;
    answer.note = TrimNote(note);
    if (answer.note.empty())
        return std::nullopt;
    // An index outside the entries leaves entryId empty but does not refuse the answer.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < m_entries.size())
        answer.entryId = m_entries[static_cast<std::size_t>(chosen)].id;
    return answer;
}
