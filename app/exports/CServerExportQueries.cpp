/*
 * Runs export statements on a server slot and returns each row as text fields. Open tells a failed
 * connection apart from a slot that would not open. Read clears the rows first, then tells a
 * failed query apart from a missing result.
 */
#include "app/exports/CServerExportQueries.h"

#include "net/CServerConnection.h"
#include "net/CSqlRow.h"

CServerExportQueries::CServerExportQueries(CServerConnection& connection, int slot)
    : m_connection(connection), m_sequence(connection, slot) {}

IExportQueries::Opening CServerExportQueries::Open() {
    if (!m_connection.Connect())
        return Opening::kNoConnection;
    return m_sequence.OpenSlot() ? Opening::kOpen : Opening::kNoDatabase;
}

IExportQueries::Reading CServerExportQueries::Read(const std::string& statement,
                                                   std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    if (!m_sequence.Query(statement))
        return Reading::kQueryFailed;
    if (!m_sequence.GetResult())
        return Reading::kNoResult;
    CSqlRow row;
    while (m_sequence.FetchRow(row)) {
        // Each fetched row becomes one vector of its fields in order, so a result with no rows
        // gives an empty list and kRows.
        std::vector<std::string>& fields = rows.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.push_back(row.Text(i));
    }
    return Reading::kRows;
}
