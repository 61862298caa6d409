#pragma once

#include "guest/printing/CFilePrintTarget.h"
#include "guest/printing/CRecordingPrintSurface.h"
#include "guest/printing/IPrintTarget.h"

#include <deque>
#include <string>
#include <vector>

#include <QImage>

// Print targets for tests; none reaches a printer. Each installs itself for the process while it lives.
class ScopedPrintTarget : public IPrintTarget {
public:
    ScopedPrintTarget();
    ~ScopedPrintTarget() override;
    ScopedPrintTarget(const ScopedPrintTarget&) = delete;
    ScopedPrintTarget& operator=(const ScopedPrintTarget&) = delete;

    const std::vector<std::string>& JobNames() const { return m_jobNames; }

protected:
    std::vector<std::string> m_jobNames;

private:
    IPrintTarget* m_previous;
};

// Every job goes to a recording of a page of the given size.
class RecordingPrintTarget final : public ScopedPrintTarget {
public:
    RecordingPrintTarget(float pageWidthMm, float pageHeightMm, float pixelsPerMm);

    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;
    // One record per job, in order; kept after the job ended.
    const std::deque<PrintRecord>& Records() const { return m_records; }

private:
    TicketPageSize m_page;
    std::deque<PrintRecord> m_records;
};

// Every job goes to a white image of the given size.
class ImagePrintTarget final : public ScopedPrintTarget {
public:
    ImagePrintTarget(float pageWidthMm, float pageHeightMm, float pixelsPerMm);

    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    float m_pixelsPerMm;
};

// Every job goes to the same PDF file (each job replaces it) with a page of the given size in
// millimetres and no margins, through QPrinter as on a real printer.
class PdfPrintTarget final : public ScopedPrintTarget {
public:
    PdfPrintTarget(std::string path, float pageWidthMm, float pageHeightMm);

    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;

private:
    CFilePrintTarget m_file;
};

// A machine without printers: every job fails to open.
class NoPrinterTarget final : public ScopedPrintTarget {
public:
    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;
};
