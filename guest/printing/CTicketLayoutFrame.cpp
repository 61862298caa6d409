/*
 * Lays out a printed ticket on a CTicketPrinter's surface. The constructor fits the placement to
 * the page and derives the unit, edges, margin and fonts. The line functions then advance y down
 * the layout, turning pages through MakeRoom on a roll, and Close draws the outline or corner
 * marks and reports the bottom. m_pieceTop tracks where the current page's part begins, so each
 * page's piece is outlined on its own.
 */
#include "guest/printing/CTicketLayoutFrame.h"

#include "common/DateTime.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PrintTextPlacers.h"
#include "guest/printing/PrintedFields.h"
#include "ui/pictures/CBitmapHolder.h"

#include <algorithm>

namespace {

// The placement a layout keeps on the printer's page: a roll layout is never wider than the roll nor
// the page, and is moved left where it would stand past the page's right edge.
TicketPlacement FitPlacement(const CTicketPrinter& printer, TicketPlacement placement, PageFit pageFit) {
    const auto pageWidth = static_cast<float>(printer.PageWidthMm());
    // Example: a 210 mm page with a 5 mm left offset and no width gives 200 mm. On a roll this is
    // cut to 80 mm and the left offset stays 5, inside 0..130.
    if (placement.widthMm <= 0)
        placement.widthMm = pageWidth - 2 * placement.leftMm;
    if (pageFit == PageFit::AsGiven)
        return placement;
    placement.widthMm = std::min({placement.widthMm, kTicketRollWidthMm, pageWidth});
    // Example: on a 72 mm page, a left offset of 40 leaves -8 mm. The width becomes 72, and the
    // clamp sets the left offset to 0.
    if (placement.widthMm <= 0)
        placement.widthMm = std::min(kTicketRollWidthMm, pageWidth);
    placement.leftMm = std::clamp(placement.leftMm, 0.0f, pageWidth - placement.widthMm);
    return placement;
}

int Units(float count, float unit) {
    return static_cast<int>(count * unit);
}

} // namespace

// The unit is measured with the vertical scale: an 80 mm layout at 8 px/mm gives u = 10.67, so the
// text fonts are 32 pixels, the title 64 and a 5-unit margin 53.
CTicketLayoutFrame::CTicketLayoutFrame(CTicketPrinter& printer, const TicketPlacement& placement,
                                       float marginUnits, PageFit pageFit)
    : m_surface(*printer.Surface()), m_horizontalPixelsPerMm(printer.HorizontalPixelsPerMm()),
      m_verticalPixelsPerMm(printer.VerticalPixelsPerMm()),
      m_placement(FitPlacement(printer, placement, pageFit)), m_widthMm(m_placement.widthMm),
      m_unit(m_verticalPixelsPerMm * m_widthMm / 60), m_frame(m_placement.frame),
      m_leftEdge(static_cast<int>(m_placement.leftMm * m_horizontalPixelsPerMm)),
      m_topEdge(static_cast<int>(m_placement.topMm * m_verticalPixelsPerMm)),
      m_rightEdge(static_cast<int>((m_placement.leftMm + m_widthMm) * m_horizontalPixelsPerMm)),
      m_margin(Units(marginUnits, m_unit)), m_centreX((m_leftEdge + m_rightEdge) / 2),
      m_y(m_topEdge + m_margin), m_pageFit(pageFit), m_pageBottom(printer.PageHeightPixels()),
      m_pieceTop(m_topEdge), textFont(Units(3, m_unit), false, kFontFace),
      boldFont(Units(3, m_unit), true, kFontFace), titleFont(Units(6, m_unit), true, kFontFace),
      smallFont(Units(2.5f, m_unit), false, kFontFace), footerFont(Units(2, m_unit), true, kFontFace) {}

int CTicketLayoutFrame::BoxWidth(double fraction) const {
    return static_cast<int>(static_cast<double>(m_verticalPixelsPerMm * m_widthMm) * fraction);
}

void CTicketLayoutFrame::MakeRoom(int height) {
    // A new page starts one margin below its top: turning gives room only to a block that starts
    // lower, so a block taller than a page turns it at most once.
    const int newPageY = m_margin;
    // Example: with the page bottom at 2000 and a margin of 50, a 100-pixel block at y 1900 needs
    // 2050 and turns the page. At y 50 a new page would gain nothing, so it stays.
    if (m_pageFit != PageFit::Roll || m_y <= newPageY || m_y + height + m_margin <= m_pageBottom)
        return;
    // The page's piece is outlined on its own, as the printer cuts it; a page left before the layout
    // began holds none.
    const bool pageHoldsSome = m_y > m_pieceTop + m_margin;
    if (m_frame && pageHoldsSome)
        DrawOutline(m_pieceTop, std::min(m_y + m_margin, m_pageBottom - 1));
    if (!m_surface.NewPage())
        return;
    m_pieceTop = 0;
    m_y = m_margin;
}

int CTicketLayoutFrame::LineHeight(const CPrintFont* font) {
    // Selecting the font first makes the measured height the one the line will be drawn with.
    if (font != nullptr)
        font->Select(m_surface);
    return m_surface.MeasureText("X").height;
}

void CTicketLayoutFrame::Line(std::string_view text, const CPrintFont* font, float spacing) {
    MakeRoom(LineHeight(font));
    // LineHeight has already selected the font, so none is passed to the placer.
    m_y = PrintTextLine(m_surface, text, m_centreX, m_y, nullptr, kAlignCentre, kAlignStart, spacing);
}

void CTicketLayoutFrame::WrappedLine(std::string_view text, const CPrintFont* font, int maxWidth,
                                     float lineSpacing, float endSpacing) {
    m_y = PrintWrappedText(m_surface, text, maxWidth, m_centreX, m_y, font, kAlignCentre, kAlignStart,
                           lineSpacing, endSpacing, '@', [this](int y, int lineHeight) {
                               // Called for each wrapped line: it stores that line's y, lets
                               // MakeRoom turn the page, and returns the possibly reset y for the
                               // placer to draw at.
                               m_y = y;
                               MakeRoom(lineHeight);
                               return m_y;
                           });
}

void CTicketLayoutFrame::TimeLine(const std::optional<SYSTEMTIME>& printTime, const CPrintFont* font,
                                  float spacing) {
    SYSTEMTIME time{};
    if (printTime)
        time = *printTime;
    else
        GetLocalDateTime(time);
    Line(PrintedDateTime(time), font, spacing);
}

void CTicketLayoutFrame::LogoBlock(CBitmapHolder* logo) {
    if (logo == nullptr)
        return;
    logo->ScaleToWidth(static_cast<int>(static_cast<double>(m_widthMm * m_horizontalPixelsPerMm) * 0.7));
    MakeRoom(logo->ScaledHeight());
    if (m_surface.DrawBitmap(*logo, m_centreX - logo->ScaledWidth() / 2, m_y))
        m_y += static_cast<int>(logo->ScaledHeight() * 1.2);
}

void CTicketLayoutFrame::MakerFooter() {
    Line(kMakerFooterLines[0], &footerFont, 1.1f);
    Line(kMakerFooterLines[1], nullptr, 1.1f);
    Line(kMakerFooterLines[2], nullptr, 1.1f);
}

int CTicketLayoutFrame::Close(UnframedEnds unframedEnds, bool marginBelow) {
    const int bottom = m_y + m_margin;
    // On a roll, the drawn bottom stays on the page's last pixel row, but the returned millimetres
    // use the unclamped bottom.
    const int drawnBottom = m_pageFit == PageFit::Roll ? std::min(bottom, m_pageBottom - 1) : bottom;
    if (m_frame) {
        DrawOutline(m_pieceTop, drawnBottom);
    } else if (unframedEnds == UnframedEnds::CornerMarks) {
        constexpr int kMarkLength = 4;
        // After a turned page the mark opens the last page's piece.
        m_surface.DrawLine(m_leftEdge, m_pieceTop, m_leftEdge + kMarkLength, m_pieceTop);
        m_surface.DrawLine(m_rightEdge - kMarkLength, drawnBottom, m_rightEdge, drawnBottom);
    }
    const int end = marginBelow ? bottom + m_margin : bottom;
    return static_cast<int>(static_cast<float>(end) / m_verticalPixelsPerMm);
}

void CTicketLayoutFrame::DrawOutline(int top, int bottom) {
    // Each side starts where the previous one ended and DrawLine leaves its end point out, so on
    // the painter surface each corner pixel is drawn once.
    m_surface.DrawLine(m_leftEdge, top, m_rightEdge, top);
    m_surface.DrawLine(m_rightEdge, top, m_rightEdge, bottom);
    m_surface.DrawLine(m_rightEdge, bottom, m_leftEdge, bottom);
    m_surface.DrawLine(m_leftEdge, bottom, m_leftEdge, top);
}
