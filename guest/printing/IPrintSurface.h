#pragma once

#include "guest/barcodes/IBarSurface.h"
#include "platform/core/Colorref.h"

#include <string>
#include <string_view>

class CBitmapHolder;

// The drawable part of a print job's page, its origin at the top-left corner of the printable area.
struct TicketPageSize {
    int widthPixels = 0;
    int heightPixels = 0;
    int widthMm = 0; // whole millimetres, truncated
    int heightMm = 0;
};

// A font of the printed layouts. The height is the cell height (ascent + descent) in device pixels.
struct PrintFontSpec {
    std::string face;
    int cellHeight = 0;
    bool bold = false;

    bool operator==(const PrintFontSpec&) const = default;
};

struct PrintTextExtent {
    int width = 0;
    int height = 0; // the font's cell height
};

// One page of a print job as the ticket layouts draw on it, in device pixels. Back ends: a printer
// (the default printer, or a PDF file), an image, and a recording of the drawing calls for tests.
class IPrintSurface : public IBarSurface {
public:
    virtual TicketPageSize PageSize() const = 0;

    // Text drawn and measured from now on uses this font.
    virtual void SelectFont(const PrintFontSpec& font) = 0;
    virtual PrintTextExtent MeasureText(std::string_view text) = 0;
    // Opaque text covers its cell with the background (white) first, so that it stays readable where
    // it overlaps a barcode's bars.
    virtual void SetOpaqueText(bool opaque) = 0;
    // (x, y) is the top-left corner of the text's cell; the text is black.
    virtual void DrawText(int x, int y, std::string_view text) = 0;

    // FillRect (the codes' bars) comes from IBarSurface.
    // A black line one device pixel wide, without its end point.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // The bitmap at its scaled size with its top-left corner at (x, y); false when nothing was drawn.
    virtual bool DrawBitmap(const CBitmapHolder& bitmap, int x, int y) = 0;

    // Ends this page and goes on on a fresh one of the same size, drawn from its top-left corner.
    // False when the target has no further page (an image); drawing then stays on this one.
    virtual bool NewPage() = 0;

    // Ends the page and the document. False when the job could not be completed.
    virtual bool Finish() = 0;
};
