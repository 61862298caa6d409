#pragma once

#include "common/SystemTime.h"

#include <string>
#include <string_view>
#include <vector>

class QWidget;
struct ReportContext;
struct ReportPeriod;

// The parking tickets that left within their free time, and those that left after it with the
// payment found for each, over the period of the events view (times of day included), as a page in
// the temporary folder.

// An exit and, for the list over the free time, the note of its ticket's payment.
struct ParkingExit {
    std::string time;
    std::string note;
    std::string payment;
};

std::string ParkingExitsStatement(const ReportPeriod& period, bool overFreeTime);
// The ticket number of an exit note: the characters after "Jegy száma: " up to the first ';' or blank.
std::string ParkingTicketNumber(std::string_view exitNote);
// The latest payment of the ticket at or before the exit: its note begins with the ticket's number
// closed by ';', so ticket 123 never finds the payment of 1234.
std::string ParkingPaymentStatement(const std::string& exitTime, const std::string& ticketNumber);
std::string ParkingTicketPage(const std::vector<ParkingExit>& exits, const ReportPeriod& period,
                              const SYSTEMTIME& now, bool overFreeTime);

void WriteParkingTicketListWith(ReportContext& context, QWidget* parent, bool overFreeTime);
