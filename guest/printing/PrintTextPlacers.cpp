/*
 * Places text on an IPrintSurface one line at a time. Each line is positioned around a point by
 * its alignment and moves y down by spacing times 1.5 line heights, where the line height is the
 * measured height of "X". PrintWrappedText first breaks the text into UTF-8 characters. It then
 * fills each line until the next character would pass the width, cutting back to the last split
 * character or blank. The split character itself is removed from every printed line.
 */
#include "guest/printing/PrintTextPlacers.h"

#include "guest/printing/CPrintFont.h"
#include "guest/printing/IPrintSurface.h"

#include <string>
#include <vector>

namespace {

// The spacing factors are floats multiplied in double precision, and the advance truncated.
int Advance(float spacing, int lineHeight) {
    // Example: 0.9f is slightly below 0.9, so with a line height of 40 the product is 53.99998...,
    // which truncates to 53, not 54.
    return static_cast<int>(static_cast<double>(spacing) * 1.5 * lineHeight);
}

int LineHeight(IPrintSurface& surface) {
    return surface.MeasureText("X").height;
}

void PlaceText(IPrintSurface& surface, std::string_view text, int x, int y, int lineHeight,
               int horizontalAlign, int verticalAlign) {
    const int width = surface.MeasureText(text).width;
    // Zero centres on the point, positive places the text's left or top at it, and negative its
    // right or bottom. Example for 100 pixels of width at x = 300: 250, 300 or 200.
    const int left = horizontalAlign == 0 ? x - width / 2 : horizontalAlign > 0 ? x : x - width;
    const int top = verticalAlign == 0 ? y - lineHeight / 2 : verticalAlign > 0 ? y : y - lineHeight;
    surface.DrawText(left, top, text);
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        // A byte whose top two bits are 10 continues the previous character. An empty text yields
        // no characters.
        if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            characters.push_back(text.substr(start, at - start));
            start = at;
        }
    }
    return characters;
}

std::string Join(const std::vector<std::string_view>& characters, std::size_t begin, std::size_t end,
                 std::string_view leftOut = {}) {
    std::string joined;
    for (std::size_t at = begin; at < end; ++at) {
        // An empty leftOut removes nothing. Otherwise every character equal to it is dropped from
        // the result.
        if (leftOut.empty() || characters[at] != leftOut)
            joined += characters[at];
    }
    return joined;
}

// Where an over-wide line is cut: its last split character, else its last blank; `end` when neither.
std::size_t FindCut(const std::vector<std::string_view>& characters, std::size_t begin, std::size_t end,
                    std::string_view split) {
    for (const std::string_view wanted : {split, std::string_view(" ")}) {
        // The split character is searched first, from the end backwards, and the blank only when
        // no split character is found.
        for (std::size_t at = end; at > begin; --at) {
            if (characters[at - 1] == wanted)
                return at - 1;
        }
    }
    return end;
}

// The lines `text` is drawn in, in the surface's current font, the split characters removed. An empty
// text gives no line.
std::vector<std::string> WrapPrintedText(IPrintSurface& surface, std::string_view text, int maxWidth,
                                         char splitCharacter) {
    const std::vector<std::string_view> characters = SplitCharacters(text);
    const std::string split(1, splitCharacter);
    std::vector<std::string> lines;
    std::size_t next = 0;
    while (next < characters.size()) {
        const std::size_t begin = next;
        // Each line takes its first character unconditionally, so a character wider than maxWidth
        // still goes on a line of its own rather than looping forever.
        std::size_t end = ++next;
        while (next < characters.size()) {
            if (characters[end - 1] == "\n") {
                --end;
                break;
            }
            // The line is measured with the next character added. With no cut point the line
            // breaks right here, mid-word. With one, the line ends before it and the cut character
            // itself is skipped.
            if (surface.MeasureText(Join(characters, begin, end + 1)).width > maxWidth) {
                const std::size_t cut = FindCut(characters, begin, end, split);
                if (cut != end) {
                    end = cut;
                    next = cut + 1;
                }
                break;
            }
            end = ++next;
        }
        // A newline closing the whole text ends its last line as well.
        if (next == characters.size() && end > begin && characters[end - 1] == "\n")
            --end;
        // Split characters inside the line are dropped.
        lines.push_back(Join(characters, begin, end, split));
    }
    return lines;
}

} // namespace

int PrintTextLine(IPrintSurface& surface, std::string_view text, int x, int y, const CPrintFont* font,
                  int horizontalAlign, int verticalAlign, float spacing) {
    if (font != nullptr)
        font->Select(surface);
    const int lineHeight = LineHeight(surface);
    PlaceText(surface, text, x, y, lineHeight, horizontalAlign, verticalAlign);
    return y + Advance(spacing, lineHeight);
}

int PrintWrappedText(IPrintSurface& surface, std::string_view text, int maxWidth, int x, int y,
                     const CPrintFont* font, int horizontalAlign, int verticalAlign, float lineSpacing,
                     float endSpacing, char splitCharacter,
                     const std::function<int(int y, int lineHeight)>& lineTop) {
    if (font != nullptr)
        font->Select(surface);
    const int lineHeight = LineHeight(surface);
    const std::vector<std::string> lines = WrapPrintedText(surface, text, maxWidth, splitCharacter);
    // An empty text draws nothing and only advances by the end spacing.
    if (lines.empty())
        return y + Advance(endSpacing, lineHeight);
    for (const std::string& line : lines) {
        // Lets the caller move each line's top, given its planned y and the line height, before
        // the line is drawn.
        if (lineTop)
            y = lineTop(y, lineHeight);
        PlaceText(surface, line, x, y, lineHeight, horizontalAlign, verticalAlign);
        y += Advance(lineSpacing, lineHeight);
    }
    // Swaps the last line's spacing for the end spacing. Example at line height 40: 1.1 gives 66,
    // then 1.2 - 1.1 adds 6, so the total is 72.
    return y + Advance(endSpacing - lineSpacing, lineHeight);
}
