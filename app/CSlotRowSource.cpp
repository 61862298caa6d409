/*
 * Runs one SQL statement on a query slot and copies every result row into string vectors. The
 * connection, the slot, the query and the result fetch must each succeed in that order before any
 * row is read.
 */
#include "app/CSlotRowSource.h"

#include "net/CServerConnection.h"
#include "net/CSqlRow.h"

namespace {

std::string FieldText(const CSqlRow& row, int index) {
    const char* field = row.GetField(index);
    // A null field is stored as an empty string.
    return field != nullptr ? field : "";
}

} // namespace

bool CSlotRowSource::Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) {
    // The rows are cleared first, so any failing step returns false with no rows.
    rows.clear();
    if (!m_connection.Connect() || !m_connection.SqlConnect(m_slot) ||
        !m_connection.SqlQuery(m_slot, statement) || !m_connection.SqlGetResult(m_slot))
        return false;
    CSqlRow row;
    while (m_connection.SqlFetchRow(m_slot, row)) {
        auto& fields = rows.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.push_back(FieldText(row, i));
    }
    return true;
}
