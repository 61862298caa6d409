/*
 * Runs the cash register's config statement and turns its first row into settings: column 0
 * becomes the port through plat::LeadingInteger, and column 1 becomes the description, cut to
 * kPluTextLimit characters.
 */
#include "guest/register/CashRegisterSettings.h"

#include "guest/CharacterCut.h"
#include "guest/register/CashRegisterRecord.h"
#include "platform/core/NumberText.h"

std::optional<CashRegisterSettings> ReadCashRegisterSettings(IStatementReader& reader) {
    std::vector<std::vector<std::string>> rows;
    if (reader.Read(kCashRegisterSettingsStatement, rows) != StatementRead::kRows || rows.empty())
        return std::nullopt;
    const std::vector<std::string>& row = rows.front();
    CashRegisterSettings settings;
    // A row without columns leaves port 0, which reads as no cash register.
    settings.port = row.empty() ? 0 : plat::LeadingInteger(row[0]);
    settings.description = CutToCharacters(row.size() > 1 ? row[1] : std::string(), kPluTextLimit);
    return settings;
}
