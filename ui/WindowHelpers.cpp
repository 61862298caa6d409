/*
 * Small UI helpers: a busy cursor for the whole program, cutting one widget's area out of
 * another's mask, plain-text clipboard copies, and the keyboard focus frame of self-painted
 * controls.
 */
#include "ui/WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

// Tracks the override cursor so that switching on and off stay paired. Qt stacks override cursors,
// so two pushes would need two restores.
bool g_busyCursorOn = false;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SetBusyCursor(bool on) {
    if (on == g_busyCursorOn)
        return;
    g_busyCursorOn = on;
    // The override cursor stands over every window's own until it is restored, which is what
    // keeping the previous cursor aside did.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool IsBusyCursorOn() {
    return g_busyCursorOn;
}

void ExcludeWindowFromRegion(QWidget* window, QWidget* other) {
    if (window == nullptr || other == nullptr)
        return;
    if (!other->isVisible()) {
        window->clearMask();
    } else {
        // The other widget's origin goes through global coordinates into window's, so this works
        // for siblings and for separate top-level windows alike. For example, other at global
        // (300,200) over window at global (100,100) covers a rect at (200,100) of other's size.
        const QRect covered(window->mapFromGlobal(other->mapToGlobal(QPoint(0, 0))), other->size());
        window->setMask(QRegion(window->rect()).subtracted(QRegion(covered)));
    }
    window->update();
}

void CopyTextToClipboard(std::string_view text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(FromUtf8(text));
}

void CopyStringToClipboard(std::string_view text) {
    CopyTextToClipboard(text);
}

void PaintKeyboardFocus(QPainter& painter, const QWidget& control, const QRect& rect, bool hasFocus) {
    // Qt sets WA_KeyboardFocusChange on the window once the focus moves by keyboard, so using only
    // the mouse shows no frame.
    if (!hasFocus || !control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(&control);
    frame.rect = rect;
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, &control);
}
