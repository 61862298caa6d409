/*
 * Wraps one print job at a time. BeginJob asks the current print target for a surface and records
 * the page size and the pixels-per-millimetre scales taken from it. EndJob finishes the surface
 * and zeroes everything again. A non-null surface is the only sign of an open job, so every getter
 * reads zero or empty while idle. DrawRectMm turns millimetres into device pixels with those
 * scales.
 */
#include "guest/printing/CTicketPrinter.h"

#include "guest/printing/IPrintTarget.h"
#include "platform/qt/IMessageBox.h"

CTicketPrinter g_ticketPrinter;

CTicketPrinter::CTicketPrinter() = default;

CTicketPrinter::~CTicketPrinter() {
    // Finishes a job still open when the printer is destroyed, as the global one may be at program
    // exit.
    EndJob();
}

bool CTicketPrinter::BeginJob(const std::string& jobName) {
    // Refused while printing, so an open job's surface is never replaced or leaked half drawn.
    if (IsPrinting())
        return false;
    std::string printerName;
    std::unique_ptr<IPrintSurface> surface = CurrentPrintTarget().OpenJob(jobName, printerName);
    // A page without a size in millimetres would give no pixels-per-millimetre scale to lay out with.
    const TicketPageSize page = surface ? surface->PageSize() : TicketPageSize{};
    if (!surface || page.widthMm <= 0 || page.heightMm <= 0) {
        plat::ShowMessage(nullptr, kNoPrinterMessage, "KorvantaClient", plat::MessageButtons::Ok,
                          plat::MessageIcon::Warning);
        return false;
    }
    m_surface = std::move(surface);
    m_deviceName = printerName;
    m_pageWidthPixels = page.widthPixels;
    m_pageHeightPixels = page.heightPixels;
    m_pageWidthMm = page.widthMm;
    m_pageHeightMm = page.heightMm;
    // Example: 576 pixels across 72 mm gives 8 pixels per millimetre. The check above keeps both
    // divisors positive.
    m_horizontalPixelsPerMm = static_cast<float>(page.widthPixels) / static_cast<float>(page.widthMm);
    m_verticalPixelsPerMm = static_cast<float>(page.heightPixels) / static_cast<float>(page.heightMm);
    return true;
}

void CTicketPrinter::EndJob() {
    if (m_surface)
        m_surface->Finish();
    // Clear runs even when Finish reports failure, so the printer is idle afterwards either way.
    Clear();
}

void CTicketPrinter::Clear() {
    m_surface.reset();
    m_deviceName.clear();
    m_pageWidthPixels = 0;
    m_pageHeightPixels = 0;
    m_pageWidthMm = 0;
    m_pageHeightMm = 0;
    m_horizontalPixelsPerMm = 0;
    m_verticalPixelsPerMm = 0;
}

void DrawRectMm(CTicketPrinter& printer, float x, float y, float width, float height) {
    IPrintSurface* surface = printer.Surface();
    if (surface == nullptr)
        return;
    // Truncation example: x = 10.5 mm at 8 pixels per millimetre gives pixel 84.
    const int left = static_cast<int>(x * printer.HorizontalPixelsPerMm());
    const int top = static_cast<int>(y * printer.VerticalPixelsPerMm());
    const int right = static_cast<int>((x + width) * printer.HorizontalPixelsPerMm());
    const int bottom = static_cast<int>((y + height) * printer.VerticalPixelsPerMm());
    // DrawLine leaves out its end point, so each side stops where the next begins, and the four
    // sides close every corner between them.
    surface->DrawLine(left, top, right, top);
    surface->DrawLine(right, top, right, bottom);
    surface->DrawLine(right, bottom, left, bottom);
    surface->DrawLine(left, bottom, left, top);
}
