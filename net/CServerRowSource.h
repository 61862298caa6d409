#pragma once

#include "common/IRowSource.h"

class CServerConnection;

// Rows for logic that walks several statements (door-group rules, language texts), read through the
// server link: each Select connects (a ping while the link is alive), opens the slot and reads every
// row of its statement. What becomes of the slot afterwards is the caller's choice.
class CServerRowSource final : public IRowSource {
public:
    enum class SlotAfterSelect {
        // Each statement is one whole sequence: the slot is closed again before Select returns.
        kClosed,
        // The slot stays open for the caller, whose own sequence on it closes it (the login pass).
        kLeftOpen,
    };

    CServerRowSource(CServerConnection& connection, int slot, SlotAfterSelect afterSelect)
        : m_connection(connection), m_slot(slot), m_afterSelect(afterSelect) {}
    bool Select(const std::string& statement, std::vector<std::vector<std::string>>& rows) override;

private:
    CServerConnection& m_connection;
    int m_slot;
    SlotAfterSelect m_afterSelect;
};
