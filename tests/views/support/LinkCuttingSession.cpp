/*
 * Passes every call to a CServerSqlSession on the given connection. The exception is Execute: on
 * the first statement that starts with m_cutBefore, it cuts the link through the callback, or else
 * by disconnecting the connection. It then still sends that statement over the cut link.
 */
#include "tests/views/support/LinkCuttingSession.h"

#include "net/CServerConnection.h"

LinkCuttingSession::LinkCuttingSession(CServerConnection& connection, std::string cutBefore,
                                       std::function<void()> cut)
    : m_connection(connection), m_session(connection, 0), m_cutBefore(std::move(cutBefore)),
      m_cut(std::move(cut)) {}

ISqlSession::OpenResult LinkCuttingSession::Open() {
    return m_session.Open();
}

void LinkCuttingSession::Close() {
    m_session.Close();
}

bool LinkCuttingSession::Execute(std::string_view statement) {
    // An empty cutBefore never cuts.
    if (!m_cutBefore.empty() && statement.starts_with(m_cutBefore)) {
        // Clearing the text makes the cut happen only once, so later statements with the same
        // start pass straight through.
        m_cutBefore.clear();
        if (m_cut)
            m_cut();
        else
            m_connection.Disconnect();
    }
    return m_session.Execute(statement);
}

ISqlSession::ReadResult LinkCuttingSession::Read(std::string_view statement, const RowHandler& onRow) {
    // Reads never cut the link, even when their statement starts with m_cutBefore.
    return m_session.Read(statement, onRow);
}

bool LinkCuttingSession::NotifyShareSettingsChanged() {
    return m_session.NotifyShareSettingsChanged();
}

bool LinkCuttingSession::DeleteStoredFile(const std::string& path) {
    return m_session.DeleteStoredFile(path);
}
