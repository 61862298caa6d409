#pragma once

#include "platform/core/Colorref.h"

#include <cstdint>
#include <string_view>
#include <vector>

class IBarSurface;

// Code 128, code set C, of a ten-digit number: Start C, the five digit pairs, the check symbol and
// Stop, 90 modules without quiet zones.

inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128Stop = 106;
inline constexpr int kCode128CModules = 90;

// The element widths of a symbol value's pattern, bar first ("212222" for 0); empty beyond 0-106.
std::string_view Code128Pattern(int value);

// Appends the modules of one pattern, true for bar; values outside 0-106 append nothing.
void AppendCode128Pattern(std::vector<bool>& modules, int value);

// The symbol values of a number: Start C, the five pairs of its ten digits (leading zeros included),
// the check symbol (105 + the sum of pair x position) mod 103, and Stop.
std::vector<int> Code128CSymbols(std::uint32_t number);

std::vector<bool> EncodeCode128C(std::uint32_t number);

// The symbol stretched to fill exactly [x, x + width) x [y, y + height): module i of n spans
// x + width * i / n to x + width * (i + 1) / n, so leftover pixels spread evenly.
void DrawCode128C(IBarSurface& surface, int x, int y, int width, int height, std::uint32_t number,
                  COLORREF barColour, COLORREF spaceColour);
