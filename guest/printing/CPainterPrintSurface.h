#pragma once

#include "guest/printing/IPrintSurface.h"

#include <memory>

#include <QPainter>

class QImage;
class QPrinter;

// A print page painted with QPainter: on a printer (the default printer, or a PDF file in tests) or
// on an image. Fills and lines are exact device pixels; text is smoothed.
class CPainterPrintSurface final : public IPrintSurface {
public:
    // Starts the printer's document; nullptr when it cannot be started (nothing is printed then).
    static std::unique_ptr<CPainterPrintSurface> BeginOnPrinter(std::unique_ptr<QPrinter> printer);
    // Paints on the caller's image, which must outlive the surface; the page is the whole image at
    // `pixelsPerMm`. Nullptr for an empty image or a scale of 0 or less.
    static std::unique_ptr<CPainterPrintSurface> BeginOnImage(QImage& image, float pixelsPerMm);

    ~CPainterPrintSurface() override;
    CPainterPrintSurface(const CPainterPrintSurface&) = delete;
    CPainterPrintSurface& operator=(const CPainterPrintSurface&) = delete;

    TicketPageSize PageSize() const override { return m_page; }
    void SelectFont(const PrintFontSpec& font) override;
    PrintTextExtent MeasureText(std::string_view text) override;
    void SetOpaqueText(bool opaque) override { m_opaqueText = opaque; }
    void DrawText(int x, int y, std::string_view text) override;
    void FillRect(int left, int top, int right, int bottom, COLORREF colour) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    bool DrawBitmap(const CBitmapHolder& bitmap, int x, int y) override;
    bool NewPage() override;
    bool Finish() override;

private:
    CPainterPrintSurface(std::unique_ptr<QPrinter> printer, const TicketPageSize& page);

    std::unique_ptr<QPrinter> m_printer; // outlives the painter, which is declared after it
    QPainter m_painter;
    TicketPageSize m_page;
    bool m_opaqueText = false;
};
