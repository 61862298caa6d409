#pragma once

#include "platform/qt/PopupMenu.h"

class QPoint;
class QWidget;

namespace plat {

// Shows a popup menu and waits for the operator, like a menu tracked for its return command: no
// notifications, just the id of the command chosen, or 0 when the menu was dismissed.
class IMenuChooser {
public:
    virtual ~IMenuChooser() = default;
    virtual unsigned Choose(QWidget* parent, const PopupMenu& menu, const QPoint& globalPosition) = 0;
};

// The chooser in use: the Qt one unless another was installed.
IMenuChooser& CurrentMenuChooser();
// Installs a chooser for the process (nullptr restores the Qt one) and returns the one installed before. Not
// owned.
IMenuChooser* SetMenuChooser(IMenuChooser* chooser);

} // namespace plat
