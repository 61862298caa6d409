#pragma once

#include "ui/scrollbars/CSkinScrollBarLogic.h"

#include <QTimer>
#include <QWidget>

class CMyListCtrl;
class QScrollBar;

// A painted scroll bar that drives its list: arrows scroll by lines (repeating while held), the
// track by pages towards the release point, the thumb by dragging. It reads and moves the list's
// own hidden scroll bar, whose range and position the list keeps up to date.
class CSkinScrollBar : public QWidget {
    Q_OBJECT

public:
    // The arrow repeat: the first delay (timer 2), then a line at every tick of timer 1.
    static constexpr int kRepeatDelayTimer = 2;
    static constexpr int kRepeatTimer = 1;
    static constexpr int kRepeatDelayMs = 250;
    static constexpr int kRepeatIntervalMs = 50;

    void SetOwner(CMyListCtrl* owner);
    // Recomputes the thumb from the list's scroll position and repaints.
    void UpdateThumb();
    const CSkinScrollBarLogic& Logic() const { return m_logic; }
    CSkinScrollBarLogic::Orientation GetOrientation() const { return m_logic.GetOrientation(); }

    // What expiry of the bar's timers does; the timers call it, and tests call it to step the repeat
    // without waiting.
    void TimerExpired(int timerId);
    bool IsTimerActive(int timerId) const;

protected:
    CSkinScrollBar(CSkinScrollBarLogic::Orientation orientation, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* OwnerBar() const;
    int ScrollLimit() const;
    int ScrollPosition() const;
    void Perform(CSkinScrollBarLogic::Action action);
    int AlongBar(const QPoint& point) const;

    CMyListCtrl* m_owner = nullptr;
    CSkinScrollBarLogic m_logic;
    bool m_dragging = false;
    bool m_firstArrowHeld = false;
    bool m_secondArrowHeld = false;
    QTimer m_delayTimer;
    QTimer m_repeatTimer;
};
