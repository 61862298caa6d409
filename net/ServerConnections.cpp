#include "net/ServerConnections.h"

CServerConnection g_serverConnection;
CServerConnection g_monitorConnection;
