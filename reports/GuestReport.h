#pragma once

#include "reports/GuestReportDocument.h"

#include <cstdint>
#include <string>

class QWidget;
struct ReportContext;

// The guest report of the period as a CSV file under the report root, and closing the guest entries
// left open in the period. The menu command opens the server's web report unless Ctrl is held.

inline constexpr std::uint32_t kPaymentEvent = 67;
inline constexpr std::uint32_t kDistrictDiscountEvent = 81;
inline constexpr std::uint32_t kDistrictDiscountBackEvent = 82;

std::string GuestEntriesStatement(const std::string& fromText, const std::string& toText);
// In time and id order, so that a clerk's payments are listed the same way every time.
std::string GuestPaymentsStatement(const std::string& fromText, const std::string& toText);
std::string EventCountStatement(const std::string& fromText, const std::string& toText, std::uint32_t event);

struct GuestReportRun {
    // Skip the server's web report.
    bool localOnly = false;
    // Mail the report to the configured recipients; a report read only in part is not mailed.
    bool mail = false;
    // Over which the mail's result is shown.
    QWidget* parent = nullptr;
};

enum class GuestReportOutcome {
    kWritten,
    // A statement (or the server) failed: the file holds only what could be read.
    kDataMissing,
    kFileNotWritten,
};

// Reads the period's entries and payments and writes (and opens) the CSV; mails it when asked and
// every statement ran. A server that cannot be reached still gives the file, with headings and zero
// counts, and the message bar tells that data is missing.
GuestReportOutcome WriteGuestReportWith(ReportContext& context, const GuestReportRun& run);
// The menu command: the web report, or the local file with Ctrl held.
void RunGuestReportCommand(ReportContext& context, QWidget* parent);

// Closing statements. Only guests' users are touched: a worker who shares a card code with a guest
// keeps his access.
std::string ResetAllGuestUsersStatement();
std::string ArrivedGuestCardsStatement(const std::string& fromText, const std::string& toText);
std::string CloseOpenGuestsStatement(const std::string& fromText, const std::string& toText);
std::string DisposableCardsStatement();
std::string ResetGuestCardStatement(std::uint32_t cardCode, bool disableAccess);

// After the operator's confirmation: the report (always local, mailed), then the open entries of the
// period closed and their users' area state reset; with Shift and Ctrl held every guest user's. Each
// changing statement is audited; the operator hears success or failure. When any statement of the
// report or its file failed nothing is closed and the operator is told why.
void CloseOpenedGuestsWith(ReportContext& context, QWidget* parent);
