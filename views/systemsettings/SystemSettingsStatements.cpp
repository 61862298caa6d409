/*
 * Builds the SQL of the system settings view: the select that masks credentials on the server, the
 * by-name update, its row guard, and the event-list note written when the permanent closing of all
 * doors is switched.
 */
#include "views/systemsettings/SystemSettingsStatements.h"

#include "common/SqlText.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"
#include "views/systemsettings/SettingKinds.h"

namespace {

constexpr unsigned kOperatorNoteEvent = 37;

} // namespace

// The two words must stay the same as in IsSecretSettingName. A name masked here but not
// recognized there would have its placeholder saved as its value. Rows within one group come in no
// set order.
std::string BuildSystemSettingsSelect() {
    // The same test as IsSecretSettingName, made by the server so that the value stays there.
    return std::string("SELECT `group`, `name`, IF(LOCATE('loginname', LOWER(`name`)) > 0 OR "
                       "LOCATE('password', LOWER(`name`)) > 0, '") +
           kSecretSettingPlaceholder + "', `value`) FROM `config` WHERE `visible` ORDER BY `group` ASC";
}

// Both the value and the name are escaped and placed inside single quotes, so a quote typed into a
// value stays part of the text.
std::string BuildSettingUpdate(const std::string& value, const std::string& name) {
    return "UPDATE `config` SET `value`='" + EscapeSqlString(value) + "' WHERE `name`='" +
           EscapeSqlString(name) + "'";
}

std::string BuildSettingGuard(const std::string& name) {
    return BuildRowGuard("config", " WHERE `name`=" + QuotedText(name));
}

// Only the recorder's text is escaped; the two message constants go into the quoted note as they
// stand. For on, the note reads "Rögzítette: <recorder>; Üzenet: " followed by
// kEmergencyOnMessage.
std::string BuildEmergencyEvent(const std::string& recorder, bool on) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
           std::to_string(kOperatorNoteEvent) + "', 'Rögzítette: " + EscapeSqlString(recorder) +
           "; Üzenet: " + (on ? kEmergencyOnMessage : kEmergencyOffMessage) + "')";
}
