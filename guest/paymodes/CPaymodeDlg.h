#pragma once

#include "guest/paymodes/CPaymentChoice.h"
#include "platform/qt/DialogBase.h"

#include <memory>
#include <string>

class IStatementReader;
class QComboBox;
class QPushButton;

// Asks how the customer pays and, optionally, which firm to invoice. The caller sets `choice` (and
// may set `okCaption` and the choice's preset method text), then runs the dialog: OK fills the
// choice, Cancel leaves it untouched. The lists come from the server; the logic is in PaymodeLists.
class CPaymodeDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 177;
    static constexpr int kIdMethods = 1082;
    static constexpr int kIdFirms = 1064;

    // Without a reader the lists come from slot 0 of the UI thread's connection.
    explicit CPaymodeDlg(QWidget* parent = nullptr, IStatementReader* reader = nullptr);
    ~CPaymodeDlg() override;

    // Fills the lists first; a list that gives no result cancels the dialog before it shows.
    int exec() override;

    std::string okCaption;
    CPaymentChoice* choice = nullptr;

protected:
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // False when the dialog has to cancel itself.
    bool OnInitDialog();
    void OnSetFocusFirm();
    void OnClickedPay();
    void UpdatePayButton();

    std::unique_ptr<IStatementReader> m_ownReader;
    IStatementReader* m_reader;
    QComboBox* m_methods = nullptr;
    QComboBox* m_firms = nullptr;
    QPushButton* m_pay = nullptr;
};
