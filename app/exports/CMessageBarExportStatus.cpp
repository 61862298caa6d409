/*
 * Shows the export's texts in the main window's message bar, and does nothing while no bar exists.
 */
#include "app/exports/CMessageBarExportStatus.h"

#include "app/mainwindow/MainWindowControls.h"
#include "ui/controls/CMessageBar.h"

void CMessageBarExportStatus::Show(const std::string& text, bool isError, int timeoutMs) {
    if (CMessageBar* bar = g_messageBar.data())
        bar->Show(text, isError, timeoutMs);
}
