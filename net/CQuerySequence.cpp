/*
 * Forwards each step to the connection on this object's slot and keeps track of whether the
 * destructor must close that slot.
 */
#include "net/CQuerySequence.h"

#include "net/CServerConnection.h"

CQuerySequence::~CQuerySequence() {
    // A link that broke during the sequence has nothing left to close.
    if (m_closeAtEnd && !m_leaveOpen && m_connection.IsOpen())
        m_connection.SqlClose(m_slot);
}

bool CQuerySequence::Open() {
    return m_connection.Connect() && OpenSlot();
}

bool CQuerySequence::OpenSlot() {
    // Set before SqlConnect, so a slot whose opening fails is still closed at the end.
    m_closeAtEnd = true;
    return m_connection.SqlConnect(m_slot);
}

bool CQuerySequence::Query(std::string_view statement) {
    return m_connection.SqlQuery(m_slot, statement);
}

bool CQuerySequence::GetResult() {
    return m_connection.SqlGetResult(m_slot);
}

bool CQuerySequence::FetchRow(CSqlRow& row) {
    return m_connection.SqlFetchRow(m_slot, row);
}

bool CQuerySequence::RowsEnded() const {
    return m_connection.RowsEnded();
}
