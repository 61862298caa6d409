/*
 * Reads the mail and server-name rows of the config table into a MailSettings: the statement
 * selects eight names, and each fetched row is applied by its name. ReadMailSettings wraps both in
 * one opened session. Fields whose row is absent keep their defaults, and a later row with the
 * same name overwrites an earlier one.
 */
#include "views/frame/MailSettings.h"

#include "platform/core/NumberText.h"
#include "views/frame/ISqlSession.h"

#include <limits>

std::string MailSettingsStatement() {
    return "SELECT `name`, `value` FROM `config` WHERE `name`='smtpHost' OR `name`='smtpPort' OR "
           "`name`='smtpLoginName' OR `name`='smtpPassword' OR `name`='mailFrom' OR `name`='mailRecipients' "
           "OR `name`='serverName' OR `name`='serverDescription'";
}

void ApplyMailSettingRow(MailSettings& settings, const ResultRow& row) {
    const std::string& name = row.Text(0);
    const std::string& value = row.Text(1);
    if (name == "smtpHost") {
        settings.smtpHost = value;
    } else if (name == "smtpPort") {
        // A port beyond 16 bits names no server: it reads as 0, like a text that is no number.
        const std::uint32_t port = plat::LeadingUint32(value);
        // Example: "587" gives 587, and "70000" gives 0 rather than the 16-bit wrap 4464.
        settings.smtpPort =
            port <= std::numeric_limits<std::uint16_t>::max() ? static_cast<std::uint16_t>(port) : 0;
    } else if (name == "smtpLoginName") {
        settings.smtpLoginName = value;
    } else if (name == "smtpPassword") {
        settings.smtpPassword = value;
    } else if (name == "mailFrom") {
        settings.mailFrom = value;
    } else if (name == "mailRecipients") {
        settings.mailRecipients = value;
    } else if (name == "serverName") {
        settings.serverName = value;
    } else if (name == "serverDescription") {
        settings.serverDescription = value;
    }
}

MailSettings ReadMailSettings(ISqlSession& session) {
    MailSettings settings;
    // A failed open returns the defaults; the Read result is not checked, so rows fetched before a
    // failure stay applied.
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return settings;
    const SqlSessionCloser closer(session);
    session.Read(MailSettingsStatement(),
                 [&settings](const ResultRow& row) { ApplyMailSettingRow(settings, row); });
    return settings;
}
