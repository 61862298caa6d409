// Fills the users view with every user of the site, as the program does (choice lists, count,
// select, rows into the list), then saves a change of many of them through the view's save section.
// Prints each time beside the time the mariadb command-line client takes for the same statements on
// the same database.
//
//   bench_users_view --info FILE [--save-rows N] [--screenshot F.png]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. N (default 1000) rows get a new
// note before the save. --screenshot saves the list as it stands after the fill.
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/RecordingSession.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

namespace {

using bench::Clock;
using bench::Fail;
using bench::SecondsSince;

class YesPrompter final : public IPrompter {
public:
    Answer AskYesNoCancel(const std::string& /*text*/) override { return Answer::kYes; }
    Answer AskYesNo(const std::string& /*text*/) override { return Answer::kYes; }
    void Inform(const std::string& /*text*/, bool /*information*/) override {}
};

void PrintRatio(const char* what, double ours, double client) {
    std::printf("  %-32s %8.3f s\n", what, ours);
    std::printf("  %-32s %8.3f s\n", "mariadb client, same SQL", client);
    std::printf("  %-32s %8.2f\n", "ratio", ours / client);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::IgnoreSigpipe();
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    std::string infoFile;
    int saveRows = 1000;
    std::string screenshot;
    constexpr const char* kUsage = "usage: bench_users_view --info FILE [--save-rows N] [--screenshot F.png]";
    for (bench::CommandLine line(argc, argv); line.Next();) {
        if (line.Option() == "--info")
            infoFile = line.Value();
        else if (line.Option() == "--save-rows")
            saveRows = std::atoi(line.Value().c_str());
        else if (line.Option() == "--screenshot")
            screenshot = line.Value();
        else
            Fail(kUsage);
    }
    if (infoFile.empty() || saveRows < 0)
        Fail(kUsage);
    const bench::ServerInfo info = bench::ReadInfo(infoFile);
    CServerConnection connection;
    bench::SetServerParameters(connection, info, bench::InfoPort(info));

    g_editRights = 0xFFFFFFFFu;
    g_operatorName = "bench";
    g_languageTable.Add("message_saveChanges", "%u %u");
    RegisterBuiltViews();
    CMyListCtrl list;
    list.resize(1200, 800);
    list.show();
    bench::QuietMessages messages;
    CViewHost host(list, messages);

    // The operator's link is up before any view is filled (the login builds it at start-up): it is
    // built here and timed apart, so that the fill's figure holds the fill alone. Most of it is the
    // login's deliberately slow password check.
    auto start = Clock::now();
    if (!connection.Connect())
        Fail("cannot connect to the server");
    std::printf("server link built (connection, TLS, login, extended test): %.3f s\n", SecondsSince(start));

    CServerSqlSession fillSlot(connection, 0);
    bench::RecordingSession fillSession(fillSlot);
    start = Clock::now();
    host.Fill(kViewUsers, fillSession, FilterBarSnapshot(), "", "");
    const double fillSeconds = SecondsSince(start);
    const int rows = list.GetItemCount();
    if (!screenshot.empty())
        list.grab().save(QString::fromStdString(screenshot));
    const double fillClient = bench::TimeStatementsInClient(info, fillSession.statements);
    std::printf("users view: %d rows in %zu statements\n", rows, fillSession.statements.size());
    PrintRatio("fill (lists, count, rows)", fillSeconds, fillClient);

    const int changed = std::min(saveRows, rows);
    for (int row = 0; row < changed; ++row) {
        list.SetItemTextById(row, USERS_COL_NOTE, "bench note " + std::to_string(row));
        list.SetRowChanged(row);
    }
    CServerSqlSession saveSlot(connection, 0);
    bench::RecordingSession saveSession(saveSlot);
    YesPrompter prompter;
    std::string settings;
    start = Clock::now();
    if (!host.SavePendingEdits(kViewUsers, saveSession, prompter, settings, 0))
        Fail("the save failed");
    const double saveSeconds = SecondsSince(start);
    const double saveClient = bench::TimeStatementsInClient(info, saveSession.statements);
    std::printf("users view: %d changed rows saved in %zu statements\n", changed,
                saveSession.statements.size());
    PrintRatio("save", saveSeconds, saveClient);

    // What one statement without rows costs on the server link, for reading the save's figure.
    constexpr int kProbes = 200;
    CServerSqlSession probeSlot(connection, 0);
    if (probeSlot.Open() != ISqlSession::OpenResult::kOpen)
        Fail("cannot open the slot");
    start = Clock::now();
    for (int probe = 0; probe < kProbes; ++probe)
        probeSlot.Execute("DO 0");
    const double probeSeconds = SecondsSince(start);
    const std::vector<std::string> probes(kProbes, "DO 0");
    const double probeClient = bench::TimeStatementsInClient(info, probes);
    std::printf("one statement without rows (%d of them)\n", kProbes);
    std::printf("  %-32s %8.3f ms\n", "server link", probeSeconds * 1000 / kProbes);
    std::printf("  %-32s %8.3f ms\n", "mariadb client", probeClient * 1000 / kProbes);
    return 0;
}
