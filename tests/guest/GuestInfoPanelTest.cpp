// The guest payment panel on the offscreen platform: its controls are named for screen readers, the
// "×" asks only while a base fee is unpaid, and the window manager's close keeps the ticket.
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/ticket/GuestTicketReading.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

TEST(GuestInfoPanel, EveryControlIsNamed) {
    CGuestInfoDlg panel;
    for (QWidget* control : panel.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(control) == nullptr &&
            qobject_cast<QComboBox*>(control) == nullptr && qobject_cast<QLineEdit*>(control) == nullptr &&
            qobject_cast<CMyListCtrl*>(control) == nullptr)
            continue;
        if (control->parentWidget() != &panel)
            continue; // the parts of a list or combo box
        EXPECT_FALSE(control->accessibleName().isEmpty()) << panel.ItemId(control);
    }
    EXPECT_EQ(panel.List()->GetColumnCount(), kGuestPanelColumns);
    EXPECT_EQ(panel.List()->GetColumnWidth(0), 0);
}

TEST(GuestInfoPanel, CloseAsksOnlyWhileABaseFeeIsUnpaid) {
    CGuestInfoDlg panel;
    CMyListCtrl& list = *panel.List();
    const int row = list.InsertItem(0, "5");
    list.SetItemText(row, kGuestColumnBaseState, "Fizetve");
    g_guestFeeRows.assign(1, CGuestFeeRow{});
    panel.show();
    {
        plat::ScriptedMessageBox box;
        EXPECT_TRUE(panel.CloseSettled());
        EXPECT_TRUE(box.Shown().empty());
        EXPECT_TRUE(g_guestFeeRows.empty());
    }
    list.SetItemText(row, kGuestColumnBaseState, "");
    panel.show();
    {
        plat::ScriptedMessageBox box;
        box.QueueAnswer(plat::MessageAnswer::Cancel);
        EXPECT_FALSE(panel.CloseSettled());
        ASSERT_EQ(box.Shown().size(), 1U);
        EXPECT_EQ(box.Shown()[0].text, "Alapdíj nincs rendezve!\n\nBiztosan bezárja az ablakot?");
        EXPECT_TRUE(panel.isVisible());
    }
    // The window manager's close hides the panel without a question and keeps the ticket's rows.
    panel.ItemAs<QLineEdit>(CGuestInfoDlg::kIdBaseVoucher)->setText(QStringLiteral("500"));
    {
        plat::ScriptedMessageBox box;
        panel.close();
        EXPECT_TRUE(box.Shown().empty());
    }
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_TRUE(panel.ItemAs<QLineEdit>(CGuestInfoDlg::kIdBaseVoucher)->text().isEmpty());
}

TEST(GuestInfoPanel, NumberEditsAndOrigin) {
    CGuestInfoDlg panel;
    auto* foreign = panel.ItemAs<QAbstractButton>(CGuestInfoDlg::kIdForeign);
    auto* postalCode = panel.ItemAs<QLineEdit>(CGuestInfoDlg::kIdPostalCode);
    postalCode->setText(QStringLiteral("8380"));
    EXPECT_FALSE(panel.IsPostalCodeKnown()) << "no list read: every code is unknown";
    // A reader on a Hungarian keyboard types 'ö' where the 0 is.
    auto* card = panel.ItemAs<QLineEdit>(CGuestInfoDlg::kIdCardNumber);
    for (const QChar typed : QString::fromUtf8("3ö1Ö"))
        QTest::sendKeyEvent(QTest::Click, card,
                            typed.isDigit() ? Qt::Key(typed.unicode()) : Qt::Key_Odiaeresis, QString(typed),
                            Qt::NoModifier);
    EXPECT_EQ(card->text(), QStringLiteral("3010"));
    foreign->setChecked(true);
    EXPECT_TRUE(postalCode->isHidden());
    EXPECT_FALSE(panel.Item(CGuestInfoDlg::kIdCountry)->isHidden());
}

} // namespace
