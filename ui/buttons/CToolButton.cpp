/*
 * Paints a view button from a colour set, m_colours, that is derived from either the base colour
 * or the blink colour. A timer from m_timers flips the blink phase, and each flip recomputes the
 * colour set. A left press, a press key or a click() all lead to Press. Press marks the button
 * pressed and emits ViewButtonPressed. m_pressed stays set until the parent sends
 * kViewButtonCommand to OnCommand. The accessible name follows the tooltip until someone sets a
 * different name.
 */
#include "ui/buttons/CToolButton.h"

#include "ui/ThemeColour.h"
#include "ui/WindowHelpers.h"
#include "ui/pictures/IconResource.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

CToolButton::CToolButton(QWidget* parent) : QAbstractButton(parent), m_timers(this) {
    // With tab focus only, a mouse press does not take the focus, so the focus mark shows only
    // after keyboard navigation.
    setFocusPolicy(Qt::TabFocus);
    // Every pixel is painted: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_timers, &plat::WindowTimers::Timeout, this, &CToolButton::OnTimer);
    // The mouse and the keyboard press the button themselves; click() comes from elsewhere.
    connect(this, &QAbstractButton::clicked, this, &CToolButton::Press);
    SetBaseColour(g_themeColour, 0.2f);
}

CToolButton::~CToolButton() = default;

void CToolButton::SetBaseColour(COLORREF colour, float factor) {
    m_baseColour = colour;
    m_factor = StoredToolButtonFactor(factor);
    m_blinkColour = ToolButtonBlinkColour(colour);
    // The current phase is kept: if the base colour changes in the middle of a blink phase, the
    // new blink colour shows until the next tick.
    ApplyColour(m_blinkPhase ? m_blinkColour : m_baseColour, true);
}

void CToolButton::ApplyColour(COLORREF colour, bool repaint) {
    m_colours = ComputeToolButtonColours(colour, m_factor);
    if (repaint)
        update();
}

void CToolButton::SetIcon(int iconResourceId, int width, int height) {
    SetIcon(LoadIconResource(iconResourceId, width, height), width, height);
}

void CToolButton::SetIcon(const QPixmap& icon, int width, int height) {
    m_icon = icon.isNull() ? QPixmap()
                           : icon.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void CToolButton::SetBlinking(bool on, int intervalMs, bool restart) {
    // A call from another thread returns at once. The change happens later, when the button's own
    // thread runs the queued call.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, on, intervalMs, restart] { SetBlinking(on, intervalMs, restart); },
            Qt::QueuedConnection);
        return;
    }
    if (on) {
        // If the button already blinks and restart is not set, the running timer keeps its
        // interval and the new intervalMs is ignored.
        if (!m_blinking || restart)
            m_timers.Start(kBlinkTimer, intervalMs);
        m_blinking = true;
        return;
    }
    m_timers.Stop(kBlinkTimer);
    m_blinking = false;
    // The phase goes with the blinking, or a later change of base colour would show the blink colour.
    m_blinkPhase = false;
    ApplyColour(m_baseColour, true);
}

void CToolButton::OnCommand(int id) {
    if (id != kViewButtonCommand)
        return;
    m_pressed = false;
    // A release only schedules a repaint; unlike Press, nothing here depends on it being drawn at
    // once.
    update();
}

ToolButtonState CToolButton::VisualState() const {
    ToolButtonState state;
    state.pressed = m_pressed;
    state.down = isDown();
    state.hover = m_hover;
    state.focus = hasFocus();
    state.enabled = isEnabled();
    return state;
}

void CToolButton::Press() {
    m_pressed = true;
    // repaint() paints the pressed look immediately, before the synchronous slots of
    // ViewButtonPressed run.
    repaint();
    Q_EMIT ViewButtonPressed(this);
}

void CToolButton::OnTimer(int id) {
    if (id != kBlinkTimer)
        return;
    // Each tick flips the phase, so one full cycle from base to blink and back takes two
    // intervals; an interval of 500 ms gives a 1 s cycle.
    m_blinkPhase = !m_blinkPhase;
    ApplyColour(m_blinkPhase ? m_blinkColour : m_baseColour, true);
}

bool CToolButton::event(QEvent* event) {
    // The name is updated only while it still equals the name last taken from a tooltip, so a name
    // set in any other way is kept across tooltip changes.
    if (event->type() == QEvent::ToolTipChange && accessibleName() == m_nameFromToolTip) {
        m_nameFromToolTip = toolTip();
        setAccessibleName(m_nameFromToolTip);
    }
    return QAbstractButton::event(event);
}

void CToolButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(font());
    PaintToolButton(painter, size(), m_colours, VisualState(), text(), m_icon);
    PaintKeyboardFocus(painter, *this, rect().adjusted(3, 3, -3, -3), hasFocus());
}

void CToolButton::mousePressEvent(QMouseEvent* event) {
    // Only a left press is handled here, and the base class never sees it. Qt's own down state and
    // release click therefore never start from the mouse.
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    event->accept();
    Press();
}

void CToolButton::keyPressEvent(QKeyEvent* event) {
    // Return presses a focused button as the space bar does.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        Press();
        return;
    }
    // Keys other than the press keys keep the default button handling.
    QAbstractButton::keyPressEvent(event);
}

void CToolButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CToolButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
