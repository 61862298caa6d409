#pragma once

#include "app/exports/IExportStatus.h"

// The export's texts in the main window's message bar (which paints a text at once, so progress
// shows while the export keeps the UI thread busy).
class CMessageBarExportStatus final : public IExportStatus {
public:
    void Show(const std::string& text, bool isError, int timeoutMs) override;
};
