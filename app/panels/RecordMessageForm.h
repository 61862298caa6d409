#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the note dialog offers and what it gives back, without its widgets: predefined entries (a
// text and an id each) of which the first is chosen at the start, the rule that an entry may be
// required, and the note that must not be blank.
class RecordMessageForm {
public:
    struct Entry {
        std::string text;
        std::uint32_t id = 0;
    };
    struct Answer {
        // The chosen entry's id; nothing when no entry was chosen.
        std::optional<std::uint32_t> entryId;
        std::string note; // trimmed, never empty
    };

    void AddEntry(std::string text, std::uint32_t id) { m_entries.push_back({std::move(text), id}); }
    void SetChoiceRequired(bool required) { m_choiceRequired = required; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    // The entry chosen when the dialog opens: the first, or -1 without entries.
    int InitialChoice() const { return m_entries.empty() ? -1 : 0; }
    bool ChoiceEnabled() const { return !m_entries.empty(); }
    // Without entries there is nothing to choose, so a required choice cannot be confirmed.
    bool OkEnabled() const { return !(m_choiceRequired && m_entries.empty()); }

    // The answer for the chosen entry (-1 or out of range: none) and the typed note; nothing while
    // the note is blank, and then the dialog stays open.
    std::optional<Answer> Confirm(int chosen, std::string_view note) const;

private:
    std::vector<Entry> m_entries;
    bool m_choiceRequired = false;
};

// The text without blanks, tabs and line breaks at either end.
std::string TrimNote(std::string_view text);
