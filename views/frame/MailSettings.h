#pragma once

#include <cstdint>
#include <string>

class ISqlSession;
class ResultRow;

// The mail server settings of the `config` table, read at every save that has something to write.
// Missing rows keep the defaults.
struct MailSettings {
    std::string smtpHost;
    std::uint16_t smtpPort = 25;
    std::string smtpLoginName;
    std::string smtpPassword;
    std::string mailFrom;
    std::string mailRecipients;
    std::string serverName = "Korvanta Server";
    std::string serverDescription;
};

// The statement that reads them.
std::string MailSettingsStatement();
// Takes one row (name, value): the name compared exactly; other names are ignored.
void ApplyMailSettingRow(MailSettings& settings, const ResultRow& row);
// Opens the session, reads the settings and closes it; the defaults when anything fails.
MailSettings ReadMailSettings(ISqlSession& session);
