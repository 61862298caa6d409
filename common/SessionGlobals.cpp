/*
 * Defines the three shared session values with their values before login: empty, zero and "HUF".
 */
#include "common/SessionGlobals.h"

std::string g_operatorName;
int g_depositRoundTo = 0;
std::string g_depositCurrency = "HUF";
