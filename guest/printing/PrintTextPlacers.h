#pragma once

#include <functional>
#include <string_view>

class CPrintFont;
class IPrintSurface;

// Alignments of the text placers: 0 centres the text on the given coordinate; a positive value puts
// its left (top) edge there, a negative value its right (bottom) edge.
inline constexpr int kAlignCentre = 0;
inline constexpr int kAlignStart = 1;
inline constexpr int kAlignEnd = -1;

// Draws one line of text placed at (x, y) by the alignments, in `font` (or, without one, in the font
// last selected) and returns the next line's y: y + trunc(spacing * 1.5 * H), H being the height of
// "X" in that font.
int PrintTextLine(IPrintSurface& surface, std::string_view text, int x, int y, const CPrintFont* font,
                  int horizontalAlign, int verticalAlign, float spacing);

// Draws a text in lines at most `maxWidth` pixels wide, each placed like a PrintTextLine and followed
// by trunc(lineSpacing * 1.5 * H); the last line's advance is replaced by trunc(endSpacing * 1.5 * H),
// which is all an empty text advances. A line ends at a newline, or where the next character would
// make it too wide: then it is cut at its last `splitCharacter`, else at its last blank, and goes on
// after that character; a line with neither breaks before the character that did not fit. The split
// character is never printed: between a label and its value it keeps both on one line when they
// fit and moves the value to a line of its own when not. `lineTop`, where given, is asked before each
// line with its y and H and returns the y it is drawn at (a layout that turns its page moves it there).
int PrintWrappedText(IPrintSurface& surface, std::string_view text, int maxWidth, int x, int y,
                     const CPrintFont* font, int horizontalAlign, int verticalAlign, float lineSpacing,
                     float endSpacing, char splitCharacter,
                     const std::function<int(int y, int lineHeight)>& lineTop = {});
