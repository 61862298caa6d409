#pragma once

#include <string>

// Where an export tells the operator how it goes: the main window's message bar in the program.
class IExportStatus {
public:
    virtual ~IExportStatus() = default;
    virtual void Show(const std::string& text, bool isError, int timeoutMs) = 0;
};
