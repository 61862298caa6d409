/*
 * Encodes the text with the qrcodegen library and paints every module as one filled rectangle,
 * scaling the code's n modules onto the requested square. Each rectangle gets one pixel more on
 * its right and bottom than its share. For size 100 and n 21, module 0 spans x to x + 5 and module
 * 1 starts at x + 4, so neighbours overlap instead of leaving a gap.
 */
#include "guest/barcodes/QrCodeRenderer.h"

#include "guest/barcodes/IBarSurface.h"

#include <optional>
#include <string>

#include <qrcodegen.hpp>

namespace {

// Low error correction is only the minimum the encoder is asked for. A text that fits no version
// throws data_too_long, and that becomes an empty result so the caller draws nothing.
std::optional<qrcodegen::QrCode> Encode(std::string_view text) {
    try {
        return qrcodegen::QrCode::encodeText(std::string(text).c_str(), qrcodegen::QrCode::Ecc::LOW);
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

} // namespace

bool DrawQrCode(IBarSurface& surface, int x, int y, int size, std::string_view text, COLORREF darkColour,
                COLORREF lightColour) {
    const std::optional<qrcodegen::QrCode> code = Encode(text);
    if (!code)
        return false;
    const long long modules = code->getSize();
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            const int left = x + static_cast<int>(size * column / modules);
            const int top = y + static_cast<int>(size * row / modules);
            const int right = x + static_cast<int>(size * (column + 1) / modules) + 1;
            const int bottom = y + static_cast<int>(size * (row + 1) / modules) + 1;
            surface.FillRect(left, top, right, bottom,
                             code->getModule(column, row) ? darkColour : lightColour);
        }
    }
    return true;
}
