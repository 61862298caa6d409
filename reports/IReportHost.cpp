/*
 * Keeps the installed report host in a process-wide pointer, and falls back to a default host
 * whose message sink discards everything.
 */
#include "reports/IReportHost.h"

#include "views/frame/IMessageSink.h"

namespace {

class NullMessages final : public IMessageSink {
public:
    void ShowError(const std::string& /*text*/, int /*timeoutMs*/) override {}
    void ShowNotice(const std::string& /*text*/, int /*timeoutMs*/) override {}
};

IReportHost g_nullHost;
IReportHost* g_host = nullptr;

} // namespace

IMessageSink& IReportHost::Messages() {
    // One sink is shared by every host that keeps the default.
    static NullMessages messages;
    return messages;
}

IReportHost& ReportHost() {
    return g_host != nullptr ? *g_host : g_nullHost;
}

void SetReportHost(IReportHost* host) {
    g_host = host;
}
