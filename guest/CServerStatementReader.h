#pragma once

#include "guest/IStatementReader.h"

class CServerConnection;

// Each read is one statement sequence on a slot of the server link: connect (a ping while the link
// is alive), open the slot, read every row, close the slot.
class CServerStatementReader final : public IStatementReader {
public:
    CServerStatementReader(CServerConnection& connection, int slot)
        : m_connection(connection), m_slot(slot) {}
    StatementRead Read(const std::string& statement, std::vector<std::vector<std::string>>& rows) override;

private:
    CServerConnection& m_connection;
    int m_slot;
};
