#pragma once

#include "platform/qt/DialogBase.h"

#include <string>

class QLineEdit;

// The supervisor prompt: a name and a password, both masked. The caller points the two outputs at its
// strings and runs it modally; OK copies the texts into them.
class CGetRightsDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 180;
    static constexpr int kIdUser = 1017;
    static constexpr int kIdPassword = 1016;

    explicit CGetRightsDlg(QWidget* parent = nullptr);
    ~CGetRightsDlg() override;

    std::string* userNameOut = nullptr;
    std::string* passwordOut = nullptr;

protected:
    void OnOK() override;

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};
