#include "net/CServerRowSource.h"

#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"

bool CServerRowSource::Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    CQuerySequence sequence(m_connection, m_slot);
    if (m_afterSelect == SlotAfterSelect::kLeftOpen)
        sequence.LeaveSlotOpen();
    if (!sequence.Open() || !sequence.Read(statement))
        return false;
    CSqlRow row;
    while (sequence.FetchRow(row)) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.push_back(row.Text(i));
    }
    // Rows cut short by a broken link or a damaged result are no result.
    return sequence.RowsEnded();
}
