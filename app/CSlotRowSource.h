#pragma once

#include "common/IRowSource.h"

class CServerConnection;

// Rows of one statement on a query slot, for the shared logic that walks several statements (the
// door-group rules): each Select connects (a ping while the link is alive), opens the slot and reads
// every row; the slot stays open for the caller, who closes it when its sequence is over.
class CSlotRowSource final : public IRowSource {
public:
    CSlotRowSource(CServerConnection& connection, int slot) : m_connection(connection), m_slot(slot) {}
    bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) override;

private:
    CServerConnection& m_connection;
    int m_slot;
};
