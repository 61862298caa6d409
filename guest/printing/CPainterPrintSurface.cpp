/*
 * Implements IPrintSurface with one QPainter that draws on either an owned QPrinter or a caller's
 * QImage. The two Begin functions work out the page size in pixels and millimetres, start the
 * painter and hand back the surface. Drawing calls follow, and Finish ends the painter, which on a
 * printer ends the document. Horizontal and vertical lines become exact one-pixel fills.
 */
#include "guest/printing/CPainterPrintSurface.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/QtColor.h"
#include "ui/pictures/CBitmapHolder.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QImage>
#include <QPrinter>

namespace {

// The explicit length matters: a string_view need not end in a null.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CPainterPrintSurface::CPainterPrintSurface(std::unique_ptr<QPrinter> printer, const TicketPageSize& page)
    : m_printer(std::move(printer)), m_page(page) {}

// A surface dropped without Finish still ends its painter here.
CPainterPrintSurface::~CPainterPrintSurface() {
    if (m_painter.isActive())
        m_painter.end();
}

std::unique_ptr<CPainterPrintSurface>
CPainterPrintSurface::BeginOnPrinter(std::unique_ptr<QPrinter> printer) {
    if (!printer || !printer->isValid())
        return nullptr;
    const QPageLayout layout = printer->pageLayout();
    const QRect pixels = layout.paintRectPixels(printer->resolution());
    const QRectF millimetres = layout.paintRect(QPageLayout::Millimeter);
    const TicketPageSize page{pixels.width(), pixels.height(), static_cast<int>(millimetres.width()),
                              static_cast<int>(millimetres.height())};
    // Checked before the document starts: a started document prints a page even when left empty.
    if (page.widthMm <= 0 || page.heightMm <= 0)
        return nullptr;
    // Taken before the move. The QPrinter object itself stays put, so the pointer is still valid
    // once the surface owns it.
    QPrinter* device = printer.get();
    std::unique_ptr<CPainterPrintSurface> surface(new CPainterPrintSurface(std::move(printer), page));
    // On failure the surface is destroyed with an inactive painter, so its destructor ends
    // nothing.
    if (!surface->m_painter.begin(device))
        return nullptr;
    surface->m_painter.setRenderHint(QPainter::Antialiasing, false);
    return surface;
}

std::unique_ptr<CPainterPrintSurface> CPainterPrintSurface::BeginOnImage(QImage& image, float pixelsPerMm) {
    if (image.isNull() || !(pixelsPerMm > 0))
        return nullptr;
    // Millimetres are derived and truncated: an 800-pixel-wide image at 10 px/mm is 80 mm wide.
    const TicketPageSize page{image.width(), image.height(),
                              static_cast<int>(static_cast<float>(image.width()) / pixelsPerMm),
                              static_cast<int>(static_cast<float>(image.height()) / pixelsPerMm)};
    std::unique_ptr<CPainterPrintSurface> surface(new CPainterPrintSurface(nullptr, page));
    if (!surface->m_painter.begin(&image))
        return nullptr;
    surface->m_painter.setRenderHint(QPainter::Antialiasing, false);
    return surface;
}

void CPainterPrintSurface::SelectFont(const PrintFontSpec& font) {
    m_painter.setFont(plat::FontFromLogfont(font.face, font.cellHeight,
                                            font.bold ? plat::kFontWeightBold : plat::kFontWeightNormal));
}

PrintTextExtent CPainterPrintSurface::MeasureText(std::string_view text) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void CPainterPrintSurface::DrawText(int x, int y, std::string_view text) {
    const QString shown = ToQString(text);
    const QFontMetrics metrics = m_painter.fontMetrics();
    if (m_opaqueText)
        m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()), Qt::white);
    m_painter.setPen(Qt::black);
    // y is the text's top; the baseline sits one ascent below it.
    m_painter.drawText(QPoint(x, y + metrics.ascent()), shown);
}

void CPainterPrintSurface::FillRect(int left, int top, int right, int bottom, COLORREF colour) {
    // Empty or inverted rectangles draw nothing.
    if (right > left && bottom > top)
        m_painter.fillRect(QRect(left, top, right - left, bottom - top), plat::ToQColor(colour));
}

void CPainterPrintSurface::DrawLine(int x1, int y1, int x2, int y2) {
    // The layouts draw only upright lines: exact one-pixel fills, the end point left out.
    if (x1 == x2 && y1 == y2)
        return;
    if (y1 == y2) {
        // Example: x1=10, x2=20 fills columns 10 to 19, while reversed, x1=20, x2=10 fills 11 to
        // 20. The start pixel is always drawn and the end pixel never.
        FillRect(std::min(x1, x2 + 1), y1, std::max(x1 + 1, x2), y1 + 1, RGB(0, 0, 0));
        return;
    }
    if (x1 == x2) {
        FillRect(x1, std::min(y1, y2 + 1), x1 + 1, std::max(y1 + 1, y2), RGB(0, 0, 0));
        return;
    }
    // Other lines use a cosmetic pen, one device pixel wide.
    m_painter.setPen(QPen(Qt::black, 0));
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

bool CPainterPrintSurface::DrawBitmap(const CBitmapHolder& bitmap, int x, int y) {
    return bitmap.Draw(m_painter, x, y);
}

bool CPainterPrintSurface::NewPage() {
    // An image surface has no printer and so no next page.
    return m_printer && m_painter.isActive() && m_printer->newPage();
}

bool CPainterPrintSurface::Finish() {
    if (!m_painter.isActive())
        return false;
    const bool ended = m_painter.end();
    // A second Finish returns false because the painter is inactive. On a printer, a painter that
    // ended but left the printer in its error state also gives false.
    return ended && (!m_printer || m_printer->printerState() != QPrinter::Error);
}
