#pragma once

#include "app/download/ControllerDownload.h"
#include "app/download/DownloadInterfaces.h"
#include "ui/controls/CMessageBar.h"

#include <vector>

#include <QPointer>

class QMenuBar;
class QWidget;

// The enabled state of one child window, recorded before a download disables it.
struct ChildWindowState {
    QPointer<QWidget> window;
    bool enabled = true;
};

// Records the enabled state of every child window of the window, in order, and disables them all. The
// menu bar is not a child window here: the abort command must stay reachable.
void DisableChildWindows(QWidget& window, std::vector<ChildWindowState>& record);
// Gives the child windows, in the same order, their recorded states back.
void RestoreChildWindows(const std::vector<ChildWindowState>& record);

// The main window as a running download shows it: controls off, the one-item abort menu, progress and
// failures in the message bar, the Abort/Retry/Ignore question in a message box. Pending window
// messages are handled before each user, so the window paints and the abort command gets through.
class CDownloadWindowFace final : public IDownloadFace {
public:
    // `menus` shows the abort menu at the start and the operator's menu again at the end.
    CDownloadWindowFace(QWidget& window, QMenuBar& menuBar, CMessageBar* messageBar, DownloadMenus menus);

    void Begin() override;
    void End() override;
    void ShowNotice(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool AbortRequested() override;
    FailureChoice AskAfterFailures() override;

private:
    QWidget& m_window;
    QMenuBar& m_menuBar;
    QPointer<CMessageBar> m_messageBar;
    DownloadMenus m_menus;
    std::vector<ChildWindowState> m_childStates;
};
