/*
 * Stores translation pairs in insertion order, with a map from each key to its first pair. A
 * shared mutex lets many readers look up at once while Add and Clear take it exclusively.
 */
#include "common/CLanguageTable.h"

CLanguageTable g_languageTable;

namespace {

constexpr std::size_t kMaxTextCharacters = 4095;

// Cuts after `limit` characters without splitting a UTF-8 sequence.
void CutAfterCharacters(std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            continue;
        // Only lead bytes are counted. At the start of character limit + 1 the rest is cut; for
        // example, limit 2 keeps "aé" of "aéb".
        if (characters++ == limit) {
            text.resize(pos);
            return;
        }
    }
}

} // namespace

void CLanguageTable::Clear() {
    std::unique_lock lock(m_mutex);
    m_pairs.clear();
    m_firstIndex.clear();
}

void CLanguageTable::Add(std::string_view key, std::string_view text) {
    std::unique_lock lock(m_mutex);
    m_pairs.emplace_back(std::string(key), std::string(text));
    // try_emplace leaves an existing index untouched, so the first text wins.
    m_firstIndex.try_emplace(std::string(key), m_pairs.size() - 1);
}

std::optional<std::string> CLanguageTable::Find(std::string_view key) const {
    std::shared_lock lock(m_mutex);
    const auto found = m_firstIndex.find(std::string(key));
    if (found == m_firstIndex.end())
        return std::nullopt;
    return m_pairs[found->second].second;
}

std::string CLanguageTable::GetText(std::string_view key, std::string_view prefix, std::string_view suffix,
                                    std::string_view defaultText) const {
    std::string text(prefix);
    // Find takes and releases its own lock, so the text is built without holding it.
    if (const auto found = Find(key))
        text += *found;
    else
        text += defaultText.empty() ? key : defaultText;
    text += suffix;
    CutAfterCharacters(text, kMaxTextCharacters);
    return text;
}

std::size_t CLanguageTable::Size() const {
    std::shared_lock lock(m_mutex);
    return m_pairs.size();
}
