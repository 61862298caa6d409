/*
 * Asks the operator for a pay method and an optional invoice firm, reading both lists through a
 * statement reader. The reader is either the caller's or one the dialog makes and owns. Before the
 * window shows, exec fills the method list and cancels at once if the read gives no result. The
 * firm list holds only the placeholder until it gets the focus, and is read afresh on each focus.
 * The pay button is enabled only while a method is selected. Pressing it builds the choice from
 * both selections and ends the dialog with OK.
 */
#include "guest/paymodes/CPaymodeDlg.h"

#include "guest/CServerStatementReader.h"
#include "guest/paymodes/PaymodeLists.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IMessageBox.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

namespace {

constexpr int kWidthDlu = 309;
constexpr int kHeightDlu = 60;
constexpr int kComboHeightDlu = 12;

void FillCombo(QComboBox* combo, const std::vector<std::string>& entries) {
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(QString::fromStdString(entry));
}

void ShowNoResult(QWidget* parent) {
    plat::MessageRequest request{kPaymodeNoResultMessage, "KorvantaClient", plat::MessageButtons::Ok,
                                 plat::MessageIcon::None, 0};
    request.buttonTexts = {"OK"};
    plat::CurrentMessageBox().Show(parent, request);
}

} // namespace

CPaymodeDlg::CPaymodeDlg(QWidget* parent, IStatementReader* reader)
    : plat::DialogBase(parent), m_reader(reader) {
    // Without a caller's reader, m_ownReader keeps the made one alive for the dialog's lifetime,
    // and m_reader points at whichever is used.
    if (m_reader == nullptr) {
        m_ownReader = std::make_unique<CServerStatementReader>(g_serverConnection, 0);
        m_reader = m_ownReader.get();
    }
    setWindowTitle(QStringLiteral("Válasszon fizetési módot"));
    setFont(plat::DialogFont());
    setFixedSize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    BuildControls();
}

CPaymodeDlg::~CPaymodeDlg() = default;

void CPaymodeDlg::BuildControls() {
    m_methods = new QComboBox(this);
    m_methods->setGeometry(plat::DluRectToPixels(7, 7, 295, kComboHeightDlu));
    m_methods->setAccessibleName(QStringLiteral("Fizetési mód"));
    m_firms = new QComboBox(this);
    m_firms->setGeometry(plat::DluRectToPixels(7, 23, 295, kComboHeightDlu));
    m_firms->setAccessibleName(QStringLiteral("Számlázási név"));
    // Lets eventFilter see the firm list's focus-in events, which drive its reread.
    m_firms->installEventFilter(this);
    m_pay = new QPushButton(QStringLiteral("Befizetés"), this);
    m_pay->setGeometry(plat::DluRectToPixels(7, 39, 295, 14));
    m_pay->setDefault(true);
    RegisterItem(kIdMethods, m_methods);
    RegisterItem(kIdFirms, m_firms);
    RegisterItem(plat::kIdOk, m_pay);
    // Clearing or refilling the list changes the index too, so the button follows every refill as
    // well as the operator's picks.
    connect(m_methods, &QComboBox::currentIndexChanged, this, &CPaymodeDlg::UpdatePayButton);
}

int CPaymodeDlg::exec() {
    // A failed method read returns kIdCancel without the window ever showing, so the caller's
    // choice stays untouched.
    if (!OnInitDialog())
        return plat::kIdCancel;
    return plat::DialogBase::exec();
}

bool CPaymodeDlg::OnInitDialog() {
    if (!okCaption.empty())
        m_pay->setText(QString::fromStdString(okCaption));
    std::vector<std::string> methods;
    if (LoadPayMethodEntries(*m_reader, methods) == StatementRead::kNoResult) {
        ShowNoResult(this);
        return false;
    }
    FillCombo(m_methods, methods);
    // Entries always start with "[..] ", so an empty preset matches none and falls to the first
    // entry; a read with no choosable methods gives -1, leaving the button disabled.
    m_methods->setCurrentIndex(PreselectedMethodIndex(methods, choice != nullptr ? choice->methodText : ""));
    // Firms are not read here; the first focus on the list reads them.
    FillCombo(m_firms, {kInvoiceFirmPlaceholder});
    m_firms->setCurrentIndex(0);
    UpdatePayButton();
    return true;
}

bool CPaymodeDlg::eventFilter(QObject* watched, QEvent* event) {
    // Every time the firm list gets the focus it is read afresh, except when its own drop-down list
    // gives the focus back.
    if (watched == m_firms && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        OnSetFocusFirm();
    return plat::DialogBase::eventFilter(watched, event);
}

void CPaymodeDlg::OnSetFocusFirm() {
    std::vector<std::string> firms;
    const StatementRead read = LoadInvoiceFirmEntries(*m_reader, firms);
    // The refill resets the selection to the placeholder, so a firm picked earlier is lost on the
    // next focus. After a failed read the list keeps only the placeholder.
    FillCombo(m_firms, firms);
    m_firms->setCurrentIndex(0);
    if (read == StatementRead::kNoResult) {
        ShowNoResult(this);
        EndDialog(plat::kIdCancel);
    }
}

void CPaymodeDlg::OnOK() {
    OnClickedPay();
}

void CPaymodeDlg::OnClickedPay() {
    // Without a method no payment may be recorded: the button stays disabled, and Enter lands here.
    if (m_methods->currentIndex() < 0)
        return;
    // With no choice set, the dialog still ends with OK, but nothing is recorded.
    if (choice != nullptr) {
        *choice = MakePaymentChoice(m_methods->currentIndex(), m_methods->currentText().toStdString(),
                                    m_firms->currentIndex(), m_firms->currentText().toStdString());
    }
    EndDialog(plat::kIdOk);
}

void CPaymodeDlg::UpdatePayButton() {
    m_pay->setEnabled(m_methods->currentIndex() >= 0);
}
