#pragma once

#include "platform/core/Colorref.h"
#include "platform/qt/WindowTimers.h"
#include "ui/controls/MessageBarFade.h"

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

    // Replaces the text and colours, shows the bar at opacity 192 and (re)starts the timeout.
    void Show(const std::string& text, bool isError, int timeoutMs);
    // A shown bar fades out and hides; a hidden or fading one is left alone.
    void Hide();
    // Hides the bar only when it still shows this text: a later message is not swept away.
    void HideIfShowing(const std::string& text);
    // The text last shown (also from other threads).
    std::string GetText() const;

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
    void ApplyAlpha();
    void FollowParent();

    plat::WindowTimers m_timers;
    QGraphicsOpacityEffect* m_opacity;
    MessageBarFade m_fade;
    mutable std::mutex m_textMutex;
    std::string m_text;
    bool m_isError = false;
};
