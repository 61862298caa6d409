#pragma once

#include <string_view>

class CServerConnection;
class CSqlRow;

// One statement sequence on a slot, closed when it goes out of scope: Open (Connect and
// SqlConnect), then statements and rows, and SqlClose in the destructor on every path, errors
// included. The wire exchange is exactly that of the calls it makes.
class CQuerySequence {
public:
    // Whether the slot counts as this sequence's (and is closed at its end) before it is opened.
    enum class SlotHeld {
        // From the first Open that reaches the server.
        kOnceOpened,
        // From construction: for a pass that has connected the link itself and holds the slot to its
        // end, so that the slot is closed on every path, opened or not.
        kFromStart,
    };

    CQuerySequence(CServerConnection& connection, int slot, SlotHeld held = SlotHeld::kOnceOpened)
        : m_connection(connection), m_slot(slot), m_closeAtEnd(held == SlotHeld::kFromStart) {}
    ~CQuerySequence();
    CQuerySequence(const CQuerySequence&) = delete;
    CQuerySequence& operator=(const CQuerySequence&) = delete;

    // False when the server cannot be reached (nothing sent) or the slot cannot be opened.
    bool Open();
    // SqlConnect alone, on a link the caller has just connected (no second ping).
    bool OpenSlot();
    // The slot outlives this object: the caller's longer sequence closes it.
    void LeaveSlotOpen() { m_leaveOpen = true; }
    bool Query(std::string_view statement);
    bool GetResult();
    bool FetchRow(CSqlRow& row);
    // After FetchRow gave no row: whether the result ended there, rather than being cut short.
    bool RowsEnded() const;
    // Query, then GetResult: the start of every read.
    bool Read(std::string_view statement) { return Query(statement) && GetResult(); }
    int Slot() const { return m_slot; }

private:
    CServerConnection& m_connection;
    int m_slot;
    bool m_closeAtEnd;
    bool m_leaveOpen = false;
};
