#pragma once

#include "platform/core/Colorref.h"

#include <cstdint>
#include <string_view>

class IBarSurface;

// Code 39 with the full-ASCII extension, wide elements twice as wide as narrow ones.
//
// A table entry describes the elements to draw for one character: its low byte is their count, and
// bit 8 + i is set when element i is wide. Elements alternate bar, space, bar, ..., starting with a
// bar. A character of basic Code 39 (digits, capital letters, space, '-', '.') has its nine elements
// and the narrow space between characters; every other character is the pair of Code 39 characters
// the full-ASCII table gives it ('+' 'A' for 'a'), 20 elements.

// '*', the start and stop character.
inline constexpr std::uint32_t kCode39StartStop = 0x520A;

// The entry of a character code 0-127; 0 (nothing to draw) for codes of 128 and above, which the
// full-ASCII table does not cover.
std::uint32_t Code39Entry(unsigned char character);

// Draws one entry's elements from `left` on, each `moduleWidth` pixels wide when narrow and twice
// that when wide, from `top` to `bottom`; `left` ends at the right edge of the last element.
void DrawCode39Symbol(IBarSurface& surface, int& left, int top, int bottom, int moduleWidth,
                      std::uint32_t entry, COLORREF barColour, COLORREF spaceColour);

// A quiet zone of 10 modules, '*', the text's characters, '*' and a quiet zone of 9 modules; bytes of
// 128 and above are left out. The symbol is Code39Width(moduleWidth, text) pixels wide.
void DrawCode39(IBarSurface& surface, int x, int y, int moduleWidth, int height, std::string_view text,
                COLORREF barColour, COLORREF spaceColour);

// 45 modules of quiet zones and start and stop characters, plus 13 for each basic character and 26
// for each full-ASCII pair, times the module width.
int Code39Width(int moduleWidth, std::string_view text);
