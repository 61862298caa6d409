/*
 * Shows a PopupMenu as a QMenu and returns the id of the command picked. AddItems walks the model
 * recursively, adding separators, submenus, and actions whose data carries the command id. Choose
 * runs the menu modally at the given screen position. CurrentMenuChooser returns an installed
 * chooser or the Qt one here, and SetMenuChooser swaps it atomically.
 */
#include "platform/qt/QtMenuChooser.h"

#include <atomic>

#include <QAction>
#include <QMenu>

namespace plat {
namespace {

void AddItems(QMenu& menu, const std::vector<PopupMenuItem>& items) {
    for (const PopupMenuItem& item : items) {
        switch (item.kind) {
        case PopupMenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case PopupMenuItem::Kind::Submenu: {
            QMenu* submenu = menu.addMenu(QString::fromStdString(item.text));
            submenu->setEnabled(item.enabled);
            AddItems(*submenu, item.children);
            break;
        }
        case PopupMenuItem::Kind::Command: {
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setData(item.id);
            // Only checked commands become checkable, so an unchecked command shows no check box
            // at all.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(item.enabled);
            break;
        }
        }
    }
}

QtMenuChooser g_qtMenuChooser;
std::atomic<IMenuChooser*> g_menuChooser{nullptr};

} // namespace

unsigned QtMenuChooser::Choose(QWidget* parent, const PopupMenu& menu, const QPoint& globalPosition) {
    if (menu.IsEmpty())
        return 0;
    QMenu qtMenu(parent);
    qtMenu.setAccessibleName(QString::fromStdString(menu.Name()));
    AddItems(qtMenu, menu.Items());
    const QAction* chosen = qtMenu.exec(globalPosition);
    // Dismissing the menu gives a null action and so 0, the id reserved for nothing chosen.
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

IMenuChooser& CurrentMenuChooser() {
    IMenuChooser* installed = g_menuChooser.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_qtMenuChooser;
}

IMenuChooser* SetMenuChooser(IMenuChooser* chooser) {
    return g_menuChooser.exchange(chooser, std::memory_order_acq_rel);
}

} // namespace plat
