// Fills the users view with every user of the site, as the program does (choice lists, count,
// select, rows into the list), then saves a change of many of them through the view's save section.
// Prints each time beside the time the mariadb command-line client takes for the same statements on
// the same database. Between the two, with the user editor panel open over the filled view, the
// selection moves down row by row through every user as the operator's arrow key moves it, and each
// step's work on the window's thread is timed: the key, until the panel shows the row (its paint,
// with the user's photo looked up in the file store) and the events it posted are processed.
//
//   bench_users_view --info FILE [--save-rows N] [--screenshot F.png]
//
// FILE is what `scripts/demo-server start --info-file FILE` writes. N (default 1000) rows get a new
// note before the save. --screenshot saves the list as it stands after the fill.
#include "app/mainwindow/MainListClicks.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/RecordingSession.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/users/CUserEditDlg.h"
#include "net/CServerConnection.h"
#include "platform/core/ProcessSetup.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/IPrompter.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>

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

// What the main window does for the user editor: it takes the users view's choice lists.
class UserEditorNeighbours final : public IViewNeighbours {
public:
    explicit UserEditorNeighbours(CUserEditDlg& editor) : m_editor(editor) {}
    void RefillUserEditorChoices(const UserEditorChoices& choices) override {
        m_editor.RefillChoices(choices);
    }

private:
    CUserEditDlg& m_editor;
};

// The main window's row tracking: an Up or Down key, seen before the list moves its selection, binds
// the user editor to the row the selection is about to reach. Counts the editor's paints besides.
class EditorFollowsSelection final : public QObject {
public:
    EditorFollowsSelection(CMyListCtrl& list, CUserEditDlg& editor) : m_list(list), m_editor(editor) {
        list.installEventFilter(this);
        editor.installEventFilter(this);
    }
    int EditorPaints() const { return m_editorPaints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_editor && event->type() == QEvent::Paint) {
            ++m_editorPaints;
        } else if (watched == &m_list && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            const std::optional<int> row = TargetRow(key == Qt::Key_Up ? RowMove::kUp : RowMove::kDown, -1,
                                                     m_list.currentIndex().row(), m_list.GetItemCount());
            if (row)
                m_editor.LoadListRow(*row);
        }
        return false;
    }

private:
    CMyListCtrl& m_list;
    CUserEditDlg& m_editor;
    int m_editorPaints = 0;
};

// The key's own work, then the repaints it posted and whatever those posted in turn.
void ProcessPendingEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The times of each step and the steps after which the panel did not show the selected row.
struct SelectionWalk {
    std::vector<double> wallMs;
    std::vector<double> processorMs;
    int notShown = 0;
};

// From the list's current row (the fill may have set one; without one the first Down reaches the
// first row) to the last.
SelectionWalk WalkSelectionDown(CMyListCtrl& list, CUserEditDlg& editor,
                                const EditorFollowsSelection& follower) {
    SelectionWalk walk;
    ProcessPendingEvents();
    for (int row = list.currentIndex().row() + 1; row < list.GetItemCount(); ++row) {
        const int paintsBefore = follower.EditorPaints();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        const Clock::time_point start = Clock::now();
        const double processorStart = bench::ThreadCpuMs();
        QApplication::sendEvent(&list, &down);
        ProcessPendingEvents();
        walk.processorMs.push_back(bench::ThreadCpuMs() - processorStart);
        walk.wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const bool shown = list.currentIndex().row() == row && editor.CurrentRow() == row &&
                           follower.EditorPaints() > paintsBefore;
        walk.notShown += shown ? 0 : 1;
    }
    return walk;
}

// The value below which the given share of the values lies (nearest rank).
double Quantile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
    return values[rank];
}

void PrintStepTimes(const char* what, const std::vector<double>& ms) {
    std::printf("  %-32s median %6.2f ms, 99th percentile %6.2f ms, max %7.2f ms\n", what, Quantile(ms, 0.5),
                Quantile(ms, 0.99), Quantile(ms, 1.0));
}

void PrintFrameShare(const char* what, const std::vector<double>& ms) {
    constexpr double kFrameMs = 16;
    const auto over = std::count_if(ms.begin(), ms.end(), [](double step) { return step >= kFrameMs; });
    std::printf("  %-32s %ld of %zu (%s)\n", what, static_cast<long>(over), ms.size(),
                over == 0 ? "every step under 16 ms" : "NOT every step under 16 ms");
}

void PrintSelectionWalk(const SelectionWalk& walk) {
    std::printf("user editor following the selection: %zu steps down, the panel showed the row after %zu\n",
                walk.wallMs.size(), walk.wallMs.size() - static_cast<std::size_t>(walk.notShown));
    PrintStepTimes("step, wall clock", walk.wallMs);
    PrintStepTimes("step, window thread's processor", walk.processorMs);
    PrintFrameShare("steps of 16 ms or more (wall)", walk.wallMs);
    PrintFrameShare("steps of 16 ms or more (proc.)", walk.processorMs);
}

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
    // The user editor panel, open over the view as the operator keeps it.
    CUserEditDlg editor(&list);
    editor.SetList(&list);
    editor.SetConnection(connection);
    UserEditorNeighbours neighbours(editor);
    SetViewNeighbours(&neighbours);
    EditorFollowsSelection follower(list, editor);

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

    editor.show();
    PrintSelectionWalk(WalkSelectionDown(list, editor, follower));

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
    SetViewNeighbours(nullptr);
    return 0;
}
