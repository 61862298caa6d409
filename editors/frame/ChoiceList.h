#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of an editor's choice box or choice column, each keeping its record's id beside the
// text shown. A choice is found by its id, never by its place in the list, so that a list read
// again (with a record added or gone) cannot shift an entry onto another record.
class ChoiceList {
public:
    struct Entry {
        std::uint32_t id = 0;
        std::string text;
    };

    void Clear() { m_entries.clear(); }
    // "[0000000000] " and the text: the entry that stands for no record.
    void AddNone(std::string_view noneText);
    // "[%010u] %s" of the record.
    void AddRecord(std::uint32_t id, std::string_view name);
    // Any text for an id (a level "[1] Validator").
    void AddText(std::uint32_t id, std::string text);

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t Size() const { return m_entries.size(); }
    // The texts in order, as a choice editor takes them.
    std::vector<std::string> Texts() const;
    std::optional<std::size_t> IndexOfId(std::uint32_t id) const;
    // The text of the id's entry; nothing when no entry has it.
    std::optional<std::string> TextOfId(std::uint32_t id) const;

private:
    std::vector<Entry> m_entries;
};
