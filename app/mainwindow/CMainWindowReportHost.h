#pragma once

#include "reports/IReportHost.h"

#include <functional>
#include <vector>

class CMyListCtrl;
#include <string>

// The main window's answers to the reports: its message bar, whether the events view is shown, the
// server host entered at login, the rows of the main list. Installed at start-up, removed when the window
// goes.
class CMainWindowReportHost final : public IReportHost {
public:
    CMainWindowReportHost(IMessageSink& messages, std::function<std::string()> serverHost,
                          const CMyListCtrl& list)
        : m_messages(messages), m_serverHost(std::move(serverHost)), m_list(list) {}

    IMessageSink& Messages() override { return m_messages; }
    bool IsEventsViewActive() const override;
    std::string ServerHost() const override { return m_serverHost(); }
    std::vector<std::vector<std::string>> ListRows() const override;

private:
    IMessageSink& m_messages;
    std::function<std::string()> m_serverHost;
    const CMyListCtrl& m_list;
};
