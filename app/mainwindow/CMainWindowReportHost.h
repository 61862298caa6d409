#pragma once

#include "reports/IReportHost.h"

#include <functional>
#include <string>

// The main window's answers to the reports: its message bar, whether the events view is shown, the
// server host entered at login. Installed at start-up, removed when the window goes.
class CMainWindowReportHost final : public IReportHost {
public:
    CMainWindowReportHost(IMessageSink& messages, std::function<std::string()> serverHost)
        : m_messages(messages), m_serverHost(std::move(serverHost)) {}

    IMessageSink& Messages() override { return m_messages; }
    bool IsEventsViewActive() const override;
    std::string ServerHost() const override { return m_serverHost(); }

private:
    IMessageSink& m_messages;
    std::function<std::string()> m_serverHost;
};
