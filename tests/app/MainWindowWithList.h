#pragma once

#include "platform/qt/DialogBase.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/list/CMyHeaderCtrl.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

// A main window with its list where the start-up puts it, registered as control 1001, as the panels
// dock against it.
class MainWindowWithList : public plat::DialogBase {
public:
    MainWindowWithList() {
        setGeometry(100, 80, 1200, 800);
        list = new QWidget(this);
        list->setGeometry(60, 110, 900, 520);
        RegisterItem(kMainListControlId, list);
    }
    QRect ListOnScreen() const { return QRect(list->mapToGlobal(QPoint(0, 0)), list->size()); }
    // Where a live panel's top-right pixel lies when it is docked: just under the list's header.
    QPoint DockedTopRight() const {
        return list->mapToGlobal(QPoint(list->width() - 1, CMyHeaderCtrl::kHeight));
    }
    QWidget* list;
};
