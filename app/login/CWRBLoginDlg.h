#pragma once

#include "platform/qt/DialogBase.h"

#include <cstdint>
#include <optional>
#include <string>

class CConnectionSettings;
class CStoredSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The dialog in which the operator types the login and the connection settings, or picks a stored
// session. It fills itself from the main window's connection settings and writes them back on
// Connect. It has no parent, so it gets a task-bar entry of its own.
class CWRBLoginDlg : public plat::DialogBase {
    Q_OBJECT

public:
    enum ControlId {
        kIdLogin = 1017,
        kIdPassword = 1016,
        kIdHost = 1014,
        kIdPort = 1015,
        kIdUseProxy = 1064,
        kIdProxyHost = 1018,
        kIdProxyPort = 1019,
        kIdProxyUser = 1020,
        kIdProxyPassword = 1021,
        kIdSessions = 1090,
        kIdSaveSession = 1098,
        kIdDeleteSession = 1099,
        kIdLoadSession = 1100,
        kIdReleaseInfo = 1108,
    };

    explicit CWRBLoginDlg(CConnectionSettings& settings, QWidget* parent = nullptr);
    ~CWRBLoginDlg() override;

    // Fills the dialog; with the auto-connect flag set it clears the flag and submits at once. True
    // when that submission went through (the dialog is then done without being shown).
    bool OnInitDialog();
    // OnInitDialog, then the modal run unless it submitted itself: kIdOk or kIdCancel.
    int DoModal();

    void OnClickedUseProxy();
    void OnClickedSaveSession();
    void OnClickedDeleteSession();
    void OnClickedLoadSession();
    void OnSelChangeSession(int index);
    bool IsSameAsStoredSession() const;

protected:
    void OnOK() override;
    void OnCommand(int id) override;

private:
    void BuildControls();
    void FillSessionList();
    // The fields into the main window's settings; false (nothing changed) when a port is refused.
    bool Submit();
    void ShowStoredSession(const CStoredSession& session);
    // The fields as a stored session; nothing (after telling the operator) when a port is out of range.
    std::optional<CStoredSession> SessionFromFields() const;
    std::string SessionText() const;
    void SetSessionText(const std::string& text);
    // The list's own exact search, without regard to letter case; -1 when not found.
    int FindSession(const std::string& name) const;
    void ReportFailure(const std::string& text);

    CConnectionSettings& m_settings;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_useProxy = nullptr;
    QLineEdit* m_proxyHost = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUser = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
    QComboBox* m_sessions = nullptr;
    QLabel* m_releaseInfo = nullptr;
};
