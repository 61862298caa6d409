/*
 * Routes every way of acting on a dialog through RunCommand. Registered button clicks, Enter,
 * Escape, accept, reject and the window manager's close each become an id. RunCommand emits
 * Command and then, if the dialog still exists, calls the virtual OnCommand, which sends OK and
 * Cancel to OnOK and OnCancel; their default ends the dialog through EndDialog. The id-to-widget
 * map is filled by RegisterItem and read by Item and ItemId.
 */
#include "platform/qt/DialogBase.h"

#include "platform/qt/ScreenPosition.h"
#include "platform/qt/TabRing.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace plat {
namespace {

bool IsEnterKey(const QKeyEvent* event) {
    // Keypad Enter carries KeypadModifier, so masking it lets Return and keypad Enter both count;
    // Shift+Enter or Ctrl+Enter still fall through to Qt.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

DialogBase::DialogBase(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

DialogBase::~DialogBase() = default;

void DialogBase::RegisterItem(int id, QWidget* widget) {
    if (widget == nullptr)
        return;
    m_items[id] = widget;
    widget->setProperty("controlId", id);
    // Only buttons get a click connection; other controls are just found by id.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connect(button, &QAbstractButton::clicked, this, [this, id] { RunCommand(id); });
}

QWidget* DialogBase::Item(int id) const {
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second : nullptr;
}

int DialogBase::ItemId(const QWidget* widget) const {
    // A linear scan, since the map is keyed by id; a destroyed control reads as null and is
    // skipped, so ItemId(nullptr) returns -1.
    for (const auto& [id, item] : m_items) {
        if (item != nullptr && item == widget)
            return id;
    }
    return -1;
}

void DialogBase::EndDialog(int result) {
    QDialog::done(result);
}

void DialogBase::Translate(const TextLookup& lookup) {
    TranslateWidgetTree(this, lookup);
}

void DialogBase::accept() {
    RunCommand(kIdOk);
}

void DialogBase::reject() {
    RunCommand(kIdCancel);
}

void DialogBase::setVisible(bool visible) {
    if (visible) {
        // findChildren also reaches buttons inside child windows; the window() test limits the
        // change to buttons of this dialog's own window.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->window() == this)
                button->setAutoDefault(false);
        }
    }
    QDialog::setVisible(visible);
}

void DialogBase::OnOK() {
    EndDialog(kIdOk);
}

void DialogBase::OnCancel() {
    EndDialog(kIdCancel);
}

void DialogBase::OnClose() {
    RunCommand(kIdCancel);
}

void DialogBase::OnCommand(int id) {
    if (id == kIdOk)
        OnOK();
    else if (id == kIdCancel)
        OnCancel();
}

void DialogBase::RunCommand(int id) {
    // A Command handler may delete the dialog; the guarded pointer then reads null and OnCommand
    // is skipped instead of running on a freed object.
    const QPointer<DialogBase> alive(this);
    Q_EMIT Command(id);
    if (alive)
        OnCommand(id);
}

void DialogBase::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
            focused != nullptr && focused->isEnabled()) {
            focused->click();
            return;
        }
        // With no focused push button, the first visible default button of this window takes
        // Enter; a disabled default swallows it rather than falling back to OK.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->window() == this) {
                if (button->isEnabled())
                    button->click();
                return;
            }
        }
        RunCommand(kIdOk);
        return;
    }
    // Escape with any modifier held goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        RunCommand(kIdCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DialogBase::focusNextPrevChild(bool next) {
    return TabRing::FocusNextPrev(*this, next, [this, next] { return QDialog::focusNextPrevChild(next); });
}

void DialogBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RelearnFramelessWindowPlace(*this);
    QDialog::changeEvent(event);
}

void DialogBase::closeEvent(QCloseEvent* event) {
    // An already hidden dialog closes without OnClose, so a close after EndDialog raises no second
    // Cancel.
    if (!isVisible()) {
        event->accept();
        return;
    }
    const QPointer<DialogBase> alive(this);
    OnClose();
    // The close goes ahead only when OnClose ended or destroyed the dialog; an override that keeps
    // it visible vetoes the window manager's close.
    if (alive && isVisible())
        event->ignore();
    else
        event->accept();
}

} // namespace plat
