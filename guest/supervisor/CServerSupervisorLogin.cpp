/*
 * Checks a name and password by connecting with them on a fresh connection built from the stored
 * link settings, then disconnecting at once; the answer is whether Connect succeeded.
 */
#include "guest/supervisor/CServerSupervisorLogin.h"

#include "net/CServerConnection.h"

bool CServerSupervisorLogin::LogsIn(const std::string& name, const std::string& password) {
    CServerConnection connection;
    connection.SetParameters(m_link.host, m_link.port, name, password, m_link.useProxy, m_link.proxyHost,
                             m_link.proxyPort, m_link.proxyUser, m_link.proxyPassword);
    connection.SetTrustedCaFile(m_link.trustedCaFile);
    connection.SetTlsRequired(m_link.tlsRequired);
    const bool loggedIn = connection.Connect();
    connection.Disconnect();
    return loggedIn;
}
