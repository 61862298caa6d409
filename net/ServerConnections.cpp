#include "net/ServerConnections.h"

CServerConnection g_serverConnection;
// Never destroyed: a monitor thread still in a command at the program's end goes on using it.
CServerConnection& g_monitorConnection = *new CServerConnection;
