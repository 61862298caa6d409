#pragma once

#include "guest/printing/IPrintTarget.h"

#include <string>

// Print jobs into a file instead of onto a printer: a PDF document through the printer driver's own
// PDF output, or, for a name ending in ".png", a picture at 12 pixels a millimetre (about 300 dots
// an inch). The page has the given size and no margins; each job replaces the file. For trying the
// printing without a printer (the program takes one from KORVANTA_PRINT_TO_FILE) and for tests.
class CFilePrintTarget : public IPrintTarget {
public:
    static constexpr float kImagePixelsPerMm = 12;
    // The environment variable that sends the program's print jobs into a file.
    static constexpr const char* kEnvironmentVariable = "KORVANTA_PRINT_TO_FILE";

    explicit CFilePrintTarget(std::string path, float pageWidthMm = 210, float pageHeightMm = 297);

    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;

private:
    std::string m_path;
    float m_pageWidthMm;
    float m_pageHeightMm;
};
