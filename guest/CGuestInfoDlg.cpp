/*
 * Builds the guest payment panel's fixed controls and registers each under its item id: two totals
 * side by side along the top, and the extra-discount choice with its caption along the bottom.
 */
#include "guest/CGuestInfoDlg.h"

#include <QComboBox>
#include <QLabel>

QPointer<CGuestInfoDlg> g_guestInfoDlg;

CGuestInfoDlg::CGuestInfoDlg(QWidget* owner) : CDockedPanel(owner, QSize(640, 420), DockCorner::BottomLeft) {
    AddCloseButton();
    auto* due = new QLabel(this);
    // Placed from the panel's size: at 640 wide each total is 302 wide, the first at 12 and the
    // second at 326.
    due->setGeometry(12, 12, width() / 2 - 18, 48);
    RegisterItem(kIdTotalDue, due);
    auto* paid = new QLabel(this);
    paid->setGeometry(width() / 2 + 6, 12, width() / 2 - 18, 48);
    RegisterItem(kIdTotalPaid, paid);
    auto* discount = new QComboBox(this);
    discount->setGeometry(12, height() - 34, 80, 22);
    RegisterItem(kIdExtraDiscount, discount);
    auto* discountLabel = new QLabel(QStringLiteral("...további kedvezmény a kijelöltekre"), this);
    discountLabel->setGeometry(98, height() - 34, width() - 110, 22);
}

CGuestInfoDlg::~CGuestInfoDlg() = default;
