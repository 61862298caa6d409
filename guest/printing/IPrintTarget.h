#pragma once

#include "guest/printing/IPrintSurface.h"

#include <memory>
#include <string>

// Where print jobs go: the system's default printer in the program; tests install their own (a PDF
// file, an image, a recording) so that nothing reaches a real printer.
class IPrintTarget {
public:
    virtual ~IPrintTarget() = default;

    // Starts a one-page document named `jobName` (the name the print queue shows) and sets
    // `printerName`. Nullptr when there is no printer to print on; nothing has been printed then.
    virtual std::unique_ptr<IPrintSurface> OpenJob(const std::string& jobName, std::string& printerName) = 0;
};

// The target in use: the default printer unless another was installed.
IPrintTarget& CurrentPrintTarget();
// Installs a target for the process (nullptr restores the default printer) and returns the one
// installed before. Not owned.
IPrintTarget* SetPrintTarget(IPrintTarget* target);
