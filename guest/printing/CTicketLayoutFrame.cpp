#include "guest/printing/CTicketLayoutFrame.h"

#include "common/DateTime.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PrintTextPlacers.h"
#include "guest/printing/PrintedFields.h"
#include "ui/pictures/CBitmapHolder.h"

namespace {

float LayoutWidthMm(const CTicketPrinter& printer, const TicketPlacement& placement) {
    if (placement.widthMm > 0)
        return placement.widthMm;
    return static_cast<float>(printer.PageWidthMm()) - 2 * placement.leftMm;
}

int Units(float count, float unit) {
    return static_cast<int>(count * unit);
}

} // namespace

CTicketLayoutFrame::CTicketLayoutFrame(CTicketPrinter& printer, const TicketPlacement& placement,
                                       float marginUnits)
    : m_surface(*printer.Surface()), m_horizontalPixelsPerMm(printer.HorizontalPixelsPerMm()),
      m_verticalPixelsPerMm(printer.VerticalPixelsPerMm()), m_widthMm(LayoutWidthMm(printer, placement)),
      m_unit(m_verticalPixelsPerMm * m_widthMm / 60), m_frame(placement.frame),
      m_leftEdge(static_cast<int>(placement.leftMm * m_horizontalPixelsPerMm)),
      m_topEdge(static_cast<int>(placement.topMm * m_verticalPixelsPerMm)),
      m_rightEdge(static_cast<int>((placement.leftMm + m_widthMm) * m_horizontalPixelsPerMm)),
      m_margin(Units(marginUnits, m_unit)), m_centreX((m_leftEdge + m_rightEdge) / 2),
      m_y(m_topEdge + m_margin), textFont(Units(3, m_unit), false, kFontFace),
      boldFont(Units(3, m_unit), true, kFontFace), titleFont(Units(6, m_unit), true, kFontFace),
      smallFont(Units(2.5f, m_unit), false, kFontFace), footerFont(Units(2, m_unit), true, kFontFace) {}

int CTicketLayoutFrame::BoxWidth(double fraction) const {
    return static_cast<int>(static_cast<double>(m_verticalPixelsPerMm * m_widthMm) * fraction);
}

void CTicketLayoutFrame::Line(std::string_view text, const CPrintFont* font, float spacing) {
    m_y = PrintTextLine(m_surface, text, m_centreX, m_y, font, kAlignCentre, kAlignStart, spacing);
}

void CTicketLayoutFrame::WrappedLine(std::string_view text, const CPrintFont* font, int maxWidth,
                                     float lineSpacing, float endSpacing) {
    m_y = PrintWrappedText(m_surface, text, maxWidth, m_centreX, m_y, font, kAlignCentre, kAlignStart,
                           lineSpacing, endSpacing, '@');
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
    if (m_frame) {
        m_surface.DrawLine(m_leftEdge, m_topEdge, m_rightEdge, m_topEdge);
        m_surface.DrawLine(m_rightEdge, m_topEdge, m_rightEdge, bottom);
        m_surface.DrawLine(m_rightEdge, bottom, m_leftEdge, bottom);
        m_surface.DrawLine(m_leftEdge, bottom, m_leftEdge, m_topEdge);
    } else if (unframedEnds == UnframedEnds::CornerMarks) {
        constexpr int kMarkLength = 4;
        m_surface.DrawLine(m_leftEdge, m_topEdge, m_leftEdge + kMarkLength, m_topEdge);
        m_surface.DrawLine(m_rightEdge - kMarkLength, bottom, m_rightEdge, bottom);
    }
    const int end = marginBelow ? bottom + m_margin : bottom;
    return static_cast<int>(static_cast<float>(end) / m_verticalPixelsPerMm);
}
