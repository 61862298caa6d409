/*
 * Defines the session values that the header declares, with their values before the login sets
 * them: zeros, empty texts, the English language table, English yes and no words, and the stored
 * defaults for the web report scheme and port.
 */
#include "common/OperatorSession.h"

#include "common/StoredValues.h"

std::uint32_t g_operatorId = 0;
std::string g_operatorName;
std::uint32_t g_operatorUserId = 0;
std::string g_operatorPersonName;
std::uint32_t g_operatorFirmId = 0;
std::string g_operatorFirmName;
std::uint32_t g_eventListColumns = 0;
std::uint32_t g_viewRights = 0;
std::uint32_t g_editRights = 0;
std::string g_columnSettings;
std::string g_languageTableName = "lang_eng";
std::uint32_t g_visibleWindowFlags = 0;
bool g_isAdminOperator = false;
std::string g_serverVersion;
std::string g_serverDatabaseVersion;
std::uint32_t g_operatorDoorGroupId = 0;
// English words after the "[0] " and "[1] " prefixes that the choice texts need.
std::array<std::string, 2> g_yesNoChoices = {"[0] No", "[1] Yes"};
int g_depositRoundTo = 0;
std::string g_depositCurrency = "HUF";
bool g_guestDontPopupPayInWindow = false;
// These namespace-scope initialisers read the stored-setting descriptors' defaults before main
// runs, so the descriptors must be usable during static initialisation.
std::string g_httpPrefix{stored::kHttpPrefix.defaultValue};
std::uint32_t g_httpPort = stored::kHttpPort.defaultValue;
