#pragma once

#include <string>
#include <vector>

class IMessageSink;

// What the reports ask of the main window, which reports/ may not reach itself: the main window
// implements it and installs it at start-up (SetReportHost). Until then, and in tests, the null host
// answers: messages go nowhere, no view is shown, no server was entered.
class IReportHost {
public:
    virtual ~IReportHost() = default;
    // The main window's message bar.
    virtual IMessageSink& Messages();
    // The main list shows the events view.
    virtual bool IsEventsViewActive() const { return false; }
    // The server's host name as the operator entered it at login: the host of the web reports.
    virtual std::string ServerHost() const { return {}; }
    // The rows the main list shows, each row's cells by column id (empty where no column has the id).
    virtual std::vector<std::vector<std::string>> ListRows() const { return {}; }
};

// The installed host; the null one until the main window installs its own.
IReportHost& ReportHost();
// Installs a host for the process (nullptr restores the null one). Not owned.
void SetReportHost(IReportHost* host);
