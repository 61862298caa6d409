/*
 * Opens a print job on the system default printer at high resolution. It returns nullptr when
 * there is no default printer or its document cannot start.
 */
#include "guest/printing/CDefaultPrinterTarget.h"

#include "guest/printing/CPainterPrintSurface.h"

#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<IPrintSurface> CDefaultPrinterTarget::OpenJob(const std::string& jobName,
                                                              std::string& printerName) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(jobName));
    std::unique_ptr<IPrintSurface> surface = CPainterPrintSurface::BeginOnPrinter(std::move(printer));
    // printerName is written only when the job really opened.
    if (surface)
        printerName = defaultPrinter.printerName().toStdString();
    return surface;
}
