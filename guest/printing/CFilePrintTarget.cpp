/*
 * Opens print jobs as PDF output into the stored path, on a custom page of the stored millimetre
 * size with zero margins.
 */
#include "guest/printing/CFilePrintTarget.h"

#include "guest/printing/CPainterPrintSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

CFilePrintTarget::CFilePrintTarget(std::string path, float pageWidthMm, float pageHeightMm)
    : m_path(std::move(path)), m_pageWidthMm(pageWidthMm), m_pageHeightMm(pageHeightMm) {}

std::unique_ptr<IPrintSurface> CFilePrintTarget::OpenJob(const std::string& jobName,
                                                         std::string& printerName) {
    // An empty path opens no job and leaves printerName untouched; otherwise the path serves as
    // the printer's name.
    if (m_path.empty())
        return nullptr;
    printerName = m_path;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(m_path));
    printer->setDocName(QString::fromStdString(jobName));
    // The page size is set before BeginOnPrinter reads the page layout for the surface's size.
    printer->setPageSize(QPageSize(QSizeF(m_pageWidthMm, m_pageHeightMm), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return CPainterPrintSurface::BeginOnPrinter(std::move(printer));
}
