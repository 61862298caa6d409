#pragma once

#include "net/CServerConnection.h"

// The UI thread's connection: nearly every statement of the program runs on it.
extern CServerConnection g_serverConnection;
// The monitor thread's connection, with the same settings. It lives past the program's end.
extern CServerConnection& g_monitorConnection;
