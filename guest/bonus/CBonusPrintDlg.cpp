/*
 * Builds and runs the bonus sticker print dialog. The constructor lays out the server list, the
 * name, quantity, units and expiry fields and the print button in dialog units. The opener sets
 * columns, rows and serverNames, then calls OnInitDialog to fill the fields from them. Print and
 * Enter both go through OnClickedPrint, which copies the fields into the public results, checks
 * them against the sheet's capacity, and closes with OK only after the operator confirms. The
 * settings menu runs the sheet dialog and rereads the saved columns and rows.
 */
#include "guest/bonus/CBonusPrintDlg.h"

#include "guest/bonus/BonusPrintForm.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/CBonusStickerConfig.h"
#include "platform/core/NumberText.h"
#include "platform/qt/ClockDateTime.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/CDateTimePicker.h"
#include "ui/controls/CNumberEdit.h"
#include "ui/controls/PlainLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidthDlu = 176;
constexpr int kHeightDlu = 87;
constexpr const char* kCaption = "KorvantaClient";

constexpr int kDefaultValidityDays = 60;

QLabel* AddLabel(QWidget* parent, const char* text, const QRect& geometry) {
    auto* label = new PlainLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    return label;
}

void Warn(QWidget* parent, const std::string& text) {
    plat::ShowMessage(parent, text, kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

} // namespace

CBonusPrintDlg::CBonusPrintDlg(QWidget* parent) : plat::DialogBase(parent) {
    setWindowTitle(QStringLiteral("Bónusz matricák nyomtatása"));
    setFont(plat::DialogFont());
    BuildControls();
}

void CBonusPrintDlg::BuildControls() {
    auto* menuBar = new QMenuBar(this);
    QMenu* settings = menuBar->addMenu(QStringLiteral("Beállítások"));
    QAction* printSettings = settings->addAction(QStringLiteral("Nyomtatási beállítások"));
    // The menu action goes through OnCommand with the settings command id, like the other
    // commands.
    connect(printSettings, &QAction::triggered, this, [this] { OnCommand(kCommandSettings); });

    auto* body = new QWidget(this);
    // The body gets a fixed pixel size from dialog units, and SetFixedSize makes the window fit
    // the menu bar plus the body.
    body->setFixedSize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_server = new QComboBox(body);
    m_server->setGeometry(plat::DluRectToPixels(7, 7, 162, 12));
    m_server->setAccessibleName(QStringLiteral("Szerver"));

    AddLabel(body, "Név:", plat::DluRectToPixels(7, 25, 42, 8));
    m_name = new QLineEdit(body);
    m_name->setGeometry(plat::DluRectToPixels(52, 23, 117, 12));
    m_name->setAccessibleName(QStringLiteral("Név"));

    AddLabel(body, "Mennyiség:", plat::DluRectToPixels(7, 39, 42, 8));
    m_quantity = new CNumberEdit(body);
    m_quantity->setGeometry(plat::DluRectToPixels(52, 37, 50, 12));
    m_quantity->setAccessibleName(QStringLiteral("Mennyiség (db matrica)"));
    AddLabel(body, "db matrica", plat::DluRectToPixels(106, 39, 63, 8));

    AddLabel(body, "Kedvezmény:", plat::DluRectToPixels(7, 53, 42, 8));
    m_units = new CNumberEdit(body);
    m_units->setGeometry(plat::DluRectToPixels(52, 51, 50, 12));
    m_units->setAccessibleName(QStringLiteral("Kedvezmény (időegység)"));
    AddLabel(body, "időegység", plat::DluRectToPixels(106, 53, 63, 8));

    AddLabel(body, "Lejárat:", plat::DluRectToPixels(7, 69, 42, 8));
    m_expiry = new CDateTimePicker(plat::CurrentLocalDateTime(), body);
    m_expiry->setGeometry(plat::DluRectToPixels(52, 67, 62, 12));
    m_expiry->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_expiry->setAccessibleName(QStringLiteral("Lejárat"));

    auto* print = new QPushButton(QStringLiteral("Nyomtatás"), body);
    print->setGeometry(plat::DluRectToPixels(119, 66, 50, 14));
    print->setDefault(true);

    RegisterItem(kIdServer, m_server);
    RegisterItem(kIdName, m_name);
    RegisterItem(kIdQuantity, m_quantity);
    RegisterItem(kIdUnits, m_units);
    RegisterItem(kIdExpiry, m_expiry);
    RegisterItem(kIdPrint, print);
    // OnInitDialog blocks this signal while it refills the list, so it does not fire for each
    // added item.
    connect(m_server, &QComboBox::currentIndexChanged, this, &CBonusPrintDlg::OnServerChanged);
}

void CBonusPrintDlg::OnInitDialog() {
    // The quantity defaults to a full sheet, so 4 columns by 12 rows gives 48. It is 0 until the
    // opener sets columns and rows.
    m_quantity->setText(QString::number(StickerCapacity(columns, rows)));
    m_units->setText(QStringLiteral("1"));
    // Valid for 60 days, to the end of the last one.
    m_expiry->setDateTime(
        QDateTime(plat::CurrentLocalDateTime().date().addDays(kDefaultValidityDays), QTime(23, 59, 59)));
    const QSignalBlocker quiet(m_server);
    m_server->clear();
    // Item 0 is the all-servers entry; items from index 1 on are server names.
    m_server->addItem(QString::fromUtf8(kAllServersText));
    for (const std::string& server : serverNames)
        m_server->addItem(QString::fromStdString(server));
    m_server->setCurrentIndex(0);
    // Set directly, because the blocked signal does not run OnServerChanged for index 0.
    serverName.clear();
    serverDisplayText = kAllServersText;
}

void CBonusPrintDlg::OnServerChanged(int index) {
    // Index 0, or -1 when the list has been cleared, gives an empty name, which means all servers.
    serverName = index > 0 ? m_server->currentText().toStdString() : std::string();
    serverDisplayText = serverName.empty() ? std::string(kAllServersText) : serverName;
}

void CBonusPrintDlg::OnCommand(int id) {
    if (id == kIdPrint)
        OnClickedPrint();
    else if (id == kCommandSettings)
        OnSettings();
    else
        plat::DialogBase::OnCommand(id);
}

void CBonusPrintDlg::OnOK() {
    OnClickedPrint();
}

void CBonusPrintDlg::OnClickedPrint() {
    // The results are written before the check, so a refused request still leaves them holding the
    // typed values.
    name = TrimBonusName(m_name->text().toStdString());
    quantity = plat::LeadingUint32(m_quantity->text().toStdString());
    units = plat::LeadingUint32(m_units->text().toStdString());
    expiryText = m_expiry->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // The capacity comes from the current columns and rows, which OnSettings may have changed.
    const int capacity = StickerCapacity(columns, rows);
    switch (CheckBonusPrintRequest(name, quantity, capacity)) {
    case BonusPrintCheck::kNoName:
        Warn(this, kBonusNoNameMessage);
        return;
    case BonusPrintCheck::kTooMany:
        Warn(this, BonusTooManyMessage(capacity));
        return;
    case BonusPrintCheck::kOk:
        break;
    }
    // Only Yes closes the dialog; No leaves it open for editing.
    if (plat::ShowMessage(this, kBonusConfirmPrintQuestion, kCaption, plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question, 1) == plat::MessageAnswer::Yes)
        EndDialog(plat::kIdOk);
}

void CBonusPrintDlg::OnSettings() {
    CBonusStickerConfig config(this);
    // Follows the same order this dialog needs: fill the fields first, then run it.
    config.OnInitDialog();
    plat::RunModal(config);
    // The sheet may have changed: the quantity is checked against what is saved now.
    const BonusStickerSheet sheet = ReadBonusStickerSheet();
    columns = sheet.columns;
    rows = sheet.rows;
}
