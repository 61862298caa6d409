#pragma once

#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The operator's interface texts by key ("menu_logout", "message_errorConnect", ...). A key without a
// text shows itself, so a missing translation is visible but never breaks a screen. Filled on the UI
// thread at login and read from the monitor thread too; every lookup returns its own copy.
class CLanguageTable {
public:
    void Clear();
    // Appends one pair; a key added twice keeps its first text for lookups.
    void Add(std::string_view key, std::string_view text);
    std::optional<std::string> Find(std::string_view key) const;
    // prefix + (text of the key, else the default when not empty, else the key) + suffix, cut after
    // 4095 characters.
    std::string GetText(std::string_view key, std::string_view prefix = {}, std::string_view suffix = {},
                        std::string_view defaultText = {}) const;
    std::size_t Size() const;

private:
    mutable std::shared_mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::unordered_map<std::string, std::size_t> m_firstIndex;
};

extern CLanguageTable g_languageTable;
