#pragma once

#include "guest/printing/IPrintSurface.h"

#include <memory>
#include <string>

// The print job every ticket, receipt, slip and sticker is drawn on: one page of the current print
// target (the default printer), with the page's size in pixels and millimetres. Idle until BeginJob
// opens a job, printing until EndJob ends it.
class CTicketPrinter {
public:
    CTicketPrinter();
    ~CTicketPrinter();
    CTicketPrinter(const CTicketPrinter&) = delete;
    CTicketPrinter& operator=(const CTicketPrinter&) = delete;

    // Opens a job named `jobName` (the name the print queue shows). False while a job is open, and
    // when there is no printer to print on: then the operator is told so and nothing is printed.
    bool BeginJob(const std::string& jobName);
    // Ends the page and the document. Does nothing when idle.
    void EndJob();

    bool IsPrinting() const { return m_surface != nullptr; }
    // The open job's page; nullptr when idle.
    IPrintSurface* Surface() const { return m_surface.get(); }
    const std::string& DeviceName() const { return m_deviceName; }

    int PageWidthPixels() const { return m_pageWidthPixels; }
    int PageHeightPixels() const { return m_pageHeightPixels; }
    int PageWidthMm() const { return m_pageWidthMm; }
    int PageHeightMm() const { return m_pageHeightMm; }
    float HorizontalPixelsPerMm() const { return m_horizontalPixelsPerMm; }
    float VerticalPixelsPerMm() const { return m_verticalPixelsPerMm; }

private:
    void Clear();

    std::string m_deviceName;
    std::unique_ptr<IPrintSurface> m_surface;
    int m_pageWidthPixels = 0;
    int m_pageHeightPixels = 0;
    int m_pageWidthMm = 0;
    int m_pageHeightMm = 0;
    float m_horizontalPixelsPerMm = 0;
    float m_verticalPixelsPerMm = 0;
};

// The main window's printer of receipts and slips; serves one receipt at a time.
extern CTicketPrinter g_ticketPrinter;

// Told to the operator when a print job finds no printer.
inline constexpr const char* kNoPrinterMessage =
    "Nincs elérhető alapértelmezett nyomtató, a nyomtatás elmaradt!";

// The outline of a rectangle given in millimetres, drawn with one-pixel lines in the order top-left,
// top-right, bottom-right, bottom-left, top-left. Each coordinate is converted with the page's
// pixels per millimetre and truncated. Nothing is drawn when no job is open.
void DrawRectMm(CTicketPrinter& printer, float x, float y, float width, float height);
