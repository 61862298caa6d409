/*
 * Runs one statement on a query sequence over this reader's slot and copies every fetched row,
 * field by field, as text into the caller's rows.
 */
#include "guest/CServerStatementReader.h"

#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"

StatementRead CServerStatementReader::Read(const std::string& statement,
                                           std::vector<std::vector<std::string>>& rows) {
    // Cleared first, so a failed read never leaves rows from an earlier call.
    rows.clear();
    CQuerySequence sequence(m_connection, m_slot);
    if (!sequence.Open())
        return StatementRead::kNoLink;
    // An open that fails is kNoLink, while a statement that fails is kNoResult.
    if (!sequence.Read(statement))
        return StatementRead::kNoResult;
    CSqlRow row;
    while (sequence.FetchRow(row)) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.push_back(row.Text(i));
    }
    return StatementRead::kRows;
}
