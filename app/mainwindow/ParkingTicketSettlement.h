#pragma once

#include "app/mainwindow/EventRowNotes.h"

#include <string>

class ISqlSession;

// A parking ticket as it waits for payment: when it came and when it was paid last. Read before the
// operator is asked, and again, locked, before anything is booked.
struct ParkingTicketTimes {
    std::string startTime;
    std::string payTime;
    bool operator==(const ParkingTicketTimes&) const = default;
};

enum class ParkingSettlement {
    kDone,
    kAlreadySettled, // paid or cancelled at another desk or pay station: nothing was written
    kReadFailed,     // the ticket could not be read: nothing was written
    kWriteFailed,    // the booking failed and was rolled back
};

// The open ticket's times on the session's open slot; kDone when it still waits.
ParkingSettlement ReadOpenParkingTicket(ISqlSession& session, const std::string& ticket,
                                        ParkingTicketTimes& times);

// Books the operator's answer in one transaction on the session's open slot: paid (event 23 and the
// payment times, `mustLeaveUntil` 15 minutes after the event's time) or cancelled (event 34 and the
// ticket deleted). The ticket is locked first and must still be as the operator saw it.
ParkingSettlement SettleParkingTicket(ISqlSession& session, const ParkingTicketNote& ticket,
                                      const ParkingTicketTimes& shown, bool paid,
                                      const std::string& eventTime, const std::string& person);
