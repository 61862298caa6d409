// The pay-mode dialog on the offscreen platform, with its lists from a table of rows.
#include "guest/paymodes/CPaymodeDlg.h"
#include "guest/paymodes/PaymodeLists.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/guest/ScriptedStatementReader.h"

#include <functional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the dialog; `step` acts on it inside its modal loop until it returns true.
int RunDialog(CPaymodeDlg& dialog, std::function<bool()> step) {
    // The timer ticks every 10 ms inside the modal loop that exec() runs, so `step` acts on the
    // dialog while it is shown.
    QTimer timer;
    timer.setInterval(10);
    int attempts = 0;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        // Ticks before the dialog is visible are neither acted on nor counted.
        if (!dialog.isVisible())
            return;
        // `attempts` is counted only when `step` returns false. After 300 such ticks (about three
        // seconds) the timer stops and a still visible dialog is rejected, so a stuck step ends in
        // a cancel result instead of hanging the test.
        if (step() || ++attempts > 300) {
            timer.stop();
            if (dialog.isVisible() && attempts > 300)
                dialog.reject();
        }
    });
    timer.start();
    // Blocks until the dialog is closed by `step`, by the dialog itself or by the reject above,
    // and returns its result code.
    return dialog.exec();
}

QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Delivers a focus-in event with a chosen reason straight to the widget, so a test decides which
// reason the firm list sees.
void SendFocus(QWidget* widget, Qt::FocusReason reason) {
    QFocusEvent focus(QEvent::FocusIn, reason);
    QApplication::sendEvent(widget, &focus);
}

class PaymodeDlgTest : public testing::Test {
protected:
    void SetUp() override {
        // Method 2 is in the rows but not choosable, so three methods are offered. One firm name
        // holds brackets, so the id must still come from the last bracket.
        m_reader.Answer(kPayMethodsStatement,
                        {{"1", "KESZPENZHUF"}, {"2", "BANKKARTYA"}, {"3", "ATUTALAS"}, {"4", "SZEPKARTYA"}});
        m_reader.Answer(kInvoiceFirmsStatement, {{"2", "Kovács & Társa Bt."}, {"7", "Zöld [Kert] Kft."}});
    }

    QComboBox* Methods() { return m_dialog.ItemAs<QComboBox>(CPaymodeDlg::kIdMethods); }
    QComboBox* Firms() { return m_dialog.ItemAs<QComboBox>(CPaymodeDlg::kIdFirms); }
    QPushButton* PayButton() { return m_dialog.ItemAs<QPushButton>(plat::kIdOk); }

    ScriptedStatementReader m_reader;
    plat::ScriptedMessageBox m_messages;
    // Declared after the reader and the message box, so both exist before the dialog is built on
    // the reader, and they outlive it.
    CPaymodeDlg m_dialog{nullptr, &m_reader};
    CPaymentChoice m_choice;
};

TEST_F(PaymodeDlgTest, FillsTheChoiceWithTheMethodAndTheFirmChosen) {
    m_choice.methodText = "[04] SZEPKARTYA";
    m_dialog.choice = &m_choice;
    m_dialog.okCaption = "OK";
    QStringList methods;
    QString preselected;
    QStringList firmsBeforeFocus;
    QStringList firmsAfterFocus;
    const int result = RunDialog(m_dialog, [&] {
        // Steps that need focus wait until the dialog is the active window. Returning false lets
        // the next tick try again.
        if (!m_dialog.isActiveWindow()) {
            m_dialog.activateWindow();
            return false;
        }
        methods = Entries(Methods());
        preselected = Methods()->currentText();
        firmsBeforeFocus = Entries(Firms());
        Firms()->setFocus(Qt::TabFocusReason);
        firmsAfterFocus = Entries(Firms());
        // Index 0 is the placeholder, so index 2 is "Zöld [Kert] Kft.", whose bracketed id gives
        // firm id 7.
        Firms()->setCurrentIndex(2);
        PayButton()->click();
        return true;
    });

    EXPECT_EQ(result, plat::kIdOk);
    EXPECT_EQ(PayButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(methods, (QStringList{QStringLiteral("[01] KESZPENZHUF"), QStringLiteral("[03] ATUTALAS"),
                                    QStringLiteral("[04] SZEPKARTYA")}));
    EXPECT_EQ(preselected, QStringLiteral("[04] SZEPKARTYA"));
    EXPECT_EQ(firmsBeforeFocus, QStringList{QString::fromUtf8(kInvoiceFirmPlaceholder)})
        << "firms are read only when their list gets the focus";
    EXPECT_EQ(firmsAfterFocus, (QStringList{QString::fromUtf8(kInvoiceFirmPlaceholder),
                                            QStringLiteral("Kovács & Társa Bt. [0000000002]"),
                                            QStringLiteral("Zöld [Kert] Kft. [0000000007]")}));
    // The method index counts the offered list 1, 3, 4, so index 2 is method 4. Its invoice pay
    // mode is 7, as in the map of the pay-methods test.
    EXPECT_EQ(m_choice.methodIndex, 2);
    EXPECT_EQ(m_choice.methodId, 4U);
    EXPECT_EQ(m_choice.methodText, "[04] SZEPKARTYA");
    EXPECT_EQ(m_choice.invoicePayMode, 7);
    EXPECT_EQ(m_choice.firmIndex, 2);
    EXPECT_EQ(m_choice.firmText, "Zöld [Kert] Kft. [0000000007]");
    EXPECT_EQ(m_choice.firmId, 7U);
}

TEST_F(PaymodeDlgTest, FocusingTheFirmListAgainStartsItOver) {
    m_choice.methodText = "[09] ISMERETLEN";
    m_dialog.choice = &m_choice;
    int afterPopup = -1;
    int afterRefocus = -1;
    const int result = RunDialog(m_dialog, [&] {
        // A tab focus loads the firms and index 1 is picked. A popup-reason focus keeps that pick,
        // and a mouse focus reads the list again and falls back to the placeholder at 0.
        SendFocus(Firms(), Qt::TabFocusReason);
        Firms()->setCurrentIndex(1);
        // Closing the list's own drop-down gives the focus back without a new reading.
        SendFocus(Firms(), Qt::PopupFocusReason);
        afterPopup = Firms()->currentIndex();
        SendFocus(Firms(), Qt::MouseFocusReason);
        afterRefocus = Firms()->currentIndex();
        PayButton()->click();
        return true;
    });
    EXPECT_EQ(result, plat::kIdOk);
    EXPECT_EQ(afterPopup, 1);
    EXPECT_EQ(afterRefocus, 0);
    EXPECT_EQ(m_choice.firmIndex, 0) << "the firm must be chosen last";
    EXPECT_EQ(m_choice.firmId, 0U);
    EXPECT_EQ(m_choice.methodText, "[01] KESZPENZHUF") << "an unknown preset selects the first method";
}

TEST_F(PaymodeDlgTest, MethodsWithoutResultCancelBeforeShowing) {
    m_reader.Fail(kPayMethodsStatement, StatementRead::kNoResult);
    m_choice.methodText = "[03] ATUTALAS";
    m_dialog.choice = &m_choice;
    bool shown = false;
    // The step sets `shown` only on a visible dialog. The failed methods statement makes exec()
    // return cancel before the dialog is shown, so `shown` stays false.
    EXPECT_EQ(RunDialog(m_dialog, [&] { return shown = true; }), plat::kIdCancel);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_messages.Shown().size(), 1U);
    EXPECT_EQ(m_messages.Shown()[0].text, "Nem sikerült az SQL lekérdezés (GET_RESULT)!");
    EXPECT_EQ(m_choice.methodText, "[03] ATUTALAS") << "a cancelled dialog leaves the choice as it was";
}

TEST_F(PaymodeDlgTest, FirmsWithoutResultCancelTheDialog) {
    m_reader.Fail(kInvoiceFirmsStatement, StatementRead::kNoResult);
    m_dialog.choice = &m_choice;
    EXPECT_EQ(RunDialog(m_dialog,
                        [&] {
                            // The failure is met only when the firm list takes the focus. That
                            // first reading shows the query message and cancels the open dialog.
                            SendFocus(Firms(), Qt::TabFocusReason);
                            return true;
                        }),
              plat::kIdCancel);
    ASSERT_EQ(m_messages.Shown().size(), 1U);
    EXPECT_EQ(m_messages.Shown()[0].text, "Nem sikerült az SQL lekérdezés (GET_RESULT)!");
}

// With the server out of reach the method list stays empty: no payment can be confirmed without a
// method, so only Cancel is left.
TEST_F(PaymodeDlgTest, WithoutMethodsOnlyCancelIsPossible) {
    // With no link the method list stays empty, so its current index is -1 and the pay button is
    // disabled.
    m_reader.Fail(kPayMethodsStatement, StatementRead::kNoLink);
    m_dialog.choice = &m_choice;
    bool payEnabled = true;
    int methodIndex = 0;
    const int result = RunDialog(m_dialog, [&] {
        payEnabled = PayButton()->isEnabled();
        methodIndex = Methods()->currentIndex();
        // Neither the button nor Enter may record a payment now.
        PayButton()->click();
        // If accept() still closed the dialog, the step ends here and the result check below
        // fails. Otherwise the dialog is rejected, so the result is cancel.
        m_dialog.accept();
        if (!m_dialog.isVisible())
            return true;
        m_dialog.reject();
        return true;
    });
    EXPECT_EQ(result, plat::kIdCancel);
    EXPECT_FALSE(payEnabled);
    EXPECT_EQ(methodIndex, -1);
    EXPECT_TRUE(m_messages.Shown().empty()) << "an unreachable server is not reported here";
    EXPECT_EQ(m_choice.methodId, 1U);
}

} // namespace
