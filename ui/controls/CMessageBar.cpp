/*
 * Runs the message strip. Show sets the text and colours, resets the fade to shown and starts the
 * timeout timer. The timeout or a left click starts the fade, whose timer steps MessageBarFade and
 * copies its alpha into the opacity effect until the phase reaches hidden. Hide and HideIfShowing
 * wait until the message has been shown kLeastShownMs. Both timer ids go through one WindowTimers
 * and OnTimer. A mutex guards the text because GetText may run on another thread. An event filter
 * on the parent keeps the geometry in step with it.
 */
#include "ui/controls/CMessageBar.h"

#include "platform/core/Clock.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Gdi.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

CMessageBar::CMessageBar(QWidget* parent)
    : QWidget(parent), m_timers(this), m_opacity(new QGraphicsOpacityEffect(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Üzenetsáv"));
    setFont(plat::DialogFont());
    // The effect is installed before ApplyAlpha so the starting alpha comes from m_fade. The bar
    // stays hidden until the first Show.
    setGraphicsEffect(m_opacity);
    ApplyAlpha();
    hide();
    connect(&m_timers, &plat::WindowTimers::Timeout, this, &CMessageBar::OnTimer);
    if (parent != nullptr) {
        parent->installEventFilter(this);
        FollowParent();
    }
}

CMessageBar::~CMessageBar() = default;

void CMessageBar::Show(const std::string& text, bool isError, int timeoutMs) {
    // From another thread the call is queued and returns at once, so the message appears later.
    // The lambda holds its own copy of the text.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, isError, timeoutMs] { Show(text, isError, timeoutMs); }, Qt::QueuedConnection);
        return;
    }
    // Stopping the fade timer lets a new message interrupt a fade that is still running.
    m_timers.Stop(kFadeTimer);
    m_fade.Show();
    ApplyAlpha();
    {
        std::lock_guard lock(m_textMutex);
        m_text = text;
    }
    m_isError = isError;
    // A screen reader reads the message with the bar's name.
    setAccessibleDescription(QString::fromUtf8(text));
    FollowParent();
    raise();
    show();
    // Repaints at once rather than scheduling an update.
    repaint();
    m_shownAt = plat::CurrentClock().Monotonic();
    m_timeoutAt = m_shownAt + std::chrono::milliseconds(timeoutMs);
    // m_timeoutAt is kept so that FadeWhenRead can bring the fade forward without going past the
    // timeout.
    m_timers.Start(kTimeoutTimer, timeoutMs);
}

void CMessageBar::Hide() {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { Hide(); }, Qt::QueuedConnection);
        return;
    }
    // Hide does nothing to a bar that is hidden or already fading.
    if (m_fade.CurrentPhase() != MessageBarFade::Phase::Shown)
        return;
    FadeWhenRead();
}

void CMessageBar::FadeWhenRead() {
    using std::chrono::milliseconds;
    // With a 5000 ms timeout, a Hide 500 ms after Show gives readAt = shown + 2000, so 1500 ms are
    // left. With a 1000 ms timeout the same Hide leaves 500 ms.
    const auto readAt = std::min(m_shownAt + milliseconds(kLeastShownMs), m_timeoutAt);
    const auto left = std::chrono::duration_cast<milliseconds>(readAt - plat::CurrentClock().Monotonic());
    if (left.count() > 0) {
        // The timeout, brought forward, fades it then.
        m_timers.Start(kTimeoutTimer, static_cast<int>(left.count()));
        return;
    }
    m_timers.Stop(kTimeoutTimer);
    StartFade();
}

void CMessageBar::HideIfShowing(const std::string& text) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text] { HideIfShowing(text); }, Qt::QueuedConnection);
        return;
    }
    // Equal text leads to Hide, which still keeps the least-shown time.
    if (GetText() == text)
        Hide();
}

std::string CMessageBar::GetText() const {
    std::lock_guard lock(m_textMutex);
    return m_text;
}

void CMessageBar::StartFade() {
    // The fade timer starts only when BeginFade returns true.
    if (m_fade.BeginFade())
        m_timers.Start(kFadeTimer, MessageBarFade::kStepMs);
}

void CMessageBar::OnTimer(int id) {
    if (id == kTimeoutTimer) {
        // Stopping the timer makes the timeout fire only once.
        m_timers.Stop(kTimeoutTimer);
        StartFade();
        return;
    }
    if (id != kFadeTimer)
        return;
    m_fade.Step();
    ApplyAlpha();
    // When the phase reaches hidden, the timer is stopped and the widget is hidden.
    if (m_fade.CurrentPhase() == MessageBarFade::Phase::Hidden) {
        m_timers.Stop(kFadeTimer);
        hide();
    }
}

void CMessageBar::ApplyAlpha() {
    // Alpha 192 becomes an opacity of about 0.75.
    m_opacity->setOpacity(m_fade.Alpha() / 255.0);
}

void CMessageBar::KeepLeftClear(int width) {
    m_leftClear = std::max(width, 0);
    FollowParent();
}

void CMessageBar::FollowParent() {
    if (QWidget* host = parentWidget()) {
        // On an 800-pixel host with 500 kept clear, the left edge is capped at 400, so the bar is
        // 400 wide.
        const int left = std::min(m_leftClear, host->width() / 2);
        setGeometry(left, 0, host->width() - left, kHeight);
    }
}

void CMessageBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    plat::FillSolidRect(painter, rect(),
                        m_isError ? kMessageBarErrorBackground : kMessageBarNoticeBackground);
    plat::SetTextColour(painter, m_isError ? kMessageBarErrorText : kMessageBarNoticeText);
    plat::DrawTextCentered(painter, rect(), QString::fromStdString(GetText()));
}

void CMessageBar::mouseReleaseEvent(QMouseEvent* event) {
    // The operator has read it: it goes at once.
    if (event->button() == Qt::LeftButton && m_fade.CurrentPhase() == MessageBarFade::Phase::Shown) {
        m_timers.Stop(kTimeoutTimer);
        StartFade();
    }
    QWidget::mouseReleaseEvent(event);
}

void CMessageBar::closeEvent(QCloseEvent* event) {
    // Ignoring the event refuses every close request.
    event->ignore();
}

bool CMessageBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FollowParent();
    // The base result is returned, so the resize still reaches the parent.
    return QWidget::eventFilter(watched, event);
}
