#pragma once

#include "guest/printing/IPrintTarget.h"

#include <string>

// Print jobs into a PDF file instead of onto a printer, through the printer driver's own PDF output:
// a page of the given size without margins; each job replaces the file. A testing aid: the tests
// print into it, and the program does where KORVANTA_PRINT_TO_FILE names a file.
class CFilePrintTarget : public IPrintTarget {
public:
    // The environment variable that sends the program's print jobs into a file.
    static constexpr const char* kEnvironmentVariable = "KORVANTA_PRINT_TO_FILE";

    explicit CFilePrintTarget(std::string path, float pageWidthMm = 210, float pageHeightMm = 297);

    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;

private:
    std::string m_path;
    float m_pageWidthMm;
    float m_pageHeightMm;
};
