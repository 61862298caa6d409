#pragma once

#include <string_view>

class CServerConnection;
class CSqlRow;

// One statement sequence on a slot, closed when it goes out of scope: Open (Connect and
// SqlConnect), then statements and rows, and SqlClose in the destructor on every path, errors
// included. The wire exchange is exactly that of the calls it makes.
class CQuerySequence {
public:
    CQuerySequence(CServerConnection& connection, int slot) : m_connection(connection), m_slot(slot) {}
    ~CQuerySequence();
    CQuerySequence(const CQuerySequence&) = delete;
    CQuerySequence& operator=(const CQuerySequence&) = delete;

    // False when the server cannot be reached (nothing sent) or the slot cannot be opened.
    bool Open();
    bool Query(std::string_view statement);
    bool GetResult();
    bool FetchRow(CSqlRow& row);
    // Query, then GetResult: the start of every read.
    bool Read(std::string_view statement) { return Query(statement) && GetResult(); }
    int Slot() const { return m_slot; }

private:
    CServerConnection& m_connection;
    int m_slot;
    bool m_opened = false;
};
