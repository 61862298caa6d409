/*
 * Implements the login console, a dialog holding one read-only, non-wrapping text box. Text can be
 * appended from any thread: it is converted at once, then inserted on the console's own thread and
 * painted immediately. OnInitDialog uses the initial text to decide whether the operator may close
 * the console and where it is centred, and DoModal runs that set-up before exec. OnOK and OnCancel
 * end the dialog only while m_closable is set. g_loginConsole is a QPointer, so it reads null once
 * the console is destroyed.
 */
#include "app/login/CLoginConsole.h"

#include "platform/core/Clock.h"
#include "platform/qt/Fonts.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>
#include <QVBoxLayout>

QPointer<CLoginConsole> g_loginConsole;

namespace {

constexpr int kConsoleWidth = 620;
constexpr int kConsoleHeight = 320;

// Converts from UTF-8 and removes every carriage return, so the "\r\n" line ends that callers send
// become single newlines in the text box.
QString ConsoleText(std::string_view text) {
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    converted.remove(QLatin1Char('\r'));
    return converted;
}

} // namespace

std::string FormatConsoleTimestamp(std::int64_t millisecondsSinceEpoch) {
    // Whole seconds go to localtime_r and the remainder becomes the milliseconds; for example,
    // 1234567 gives 1234 seconds and ".567".
    const std::time_t seconds = static_cast<std::time_t>(millisecondsSinceEpoch / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "[%u-%02u-%02u %02u:%02u:%02u.%03u] ",
                  static_cast<unsigned>(local.tm_year + 1900), static_cast<unsigned>(local.tm_mon + 1),
                  static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                  static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec),
                  static_cast<unsigned>(millisecondsSinceEpoch % 1000));
    // The buffer is zero-filled and snprintf terminates within its size, so the returned string
    // ends where the formatted text ends.
    return text.data();
}

CLoginConsole::CLoginConsole(QWidget* parent) : plat::DialogBase(parent), m_edit(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Korvanta Server Login Console"));
    setFont(plat::DialogFont());
    m_edit->setReadOnly(true);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    RegisterItem(kIdText, m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_edit);
    resize(kConsoleWidth, kConsoleHeight);
}

CLoginConsole::~CLoginConsole() = default;

void CLoginConsole::OnInitDialog() {
    // Without initial text this is the start-up console and is made unclosable; with kept text it
    // is closable and shows that text first.
    if (m_initialText.empty()) {
        EnableClose(false);
    } else {
        EnableClose(true);
        AppendText(m_initialText);
    }
    CentreWindow();
}

int CLoginConsole::DoModal() {
    OnInitDialog();
    return exec();
}

void CLoginConsole::EnableClose(bool enable) {
    m_closable = enable;
    const bool visible = isVisible();
    // Changing window flags hides a visible Qt widget, so visibility is captured before
    // setWindowFlags and the window is shown again afterwards.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (enable)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    if (visible)
        show();
}

void CLoginConsole::AppendText(std::string_view text) {
    const QString converted = ConsoleText(text);
    // Widgets may only be touched on their own thread, so a call from another thread copies the
    // converted text into a queued call and returns without waiting.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, converted] { AppendOnOwnThread(converted); }, Qt::QueuedConnection);
        return;
    }
    AppendOnOwnThread(converted);
}

void CLoginConsole::AppendTimestamp() {
    const auto now = plat::CurrentClock().Now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    AppendText(FormatConsoleTimestamp(milliseconds.count()));
}

void CLoginConsole::AppendOnOwnThread(const QString& text) {
    // The cursor is moved to the end before inserting, so text lands at the end even if the
    // operator clicked elsewhere in the box. Calling ensureCursorVisible both before and after
    // keeps the newest line in view.
    QTextCursor cursor = m_edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
    m_edit->insertPlainText(text);
    m_edit->ensureCursorVisible();
    // The UI thread may be about to block in a connection: paint now, not when the loop runs again.
    if (m_edit->isVisible())
        m_edit->viewport()->repaint();
}

std::string CLoginConsole::GetText() const {
    return m_edit->toPlainText().toStdString();
}

void CLoginConsole::OnOK() {
    if (m_closable)
        EndDialog(plat::kIdOk);
}

void CLoginConsole::OnCancel() {
    if (m_closable)
        EndDialog(plat::kIdCancel);
}

void CLoginConsole::showEvent(QShowEvent* event) {
    plat::DialogBase::showEvent(event);
    // Scrolls to the newest line every time the window is shown, for example when DoModal reopens
    // the kept text.
    ScrollToEnd();
}

void CLoginConsole::ScrollToEnd() {
    QTextCursor cursor = m_edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void CLoginConsole::CentreWindow() {
    QRect area;
    // A console with kept text is centred over its owner; the start-up console, or one without an
    // owner, is centred on the primary screen. If neither is available the area stays invalid and
    // the window is not moved.
    if (m_owner != nullptr && !m_initialText.empty())
        area = m_owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr)
        area = screen->geometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}
