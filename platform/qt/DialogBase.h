#pragma once

#include "platform/qt/WidgetTranslation.h"

#include <map>

#include <QDialog>
#include <QPointer>

namespace plat {

// The ids of the two standard dialog buttons; exec() returns the id passed to EndDialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The base of the program's dialogs and panels. It keeps the classic dialog conduct that the screens
// rely on:
// - controls are registered under their numeric ids, and code finds them by id; a click on a
//   registered button is the command of its id;
// - Enter on a push button presses it; elsewhere, when the focused control does not take it, it is
//   the command of the button made the default, or OK when there is none; Escape is Cancel;
//   closing the window is Cancel too;
// - OnOK and OnCancel end the dialog unless a subclass decides otherwise (a panel that must not
//   close simply does nothing in them);
// - the window's texts are language keys, replaced by Translate.
class DialogBase : public QDialog {
    Q_OBJECT

public:
    explicit DialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DialogBase() override;

    // Registering another control under an id replaces the first.
    void RegisterItem(int id, QWidget* widget);
    QWidget* Item(int id) const;
    template <typename Widget>
    Widget* ItemAs(int id) const {
        return qobject_cast<Widget*>(Item(id));
    }
    // -1 when the widget is not registered.
    int ItemId(const QWidget* widget) const;

    // Ends the dialog with this result (exec() returns it) and hides the window.
    void EndDialog(int result);

    void Translate(const TextLookup& lookup);

    // Qt's own ways of ending a dialog go through OnOK and OnCancel.
    void accept() override;
    void reject() override;
    // Before showing: no push button becomes the default by itself (Qt makes the first one the
    // default otherwise, and Enter in an edit would press it instead of meaning OK).
    void setVisible(bool visible) override;

Q_SIGNALS:
    // Every command, before it is handled.
    void Command(int id);

protected:
    virtual void OnOK();
    virtual void OnCancel();
    // The window manager's close: Cancel unless overridden.
    virtual void OnClose();
    // A command from a registered control, from Enter or from Escape. OK and Cancel go to OnOK and
    // OnCancel; other ids only emit Command.
    virtual void OnCommand(int id);

    void keyPressEvent(QKeyEvent* event) override;
    // Once active, a frameless window's place as Qt records it is checked against the window
    // system's (RelearnFramelessWindowPlace).
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go on into the next window of the tab ring at the window's edges (TabRing).
    bool focusNextPrevChild(bool next) override;

private:
    void RunCommand(int id);

    // Guarded: a control destroyed before the dialog reads as missing.
    std::map<int, QPointer<QWidget>> m_items;
};

} // namespace plat
