/*
 * Keeps choice entries as id and text pairs in the order added. AddNone and AddRecord format the
 * text with IdReferenceText. Lookups scan from the front, so when an id is repeated the first
 * entry with it wins.
 */
#include "editors/frame/ChoiceList.h"

#include "views/frame/CellTexts.h"

void ChoiceList::AddNone(std::string_view noneText) {
    m_entries.push_back({0, IdReferenceText(0, noneText)});
}

void ChoiceList::AddRecord(std::uint32_t id, std::string_view name) {
    m_entries.push_back({id, IdReferenceText(id, name)});
}

void ChoiceList::AddText(std::uint32_t id, std::string text) {
    m_entries.push_back({id, std::move(text)});
}

std::vector<std::string> ChoiceList::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        texts.push_back(entry.text);
    return texts;
}

std::optional<std::size_t> ChoiceList::IndexOfId(std::uint32_t id) const {
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index].id == id)
            return index;
    }
    // No entry with the id gives nullopt, which TextOfId passes on unchanged.
    return std::nullopt;
}

std::optional<std::string> ChoiceList::TextOfId(std::uint32_t id) const {
    const std::optional<std::size_t> index = IndexOfId(id);
    if (!index)
        return std::nullopt;
    return m_entries[*index].text;
}
