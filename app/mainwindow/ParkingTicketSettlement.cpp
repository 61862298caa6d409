/*
 * Reads a parking ticket's times and books the operator's decision on it as paid or cancelled.
 * ReadOpenParkingTicket is the unlocked read done before the operator is asked.
 * SettleParkingTicket opens a transaction, reads the row again with FOR UPDATE, and books only
 * when the times still equal the ones shown, so a desk and a pay station cannot both settle the
 * ticket. Each booking changes the ticket and then writes an event row, and the transaction
 * commits only when both statements succeed.
 */
#include "app/mainwindow/ParkingTicketSettlement.h"

#include "common/DateTime.h"
#include "common/SqlText.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlTransaction.h"
#include "views/frame/SqlValues.h"

namespace {

constexpr unsigned kParkingPaidEvent = 23;
constexpr unsigned kParkingCancelledEvent = 34;
constexpr int kLeaveWithinMinutes = 15;

// `lock` keeps the row for the rest of the transaction, so that no other desk or pay station settles
// it between this read and the booking.
ParkingSettlement ReadTimes(ISqlSession& session, const std::string& ticket, bool lock,
                            ParkingTicketTimes& times) {
    // Only the first row's times are kept. `found` separates a ticket that is absent, which counts
    // as already settled, from a read that failed.
    bool found = false;
    const ISqlSession::ReadResult read = session.Read(
        "SELECT `startTime`, `payTime` FROM `parkingtickets` WHERE `barcode`=" + QuotedText(ticket) +
            (lock ? " LIMIT 1 FOR UPDATE" : " LIMIT 1"),
        [&](const ResultRow& row) {
            if (!found)
                times = {row.Text(0), row.Text(1)};
            found = true;
        });
    if (read != ISqlSession::ReadResult::kRead)
        return ParkingSettlement::kReadFailed;
    return found ? ParkingSettlement::kDone : ParkingSettlement::kAlreadySettled;
}

bool BookPaid(ISqlSession& session, const ParkingTicketNote& ticket, const std::string& eventTime,
              const std::string& person) {
    // Example: an event time of 10:50:00 gives a `mustLeaveUntil` of 11:05:00 on the same day.
    const SYSTEMTIME leaveBy = AddMinutes(ParseDateTime(eventTime), kLeaveWithinMinutes);
    // The && stops at the first failed statement, so no event row follows a failed update; the
    // transaction is then left uncommitted.
    return session.Execute("UPDATE `parkingtickets` SET `payTime`=" + QuotedText(eventTime) +
                           ", `payedUntil`=" + QuotedText(eventTime) + ", `mustLeaveUntil`='" +
                           FormatDateTime(leaveBy) + "' WHERE `barcode`=" + QuotedText(ticket.ticket)) &&
           session.Execute("INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
                           std::to_string(kParkingPaidEvent) + "', 'Jegy száma: " +
                           EscapeSqlString(ticket.ticket) + "; Rendszám: " + EscapeSqlString(ticket.plate) +
                           "; Fizetve: " + EscapeSqlString(ticket.amount) +
                           "; Pénz átvevője: " + EscapeSqlString(person) + "')");
}

bool BookCancelled(ISqlSession& session, const ParkingTicketNote& ticket, const std::string& person) {
    return session.Execute("DELETE FROM `parkingtickets` WHERE `barcode`=" + QuotedText(ticket.ticket)) &&
           session.Execute(
               "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '" +
               std::to_string(kParkingCancelledEvent) + "', 'Jegy száma: " + EscapeSqlString(ticket.ticket) +
               "; Rendszám: " + EscapeSqlString(ticket.plate) + "; Törlő: " + EscapeSqlString(person) + "')");
}

} // namespace

ParkingSettlement ReadOpenParkingTicket(ISqlSession& session, const std::string& ticket,
                                        ParkingTicketTimes& times) {
    return ReadTimes(session, ticket, false, times);
}

ParkingSettlement SettleParkingTicket(ISqlSession& session, const ParkingTicketNote& ticket,
                                      const ParkingTicketTimes& shown, bool paid,
                                      const std::string& eventTime, const std::string& person) {
    // The transaction is begun before the locking read, so the row lock lasts until the booking is
    // committed.
    SqlTransaction transaction(session);
    if (!transaction.Begin())
        return ParkingSettlement::kReadFailed;
    ParkingTicketTimes locked;
    const ParkingSettlement guard = ReadTimes(session, ticket.ticket, true, locked);
    if (guard != ParkingSettlement::kDone)
        return guard;
    // A changed startTime or payTime means another desk or pay station acted after the operator
    // saw the ticket, so nothing is written.
    if (!(locked == shown))
        return ParkingSettlement::kAlreadySettled;
    const bool booked =
        paid ? BookPaid(session, ticket, eventTime, person) : BookCancelled(session, ticket, person);
    // A failed booking and a failed commit both give kWriteFailed. Returning without Commit leaves
    // the transaction to be rolled back.
    return booked && transaction.Commit() ? ParkingSettlement::kDone : ParkingSettlement::kWriteFailed;
}
