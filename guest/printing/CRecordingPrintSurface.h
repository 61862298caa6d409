#pragma once

#include "guest/printing/IPrintSurface.h"

#include <vector>

// One drawing call on a recording surface.
struct PrintRecordEntry {
    enum class Kind { Text, Fill, Line, Bitmap, PageBreak };

    Kind kind = Kind::Text;
    std::string text;    // Text
    PrintFontSpec font;  // Text
    bool opaque = false; // Text: drawn on a white box
    // Text: the cell box; Fill: the filled rectangle; Bitmap: where it went; Line: from (left, top)
    // to (right, bottom).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    COLORREF colour = 0; // Fill
};

// What a recording surface kept of its page.
struct PrintRecord {
    std::vector<PrintRecordEntry> entries;
    bool finished = false; // the page and the document were ended
};

// A print page that keeps its drawing calls instead of drawing, for exact tests of the layouts. Its
// font metrics are simple enough to follow by hand: a font's cell is its requested height, and every
// character is as wide as twice the nearest whole number to 0.3 times that height (always even, so
// centred texts sit exactly on their centre).
class CRecordingPrintSurface final : public IPrintSurface {
public:
    // The calls go to `record`, which must outlive the surface.
    CRecordingPrintSurface(PrintRecord& record, const TicketPageSize& page);

    static int CharacterWidth(int cellHeight);

    TicketPageSize PageSize() const override { return m_page; }
    void SelectFont(const PrintFontSpec& font) override { m_font = font; }
    PrintTextExtent MeasureText(std::string_view text) override;
    void SetOpaqueText(bool opaque) override { m_opaqueText = opaque; }
    void DrawText(int x, int y, std::string_view text) override;
    void FillRect(int left, int top, int right, int bottom, COLORREF colour) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    bool DrawBitmap(const CBitmapHolder& bitmap, int x, int y) override;
    bool NewPage() override;
    bool Finish() override;

private:
    PrintRecord& m_record;
    TicketPageSize m_page;
    PrintFontSpec m_font;
    bool m_opaqueText = false;
};
