/*
 * Puts the main window into the state of a running download and back again, and shows the
 * download's texts and questions there. Begin records and disables the direct child widgets, shows
 * the abort menu and wires every action that carries the abort command to AbortControllerDownload.
 * End clears the running flag, restores the recorded states and shows the main menu.
 * AbortRequested runs pending events once, so that the abort can arrive, then reads the global
 * flag.
 */
#include "app/download/DownloadWindowFace.h"

#include "app/download/ControllerDownloadCalls.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/CMessageBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QWidget>

namespace {

constexpr int kMessageTimeoutMs = 3000;
constexpr const char* kDownloadError = "Download error!";

} // namespace

void DisableChildWindows(QWidget& window, std::vector<ChildWindowState>& record) {
    record.clear();
    // Only direct children are recorded, and separate windows and the menu bar are skipped. Their
    // own children are greyed out through the disabled parent.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || qobject_cast<QMenuBar*>(child) != nullptr)
            continue;
        record.push_back({child, child->isEnabled()});
        child->setEnabled(false);
    }
}

void RestoreChildWindows(const std::vector<ChildWindowState>& record) {
    for (const ChildWindowState& state : record) {
        // A QPointer becomes null when its widget was destroyed in the meantime, so such entries
        // are passed over.
        if (state.window != nullptr)
            state.window->setEnabled(state.enabled);
    }
}

CDownloadWindowFace::CDownloadWindowFace(QWidget& window, QMenuBar& menuBar, CMessageBar* messageBar,
                                         DownloadMenus menus)
    : m_window(window), m_menuBar(menuBar), m_messageBar(messageBar), m_menus(std::move(menus)) {}

void CDownloadWindowFace::Begin() {
    DisableChildWindows(m_window, m_childStates);
    if (m_menus.showAbortMenu)
        m_menus.showAbortMenu();
    // The command takes effect through the flag alone, whoever else listens to the menu bar.
    for (QAction* action : m_menuBar.findChildren<QAction*>()) {
        if (action->data().toInt() == m_menus.abortCommand)
            QObject::connect(action, &QAction::triggered, &m_menuBar, [] { AbortControllerDownload(); });
    }
    g_downloadRunning = true;
    g_abortDownload = false;
}

void CDownloadWindowFace::End() {
    g_downloadRunning = false;
    RestoreChildWindows(m_childStates);
    m_childStates.clear();
    if (m_menus.showMainMenu)
        m_menus.showMainMenu();
}

void CDownloadWindowFace::ShowNotice(const std::string& text) {
    if (m_messageBar != nullptr)
        m_messageBar->Show(text, false, kMessageTimeoutMs);
}

void CDownloadWindowFace::ShowError(const std::string& text) {
    if (m_messageBar != nullptr)
        m_messageBar->Show(text, true, kMessageTimeoutMs);
}

bool CDownloadWindowFace::AbortRequested() {
    QCoreApplication::processEvents();
    return g_abortDownload;
}

// Any answer other than Retry or Ignore counts as Abort.
FailureChoice CDownloadWindowFace::AskAfterFailures() {
    switch (plat::ShowMessage(&m_window, kDownloadError, kDownloadError,
                              plat::MessageButtons::AbortRetryIgnore, plat::MessageIcon::Warning)) {
    case plat::MessageAnswer::Retry:
        return FailureChoice::Retry;
    case plat::MessageAnswer::Ignore:
        return FailureChoice::Ignore;
    default:
        return FailureChoice::Abort;
    }
}
