/*
 * Draws a push button entirely by itself while Qt's QPushButton keeps handling clicks and keys.
 * paintEvent takes a snapshot from VisualState and passes it, with the size, font, caption and
 * stored icon, to PaintSkinnedButton. It then draws the keyboard focus mark. Hover is not part of
 * Qt's button state, so the enter, leave and change events keep it in m_hover. Every change of
 * look calls update(), so the button repaints on the next paint pass.
 */
#include "ui/buttons/CSkinnedButton.h"

#include "ui/WindowHelpers.h"
#include "ui/pictures/IconResource.h"

#include <QEvent>
#include <QPainter>

CSkinnedButton::CSkinnedButton(QWidget* parent) : QPushButton(parent) {}

CSkinnedButton::CSkinnedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

CSkinnedButton::~CSkinnedButton() = default;

void CSkinnedButton::SetIcon(int iconResourceId, int width, int height, bool withCaption) {
    // Goes through the pixmap overload, so both overloads share the null check, the scaling and
    // the repaint.
    SetIcon(LoadIconResource(iconResourceId, width, height), width, height, withCaption);
}

void CSkinnedButton::SetIcon(const QPixmap& icon, int width, int height, bool withCaption) {
    // The icon is stretched to exactly width × height with no regard to its aspect, so a 32×16
    // source at 16×16 is squashed sideways; painting then never scales.
    m_icon = icon.isNull() ? QPixmap()
                           : icon.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_withCaption = withCaption;
    update();
}

SkinnedButtonState CSkinnedButton::VisualState() const {
    // Qt's own focus, down and enabled state is combined with the hover flag, and the painter
    // reads only this snapshot.
    SkinnedButtonState state;
    state.focus = hasFocus();
    state.hover = m_hover;
    state.pressed = isDown();
    state.enabled = isEnabled();
    return state;
}

void CSkinnedButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(font());
    PaintSkinnedButton(painter, size(), VisualState(), text(), m_icon, m_withCaption);
    // The mark lies 3 pixels inside every edge: on an 80×24 button it is the 74×18 rectangle at
    // (3,3).
    PaintKeyboardFocus(painter, *this, rect().adjusted(3, 3, -3, -3), hasFocus());
}

void CSkinnedButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void CSkinnedButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void CSkinnedButton::changeEvent(QEvent* event) {
    // A disabled button gets no mouse: it must not keep a hover it can no longer lose.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_hover = false;
    QPushButton::changeEvent(event);
}
