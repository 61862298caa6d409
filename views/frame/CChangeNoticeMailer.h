#pragma once

#include "net/CSmtpMailer.h"
#include "views/frame/MailSettings.h"

#include <string>

// The mailer of one save, built from the mail settings read for it: AUTH LOGIN exactly when a login
// name is set. Only the users section sends mail with it (change notices), and only when a mail
// server is set. The password stays in memory for the one save.
class CChangeNoticeMailer {
public:
    static constexpr const char* kMailerName = "Korvanta Mailer";

    explicit CChangeNoticeMailer(MailSettings settings);

    const MailSettings& Settings() const { return m_settings; }
    bool HasServer() const { return !m_settings.smtpHost.empty(); }
    // An HTML mail from the configured sender; false without a server or when the server refused it.
    bool SendHtml(const std::string& recipients, const std::string& subject, const std::string& body,
                  const std::string& contentLanguage);
    std::string LastError() const { return m_mailer.GetLastError(); }

private:
    MailSettings m_settings;
    CSmtpMailer m_mailer;
};
