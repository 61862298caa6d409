/*
 * Builds a fixed-size, application-modal prompt with two masked edits and a default OK button,
 * laid out in dialog units. On OK it copies each edit's text into whichever output pointer the
 * caller set, and only then lets the base dialog's OK run.
 */
#include "guest/supervisor/CGetRightsDlg.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "ui/controls/PlainLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CGetRightsDlg::CGetRightsDlg(QWidget* parent)
    : plat::DialogBase(parent), m_user(new QLineEdit(this)), m_password(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Authorization..."));
    setWindowModality(Qt::ApplicationModal);
    setFont(plat::DialogFont());
    setFixedSize(plat::DluToPixelsX(194), plat::DluToPixelsY(46));
    auto* userLabel = new PlainLabel(QStringLiteral("User:"), this);
    userLabel->setGeometry(plat::DluRectToPixels(7, 9, 40, 8));
    m_user->setGeometry(plat::DluRectToPixels(48, 7, 85, 12));
    auto* passwordLabel = new PlainLabel(QStringLiteral("Password:"), this);
    passwordLabel->setGeometry(plat::DluRectToPixels(7, 27, 40, 8));
    m_password->setGeometry(plat::DluRectToPixels(48, 25, 85, 12));
    // Both texts are masked: the name of a supervisor is not shown to the customer either.
    m_user->setEchoMode(QLineEdit::Password);
    m_password->setEchoMode(QLineEdit::Password);
    m_user->setAccessibleName(QStringLiteral("Felhasználó"));
    m_password->setAccessibleName(QStringLiteral("Jelszó"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(plat::DluRectToPixels(137, 7, 50, 14));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    RegisterItem(kIdUser, m_user);
    RegisterItem(kIdPassword, m_password);
    RegisterItem(plat::kIdOk, ok);
}

CGetRightsDlg::~CGetRightsDlg() = default;

void CGetRightsDlg::OnOK() {
    // A null output is skipped, so a caller may collect only one of the two texts.
    if (userNameOut != nullptr)
        *userNameOut = m_user->text().toStdString();
    if (passwordOut != nullptr)
        *passwordOut = m_password->text().toStdString();
    // Runs after the copies, so both strings are filled by the time the base OK handling runs.
    plat::DialogBase::OnOK();
}
