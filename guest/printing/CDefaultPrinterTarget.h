#pragma once

#include "guest/printing/IPrintTarget.h"

// Print jobs on the system's default printer, at its highest resolution, on the paper its settings
// give. No default printer, or one that cannot start a document, opens no job.
class CDefaultPrinterTarget final : public IPrintTarget {
public:
    std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) override;
};
