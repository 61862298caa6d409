#pragma once

#include <string>

// The few values of the operator's session that the shared helpers read. The login sets them once
// per run; the rest of the session lives with the application.

// Login name of the operator's `installers` row: the user column of audit rows.
extern std::string g_operatorName;
// The `config` values "depositRoundTo" and "depositCurrency".
extern int g_depositRoundTo;
extern std::string g_depositCurrency;
