#pragma once

#include <functional>
#include <string>

struct ReportContext;

// Runs a report in the program's own context: slots 0 and 2 of the UI thread's server link, the
// main window's message bar and view (IReportHost), the desktop's opener, the operator's session,
// the period in the filter bar, the list filter of the view shown, the report root on the desktop.
void RunReport(const std::function<void(ReportContext&)>& report);

// The current user's desktop folder (the home folder where the desktop names none).
std::string DesktopFolder();
