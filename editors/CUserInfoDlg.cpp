/*
 * Defines the user information panel's global pointer and builds a 420×360 bottom-right panel with
 * a registered parking part and a close button.
 */
#include "editors/CUserInfoDlg.h"

#include <QWidget>

QPointer<CUserInfoDlg> g_userInfoDlg;

CUserInfoDlg::CUserInfoDlg(QWidget* owner) : CDockedPanel(owner, QSize(420, 360), DockCorner::BottomRight) {
    auto* parking = new QWidget(this);
    // The right half of the panel: with 420×360 this gives x 216, width 192 and height 318.
    parking->setGeometry(width() / 2 + 6, 30, width() / 2 - 18, height() - 42);
    RegisterItem(kIdParkingPart, parking);
    AddCloseButton(0);
}

CUserInfoDlg::~CUserInfoDlg() = default;
