#include "net/CServerRowSource.h"

#include "net/CQuerySequence.h"
#include "net/CSqlRow.h"

bool CServerRowSource::Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    CQuerySequence sequence(m_connection, m_slot);
    if (!sequence.Open() || !sequence.Read(statement))
        return false;
    CSqlRow row;
    while (sequence.FetchRow(row)) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (int i = 0; i < row.FieldCount(); ++i)
            fields.emplace_back(row.GetField(i));
    }
    return true;
}
