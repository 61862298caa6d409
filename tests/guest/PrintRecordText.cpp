/*
 * Turns a captured print record into short text lines that tests can compare. Each text gives a
 * font name, its horizontal centre and top in millimetres, and the text itself. A run of
 * consecutive fills becomes one line with its count and bounding box, and lines, bitmaps and page
 * breaks each get their own line. RecordTexts keeps only the texts, in record order.
 */
#include "tests/guest/PrintRecordText.h"

#include "common/TextFormat.h"

#include <algorithm>

namespace {

// A Lucida Console font gets a name when its bold flag matches and its cell height equals the
// named size times `unit`, truncated to int. With unit 10, a bold font 60 high is "title", and
// "text" and "bold" differ only in the flag. Any other font is written as face/height, with
// "/bold" added when it is bold.
std::string FontName(const PrintFontSpec& font, float unit) {
    struct Named {
        const char* name;
        float units;
        bool bold;
    };
    constexpr Named kFonts[] = {
        {"text", 3, false},     {"bold", 3, true},   {"title", 6, true},
        {"small", 2.5f, false}, {"footer", 2, true},
    };
    for (const Named& named : kFonts) {
        if (font.face == "Lucida Console" && font.bold == named.bold &&
            font.cellHeight == static_cast<int>(named.units * unit))
            return named.name;
    }
    return font.face + "/" + std::to_string(font.cellHeight) + (font.bold ? "/bold" : "");
}

class Millimetres {
public:
    explicit Millimetres(float pixelsPerMm) : m_pixelsPerMm(pixelsPerMm) {}
    // Divides device pixels by pixels per millimetre and formats the quotient with FormatDouble,
    // so positions read in millimetres whatever the printer's resolution.
    std::string operator()(double pixels) const {
        return FormatDouble(pixels / static_cast<double>(m_pixelsPerMm), 0, 2, 0, false);
    }

private:
    float m_pixelsPerMm;
};

} // namespace

std::vector<std::string> RecordLines(const PrintRecord& record, float pixelsPerMm, float unit) {
    const Millimetres mm(pixelsPerMm);
    std::vector<std::string> lines;
    const auto& entries = record.entries;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const PrintRecordEntry& entry = entries[at];
        switch (entry.kind) {
        case PrintRecordEntry::Kind::Text:
            // A text is placed by the midpoint of its left and right edges and by its top edge.
            lines.push_back(FontName(entry.font, unit) + " " + mm((entry.left + entry.right) / 2.0) + " " +
                            mm(entry.top) + " " + entry.text);
            break;
        case PrintRecordEntry::Kind::Fill: {
            // The scan starts at `at` itself, so the first fill is inside the bounding box and the
            // count `end - at` is at least 1. For example, three adjacent fills give "fills 3"
            // over their joint box.
            int left = entry.left, top = entry.top, right = entry.right, bottom = entry.bottom;
            std::size_t end = at;
            for (; end < entries.size() && entries[end].kind == PrintRecordEntry::Kind::Fill; ++end) {
                left = std::min(left, entries[end].left);
                top = std::min(top, entries[end].top);
                right = std::max(right, entries[end].right);
                bottom = std::max(bottom, entries[end].bottom);
            }
            lines.push_back("fills " + std::to_string(end - at) + " " + mm(left) + "-" + mm(right) + " " +
                            mm(top) + "-" + mm(bottom));
            // Puts `at` on the last fill of the run, so the loop's ++at resumes at the first entry
            // that is not a fill.
            at = end - 1;
            break;
        }
        case PrintRecordEntry::Kind::Line:
            lines.push_back("line " + mm(entry.left) + "," + mm(entry.top) + " " + mm(entry.right) + "," +
                            mm(entry.bottom));
            break;
        // A bitmap is listed by its top-left corner and its width x height.
        case PrintRecordEntry::Kind::Bitmap:
            lines.push_back("logo " + mm(entry.left) + " " + mm(entry.top) + " " +
                            mm(entry.right - entry.left) + "x" + mm(entry.bottom - entry.top));
            break;
        case PrintRecordEntry::Kind::PageBreak:
            lines.push_back("page");
            break;
        }
    }
    return lines;
}

// Only the text entries are kept, in record order, for tests that care about wording and not
// layout.
std::vector<std::string> RecordTexts(const PrintRecord& record) {
    std::vector<std::string> texts;
    for (const PrintRecordEntry& entry : record.entries) {
        if (entry.kind == PrintRecordEntry::Kind::Text)
            texts.push_back(entry.text);
    }
    return texts;
}
