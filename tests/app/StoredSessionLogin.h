#pragma once

#include "app/login/CStoredSession.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "tests/support/DevServerInfo.h"

#include <string>

#include <QComboBox>
#include <QPushButton>
#include <QString>

// Stores a session of that name for the stand-in of `info`, trusting its CA; false when it could not
// be stored.
inline bool StoreStandInSession(const char* sessionName, const DevServerInfo& info, const std::string& login,
                                const std::string& password) {
    CStoredSession session;
    session.host = info.host;
    session.port = info.port;
    session.login = login;
    session.password = password;
    return session.Write(sessionName) && CStoredSession::SetTrustedCaFile(sessionName, info.ca);
}

// A login dialog answered as an operator would: the stored session `sessionName` loaded and OK pressed.
// A login that fails is answered by cancelling, so the start-up ends with the failure instead of
// showing the dialog again until the test's timeout (as when the stand-in went away).
inline CWRBClientDlg::LoginDialogRunner LogInWithStoredSession(const char* sessionName) {
    return [sessionName, tried = false](CWRBLoginDlg& dialog) mutable {
        if (dialog.OnInitDialog())
            return plat::kIdOk;
        if (tried)
            return plat::kIdCancel;
        tried = true;
        dialog.ItemAs<QComboBox>(CWRBLoginDlg::kIdSessions)->setEditText(QString::fromUtf8(sessionName));
        dialog.ItemAs<QPushButton>(CWRBLoginDlg::kIdLoadSession)->click();
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
        return dialog.result();
    };
}
