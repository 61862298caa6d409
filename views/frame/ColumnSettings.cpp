/*
 * Reads and writes the operator's column widths and column order per view, kept in one settings
 * text of ';'-ended tokens. A token starting with 'i' or 'I' opens a width or an order section for
 * the view number after the letter, and the tokens up to the next header are its values, for
 * example "i3;120;80;I3;1;0;". Every lookup parses the whole text again and takes the first
 * matching section. Storing rebuilds the text from the exact texts of the other sections plus the
 * new one.
 */
#include "views/frame/ColumnSettings.h"

#include "ui/list/CMyListCtrl.h"
#include "ui/list/ColumnLayoutText.h"

#include <charconv>

namespace {

constexpr char kWidthLetter = 'i';
constexpr char kOrderLetter = 'I';

// One section as it stands in the text: its header, its values, and its exact text.
struct Section {
    char letter = 0;
    std::optional<int> view; // none when the header's number is no plain number
    std::vector<std::string_view> values;
    std::string_view text;
};

std::optional<int> PlainNumber(std::string_view text, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Rejects empty text, other characters, overflow and values outside 0 to max. "120" gives 120,
    // while "12a" and "-5" give none.
    if (text.empty() || error != std::errc() || at != end || value < 0 || value > max)
        return std::nullopt;
    return value;
}

bool IsHeader(std::string_view token) {
    return !token.empty() && (token.front() == kWidthLetter || token.front() == kOrderLetter);
}

// The sections in text order. Text before the first header and after the last ';' belongs to none.
std::vector<Section> ParseSections(std::string_view settings) {
    std::vector<Section> sections;
    std::size_t start = 0;
    for (std::size_t end = settings.find(';'); end != std::string_view::npos;
         start = end + 1, end = settings.find(';', start)) {
        const std::string_view token = settings.substr(start, end - start);
        if (IsHeader(token)) {
            Section& section = sections.emplace_back();
            section.letter = token.front();
            // The view's number as the program writes it: decimal, without leading zeros.
            const std::string_view number = token.substr(1);
            // A number with a leading zero, such as "03", gets no view. Its section then matches
            // no lookup, yet StoreSection keeps it. A single "0" is still allowed.
            if (number.size() == 1 || number.front() != '0')
                section.view = PlainNumber(number, 1'000'000);
            section.text = settings.substr(start, end + 1 - start);
        } else if (!sections.empty()) {
            Section& section = sections.back();
            section.values.push_back(token);
            // The section's text is widened from its own start to this value's ';', so it keeps
            // covering the header and all its values.
            const std::size_t sectionStart = static_cast<std::size_t>(section.text.data() - settings.data());
            section.text = settings.substr(sectionStart, end + 1 - sectionStart);
        }
    }
    return sections;
}

const Section* FindSection(const std::vector<Section>& sections, char letter, int view) {
    for (const Section& section : sections) {
        if (section.letter == letter && section.view == view)
            return &section;
    }
    return nullptr;
}

std::string SectionText(std::string_view settings, char letter, int view) {
    const std::vector<Section> sections = ParseSections(settings);
    const Section* section = FindSection(sections, letter, view);
    return section != nullptr ? std::string(section->text) : std::string();
}

void StoreSection(std::string& settings, char letter, int view, std::string_view values) {
    std::string stored;
    for (const Section& section : ParseSections(settings)) {
        // Every section of this letter and view is dropped, duplicates included, and the new
        // section is appended at the end. Storing widths "70;80;" for view 1 in "i1;50;I1;1;0;"
        // gives "I1;1;0;i1;70;80;".
        if (section.letter != letter || section.view != view)
            stored += section.text;
    }
    stored += letter;
    stored += std::to_string(view);
    stored += ';';
    // The values are appended as given, so they need their own ';' endings to parse back as
    // tokens.
    stored += values;
    settings = std::move(stored);
}

} // namespace

std::string GetColumnWidthSection(std::string_view settings, int view) {
    return SectionText(settings, kWidthLetter, view);
}

std::string GetColumnOrderSection(std::string_view settings, int view) {
    return SectionText(settings, kOrderLetter, view);
}

int GetSavedColumnWidth(std::string_view settings, int view, int columnIndex) {
    const std::vector<Section> sections = ParseSections(settings);
    const Section* section = FindSection(sections, kWidthLetter, view);
    if (section == nullptr || columnIndex < 0 ||
        static_cast<std::size_t>(columnIndex) >= section->values.size())
        return -1;
    // Returns -1 when the view has no width section, when the index is past its values, or when
    // the value is not a plain number up to kMaxSavedColumnWidth.
    return PlainNumber(section->values[static_cast<std::size_t>(columnIndex)], kMaxSavedColumnWidth)
        .value_or(-1);
}

std::optional<std::vector<int>> ReadSavedColumnOrder(std::string_view settings, int view, int columnCount) {
    const std::vector<Section> sections = ParseSections(settings);
    const Section* section = FindSection(sections, kOrderLetter, view);
    if (section == nullptr || section->values.empty())
        return std::nullopt;
    std::vector<int> order;
    for (const std::string_view value : section->values) {
        // Each index may be 0 to columnCount inclusive before IsCompleteColumnOrder judges the
        // whole order. Any bad value discards the saved order entirely.
        const std::optional<int> index = PlainNumber(value, columnCount);
        if (!index)
            return std::nullopt;
        order.push_back(*index);
    }
    if (!IsCompleteColumnOrder(order, columnCount))
        return std::nullopt;
    return order;
}

bool ApplySavedColumnOrder(std::string_view settings, int view, CMyListCtrl& list) {
    const std::optional<std::vector<int>> order = ReadSavedColumnOrder(settings, view, list.GetColumnCount());
    return order.has_value() && list.SetColumnOrder(*order);
}

void StoreColumnWidths(std::string& settings, int view, std::string_view widths) {
    StoreSection(settings, kWidthLetter, view, widths);
}

void StoreColumnOrder(std::string& settings, int view, std::string_view order) {
    StoreSection(settings, kOrderLetter, view, order);
}
