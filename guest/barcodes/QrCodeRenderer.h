#pragma once

#include "platform/core/Colorref.h"

#include <string_view>

class IBarSurface;

// A QR code of the text (numeric, alphanumeric or byte mode as the text allows; error correction
// low, raised as far as the smallest version that holds the text allows; versions 1 to 40; mask
// chosen by the encoder) drawn without quiet zone into the square [x, x + size) x [y, y + size).
// Module (c, r) of n spans x + size * c / n to x + size * (c + 1) / n + 1: the extra pixel closes the
// gaps truncation leaves between neighbours. False, with nothing drawn, for a text too long for a QR code.
bool DrawQrCode(IBarSurface& surface, int x, int y, int size, std::string_view text, COLORREF darkColour,
                COLORREF lightColour);
