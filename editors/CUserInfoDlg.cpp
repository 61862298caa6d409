#include "editors/CUserInfoDlg.h"

#include "ui/buttons/CSkinnedButton.h"

#include <QWidget>

QPointer<CUserInfoDlg> g_userInfoDlg;

CUserInfoDlg::CUserInfoDlg(QWidget* owner) : CDockedPanel(owner, QSize(420, 360), DockCorner::BottomRight) {
    auto* parking = new QWidget(this);
    parking->setGeometry(width() / 2 + 6, 30, width() / 2 - 18, height() - 42);
    RegisterItem(kIdParkingPart, parking);
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setGeometry(width() - 24, 0, 22, 22);
    close->setAccessibleName(QStringLiteral("Bezárás"));
    RegisterItem(kIdClose, close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

CUserInfoDlg::~CUserInfoDlg() = default;
