#pragma once

#include "platform/core/Colorref.h"
#include "platform/qt/WindowTimers.h"
#include "ui/controls/MessageBarFade.h"

#include <chrono>
#include <mutex>
#include <string>

#include <QWidget>

class QGraphicsOpacityEffect;

inline constexpr COLORREF kMessageBarErrorBackground = RGB(255, 0, 0);
inline constexpr COLORREF kMessageBarErrorText = RGB(255, 255, 64);
inline constexpr COLORREF kMessageBarNoticeBackground = RGB(255, 255, 208);
inline constexpr COLORREF kMessageBarNoticeText = RGB(0, 0, 0);

// The strip in which the program shows errors and notices without a message box: one centred line
// over the top of the main window, semi-transparent, for a given time; then it fades out. A click
// dismisses it. It is a child of the main window laid over the top of it, the window's full width
// and 48 pixels high, above the other children; it takes no focus, so Enter and Escape never reach
// it, and it cannot be closed, only hidden. The fade runs on timers and never blocks the window.
// Show and Hide may be called from any thread: they are carried out on the bar's own thread.
class CMessageBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 48;

    explicit CMessageBar(QWidget* parent);
    ~CMessageBar() override;

    // How long a message stays at least before the program may take it away again (a click still
    // dismisses it at once): a load that ends right after it showed its notice must not flash it.
    static constexpr int kLeastShownMs = 2000;

    // Replaces the text and colours, shows the bar at opacity 192 and (re)starts the timeout.
    void Show(const std::string& text, bool isError, int timeoutMs);
    // A shown bar fades out and hides, once it has been shown kLeastShownMs (or sooner, at its own
    // timeout); a hidden or fading one is left alone.
    void Hide();
    // Hides the bar only when it still shows this text: a later message is not swept away.
    void HideIfShowing(const std::string& text);
    // The text last shown (also from other threads).
    std::string GetText() const;
    // Leaves a strip of this width at the left of the parent's top free: the main window's title stays
    // readable there (white on the header band, not on the bar), whatever the bar shows. At most half
    // of the parent's width is left free.
    void KeepLeftClear(int width);

    bool IsError() const { return m_isError; }
    // Opacity 0…255 while shown or fading.
    int Alpha() const { return m_fade.Alpha(); }
    MessageBarFade::Phase Phase() const { return m_fade.CurrentPhase(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kTimeoutTimer = 1;
    static constexpr int kFadeTimer = 2;

    void OnTimer(int id);
    void StartFade();
    // Fades now, or, while the message is younger than kLeastShownMs, when it has been read.
    void FadeWhenRead();
    void ApplyAlpha();
    void FollowParent();

    plat::WindowTimers m_timers;
    QGraphicsOpacityEffect* m_opacity;
    MessageBarFade m_fade;
    int m_leftClear = 0;
    std::chrono::steady_clock::time_point m_shownAt;
    std::chrono::steady_clock::time_point m_timeoutAt;
    mutable std::mutex m_textMutex;
    std::string m_text;
    bool m_isError = false;
};
