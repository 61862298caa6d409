#pragma once

#include "common/RightFlags.h"

#include <array>
#include <cstdint>
#include <string>

// The operator's session as the login sets it: who is logged in, the rights of the operator's right
// template, the language, and a few server values. Set once per run by a successful login pass; every
// other screen reads them. Plain values without widgets, so that every library above common/ (views,
// editors, guest screens, reports) reads the session without linking the application.

// Shown where a linked record is missing.
inline constexpr const char* kNotAvailable = "<n/a>";

extern std::uint32_t g_operatorId;
// Login name of the operator's `installers` row: the user column of audit rows.
extern std::string g_operatorName;
// The card holder linked to the operator, 0 = none.
extern std::uint32_t g_operatorUserId;
extern std::string g_operatorPersonName;
extern std::uint32_t g_operatorFirmId;
extern std::string g_operatorFirmName;
extern std::uint32_t g_eventListColumns;
extern std::uint32_t g_viewRights;
extern std::uint32_t g_editRights;
// The operator's column widths and orders of every view.
extern std::string g_columnSettings;
extern std::string g_languageTableName;
extern std::uint32_t g_visibleWindowFlags;
// The login name typed was exactly "admin".
extern bool g_isAdminOperator;
extern std::string g_serverVersion;
extern std::string g_serverDatabaseVersion;
// 0 = the operator may handle every door.
extern std::uint32_t g_operatorDoorGroupId;
// "[0] " and "[1] " followed by the operator's words for no and yes.
extern std::array<std::string, 2> g_yesNoChoices;
// The `config` values "depositRoundTo" and "depositCurrency"; 5 and "HUF" until the login reads them.
extern int g_depositRoundTo;
extern std::string g_depositCurrency;
// The `config` value guestDontPopupPayInWindow: the guest payment panel does not open by itself.
extern bool g_guestDontPopupPayInWindow;
// Scheme and port of the server's web reports, from the session's settings.
extern std::string g_httpPrefix;
extern std::uint32_t g_httpPort;
