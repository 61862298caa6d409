#pragma once

#include "common/IRowSource.h"

class CServerConnection;

// Rows for logic that walks several statements (door-group rules and the like), read through the
// server link: each statement is one whole sequence on the slot, closed again before Select returns.
class CServerRowSource final : public IRowSource {
public:
    CServerRowSource(CServerConnection& connection, int slot) : m_connection(connection), m_slot(slot) {}
    bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) override;

private:
    CServerConnection& m_connection;
    int m_slot;
};
