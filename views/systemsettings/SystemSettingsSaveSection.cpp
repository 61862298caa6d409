#include "views/systemsettings/SystemSettingsSaveSection.h"

#include "views/frame/ISqlSession.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"
#include "views/systemsettings/SettingKinds.h"
#include "views/systemsettings/SystemSettingsStatements.h"

RowStatements SystemSettingsSaveSection::WriteStatements(const ListRow& row) {
    const std::string name = row.Text(CONFIG_COL_NAME);
    const std::string value = row.Text(CONFIG_COL_VALUE);
    RowStatements writing;
    writing.errorText = "Hiba történt a(z) " + name + " nevű változó módosítása közben (QUERY)!";
    // The list never holds a credential: its placeholder written back would replace the stored one.
    if (IsSecretSettingName(name) && value == kSecretSettingPlaceholder)
        return writing;
    if (IsShareSettingName(name))
        m_shareChanged = true;
    if (IsEmergencySettingName(name)) {
        m_emergencySeen = true;
        m_emergencyOn = IsEmergencyOn(value);
    }
    writing.goneText = GoneRecordText(name + " nevű változó");
    writing.statements.push_back(
        SaveStatement::Unaudited(BuildSettingUpdate(value, name))
            .OnExistingRecord(BuildRowGuard("config", " WHERE `name`=" + QuotedText(name))));
    return writing;
}

bool SystemSettingsSaveSection::FinishOnSlot(SaveContext& context) {
    // Neither message is examined: the values are stored whatever the bus or the event list answer.
    if (m_shareChanged)
        context.session.NotifyShareSettingsChanged();
    if (m_emergencySeen)
        context.session.Execute(BuildEmergencyEvent(OperatorPersonText(), m_emergencyOn));
    return true;
}
