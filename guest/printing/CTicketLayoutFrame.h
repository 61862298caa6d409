#pragma once

#include "common/SystemTime.h"
#include "guest/printing/CPrintFont.h"

#include <optional>
#include <string_view>

class CBitmapHolder;
class CTicketPrinter;
class IPrintSurface;

// Where a layout goes on the page, in millimetres. A width of 0 or less is the page width less twice
// the left offset, at most a roll's width. With `frame` the layout is outlined; without it a ticket or
// receipt gets two corner marks so that the printed area spans the whole ticket (roll printers cut
// after it).
struct TicketPlacement {
    float widthMm = 0;
    float leftMm = 0;
    float topMm = 0;
    bool frame = false;
};

// What a layout draws at its end when it has no frame.
enum class UnframedEnds { CornerMarks, Nothing };

// How a layout meets the page. A ticket, receipt or slip is laid out in the size of the roll it was
// made for whatever page the printer gives: no wider than the roll and moved left where it would
// stand past the page's right edge; a line that would fall past the page's end goes onto a new page.
// A sticker stands where its sheet puts it.
enum class PageFit { Roll, AsGiven };

// The paper the tickets, receipts and slips are made for.
inline constexpr float kTicketRollWidthMm = 80;

// The frame every printed layout shares: the print unit u (a sixtieth of the layout's width), the
// five fonts, the edges and margin, and the line position y that the layout's lines advance. Lines
// are centred on the layout's centre and top-aligned.
class CTicketLayoutFrame {
    // Declared first: the fonts are sized from the unit.
    IPrintSurface& m_surface;
    float m_horizontalPixelsPerMm;
    float m_verticalPixelsPerMm;
    TicketPlacement m_placement; // as it fits the page
    float m_widthMm;
    float m_unit;
    bool m_frame;
    int m_leftEdge;
    int m_topEdge;
    int m_rightEdge;
    int m_margin;
    int m_centreX;
    int m_y;
    PageFit m_pageFit;
    int m_pageBottom;
    int m_pieceTop; // the top of the part of the layout on the current page

public:
    // The face all five fonts use.
    static constexpr const char* kFontFace = "Lucida Console";

    // The printer must have a job open. `marginUnits` is the margin in print units.
    CTicketLayoutFrame(CTicketPrinter& printer, const TicketPlacement& placement, float marginUnits = 5.0f,
                       PageFit pageFit = PageFit::Roll);

    IPrintSurface& Surface() const { return m_surface; }
    float VerticalPixelsPerMm() const { return m_verticalPixelsPerMm; }
    float WidthMm() const { return m_widthMm; }
    float Unit() const { return m_unit; }
    int LeftEdge() const { return m_leftEdge; }
    int TopEdge() const { return m_topEdge; }
    int RightEdge() const { return m_rightEdge; }
    int Margin() const { return m_margin; }
    int CentreX() const { return m_centreX; }
    int Y() const { return m_y; }
    void SetY(int y) { m_y = y; }

    // A fraction of the layout's width in pixels, truncated; measured with the vertical scale, as the
    // code boxes are.
    int BoxWidth(double fraction) const;

    const CPrintFont textFont;   // 3u
    const CPrintFont boldFont;   // 3u bold
    const CPrintFont titleFont;  // 6u bold
    const CPrintFont smallFont;  // 2.5u
    const CPrintFont footerFont; // 2u bold

    // Makes sure that `height` pixels fit below y above the page's end (one margin kept free): when
    // they do not, and y lies below where a new page starts, the layout goes on at the top of a new
    // page. A block taller than a page is cut at the end of the page it starts at the top of. A
    // sticker's frame never turns the page.
    void MakeRoom(int height);

    // One line; without a font it keeps the font of the line before.
    void Line(std::string_view text, const CPrintFont* font, float spacing);
    // A text wrapped to `maxWidth` pixels at '@' or blanks (the '@' is not printed).
    void WrappedLine(std::string_view text, const CPrintFont* font, int maxWidth, float lineSpacing,
                     float endSpacing);
    // "%u-%02u-%02u %02u:%02u:%02u" of the print time, the local time now when none is given.
    void TimeLine(const std::optional<SYSTEMTIME>& printTime, const CPrintFont* font, float spacing);
    // The logo at 70 % of the layout's width, centred; the lines go on below it only when it was drawn.
    void LogoBlock(CBitmapHolder* logo);
    // The maker's three lines.
    void MakerFooter();
    // Ends the layout one margin below the last line, draws its outline or, unframed, its ends, and
    // returns its bottom in whole millimetres from the top of its last page (with `marginBelow`, one
    // margin more).
    int Close(UnframedEnds unframedEnds, bool marginBelow = false);

private:
    int LineHeight(const CPrintFont* font);
    void DrawOutline(int top, int bottom);
};

// The maker's footer lines: the product, the maker and the maker's web address.
inline constexpr const char* kMakerFooterLines[3] = {"Korvanta beléptető és parkolórendszer", "Korvanta",
                                                     "www.korvanta.example"};
