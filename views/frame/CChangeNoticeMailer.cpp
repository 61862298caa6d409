/*
 * Sends the HTML change notices of one save through an SMTP mailer built from that save's
 * settings. m_settings is declared before m_mailer, so it is initialised first and the mailer
 * reads the moved-in values.
 */
#include "views/frame/CChangeNoticeMailer.h"

CChangeNoticeMailer::CChangeNoticeMailer(MailSettings settings)
    : m_settings(std::move(settings)),
      m_mailer(m_settings.smtpHost, !m_settings.smtpLoginName.empty(), m_settings.smtpLoginName,
               m_settings.smtpPassword, m_settings.smtpPort, kMailerName) {}

bool CChangeNoticeMailer::SendHtml(const std::string& recipients, const std::string& subject,
                                   const std::string& body, const std::string& contentLanguage) {
    if (!HasServer())
        return false;
    return m_mailer.Send(m_settings.mailFrom, recipients, subject, body, contentLanguage, true);
}
