/*
 * Defines the user panel's global pointer and builds a 420×600 bottom-right panel holding a
 * registered firm combo box and a close button.
 */
#include "editors/CUserEditDlg.h"

#include <QComboBox>

QPointer<CUserEditDlg> g_userEditDlg;

CUserEditDlg::CUserEditDlg(QWidget* owner) : CDockedPanel(owner, QSize(420, 600), DockCorner::BottomRight) {
    auto* firms = new QComboBox(this);
    // Leaves a 12-pixel margin on each side of the panel's width.
    firms->setGeometry(12, 40, width() - 24, 22);
    RegisterItem(kIdFirmChoice, firms);
    AddCloseButton();
}

CUserEditDlg::~CUserEditDlg() = default;
