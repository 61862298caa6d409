#pragma once

#include "net/IConnectionLogSink.h"
#include "platform/qt/DialogBase.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <QPointer>

class QPlainTextEdit;

// A small window with one read-only text box that shows, line by line with time stamps, what happens
// while the program connects and logs in. During the start-up the operator cannot close it, and it
// paints each line at once, because the start-up blocks in the connection meanwhile. Later the menu
// shows the kept text again in a closable console.
class CLoginConsole : public plat::DialogBase, public IConnectionLogSink {
    Q_OBJECT

public:
    static constexpr int kIdText = 1087;

    explicit CLoginConsole(QWidget* parent = nullptr);
    ~CLoginConsole() override;

    // Set before OnInitDialog: a console with initial text is closable and centred on its owner.
    void SetInitialText(const std::string& text) { m_initialText = text; }
    void SetOwnerWindow(QWidget* owner) { m_owner = owner; }
    void OnInitDialog();
    // The kept text shown modally, closable, over the owner.
    int DoModal();

    // Without the close box the console ignores Enter, Escape and the window manager's close.
    void EnableClose(bool enable);
    bool IsClosable() const { return m_closable; }

    // Appends at the end, scrolls there and paints at once. Callers end lines with "\r\n". Calls
    // from another thread are carried out on the console's own.
    void AppendText(std::string_view text) override;
    // "[2024-05-06 07:08:09.123] " of the local time now.
    void AppendTimestamp() override;
    std::string GetText() const;

protected:
    void OnOK() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

private:
    void AppendOnOwnThread(const QString& text);
    void ScrollToEnd();
    void CentreWindow();

    QPlainTextEdit* m_edit;
    std::string m_initialText;
    QWidget* m_owner = nullptr;
    bool m_closable = true;
};

// The time stamp of a console line for a moment, in the process's time zone.
std::string FormatConsoleTimestamp(std::int64_t millisecondsSinceEpoch);

// The console of the running start-up; null outside the login.
extern QPointer<CLoginConsole> g_loginConsole;
