#pragma once

#include <cstdint>

// A colour as the rest of the program writes it: 0x00BBGGRR, red in the low byte. Kept as its own
// type so that a literal from the drawing rules cannot be handed to a toolkit that expects 0xRRGGBB;
// the one conversion to a toolkit colour lives in the Qt half of the platform layer.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr unsigned GetRValue(COLORREF colour) {
    return colour & 0xFF;
}

constexpr unsigned GetGValue(COLORREF colour) {
    return (colour >> 8) & 0xFF;
}

constexpr unsigned GetBValue(COLORREF colour) {
    return (colour >> 16) & 0xFF;
}
