/*
 * Runs statements on one query slot of the server connection. m_open records whether this session
 * holds the slot, so Close releases it only once. Read executes the statement, fetches its result
 * and hands each row to the caller as text fields.
 */
#include "views/frame/CServerSqlSession.h"

#include "net/CServerConnection.h"
#include "net/CSqlRow.h"

CServerSqlSession::~CServerSqlSession() {
    Close();
}

ISqlSession::OpenResult CServerSqlSession::Open() {
    // Closing first releases a slot still held from an earlier Open, so reopening never holds two.
    Close();
    if (!m_connection.Connect())
        return OpenResult::kNoConnection;
    if (!m_connection.SqlConnect(m_slot))
        return OpenResult::kNoSlot;
    m_open = true;
    return OpenResult::kOpen;
}

void CServerSqlSession::Close() {
    if (!m_open)
        return;
    m_open = false;
    // A link that broke meanwhile has nothing left to close.
    if (m_connection.IsOpen())
        m_connection.SqlClose(m_slot);
}

bool CServerSqlSession::Execute(std::string_view statement) {
    return m_open && m_connection.IsOpen() && m_connection.SqlQuery(m_slot, statement);
}

bool CServerSqlSession::NotifyShareSettingsChanged() {
    return m_connection.IsOpen() && m_connection.NotifyShareSettingsChanged();
}

bool CServerSqlSession::DeleteStoredFile(const std::string& path) {
    return m_connection.IsOpen() && m_connection.DeleteServerFile(path);
}

ISqlSession::ReadResult CServerSqlSession::Read(std::string_view statement, const RowHandler& onRow) {
    if (!Execute(statement))
        return ReadResult::kQueryFailed;
    if (!m_connection.SqlGetResult(m_slot))
        return ReadResult::kResultFailed;
    CSqlRow row;
    std::vector<std::string> fields;
    while (m_connection.SqlFetchRow(m_slot, row)) {
        fields.clear();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.push_back(row.Text(i));
        onRow(ResultRow(std::move(fields)));
        // The vector was moved into the row, so it is reset to a known empty state before the next
        // fetch refills it.
        fields = {};
    }
    // kRead also covers a result with no rows, in which case onRow never ran.
    return ReadResult::kRead;
}
