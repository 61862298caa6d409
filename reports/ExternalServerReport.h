#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
struct ReportContext;
struct ReportPeriod;

// The activity of the external servers (the operator accounts events are written under): their
// accesses in the period of the events view and their last access ever, as a page in the temporary
// folder. The menu command opens the server's web report unless Ctrl is held.

struct ServerActivity {
    std::string displayName;
    std::uint32_t accesses = 0;
    std::string lastAccess;
};

std::string ExternalServersStatement();
std::string ServerLastAccessStatement(const std::string& account);
std::string ServerAccessCountStatement(const std::string& account, const ReportPeriod& period);
std::string ExternalServerPage(const std::vector<ServerActivity>& servers, const ReportPeriod& period,
                               const SYSTEMTIME& now);

void WriteExternalServerReportWith(ReportContext& context, QWidget* parent);
// The menu command: the web report, or the local list with Ctrl held.
void RunExternalServerReportCommand(ReportContext& context, QWidget* parent);
