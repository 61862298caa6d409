/*
 * Produces the period's guest report and closes guest entries left open. The report reads entries,
 * payments and two discount event counts through the main slot, turns them into CSV with
 * GuestReportDocument, writes and opens the file, and mails it when asked and the read was
 * complete. Closing asks for confirmation and requires a complete, written report. It then runs,
 * in one session: the optional reset of every guest user, collecting the cards of guests who
 * arrived in the period, closing their open entries, and resetting each card. Every changing
 * statement is followed by its audit statement. Each operation opens the slot itself and closes it
 * through SqlSessionCloser.
 */
#include "reports/GuestReport.h"

#include "common/DateTime.h"
#include "common/OperatorSession.h"
#include "common/SqlText.h"
#include "net/CSmtpMailer.h"
#include "platform/core/NumberText.h"
#include "platform/qt/IKeyState.h"
#include "platform/qt/IMessageBox.h"
#include "reports/ReportContext.h"
#include "reports/ReportCourse.h"
#include "reports/ReportFiles.h"
#include "reports/ReportListParts.h"
#include "reports/WebReports.h"
#include "views/frame/MailSettings.h"

#include <optional>

namespace {

constexpr const char* kMailSubject = "Korvanta vendég riport";
constexpr const char* kMailerName = "Korvanta Mailer";

struct PeriodTexts {
    std::string from;
    std::string to;
};

// The texts are formed once, so the report and the closing that follows use the same period
// bounds.
PeriodTexts PeriodTextsOf(const ReportContext& context) {
    return {FormatDateTime(context.period.from), FormatDateTime(context.period.to)};
}

// Any open result other than kOpen counts as a failure.
bool SlotOpened(ISqlSession& slot) {
    return slot.Open() == ISqlSession::OpenResult::kOpen;
}

// The report's data and whether every statement of it ran: a report read in part must not pass for
// the record of the period.
struct GuestReportReading {
    GuestReportData data;
    bool complete = true;
};

// Reads without telling the operator. A failure only clears the shared flag, so the remaining
// statements still run and the caller decides what to tell.
class QuietReader {
public:
    QuietReader(ISqlSession& slot, bool& complete) : m_slot(slot), m_complete(complete) {}
    void Read(const std::string& statement, const ISqlSession::RowHandler& onRow) {
        // Any result other than kRead clears the flag, a query failure included.
        if (m_slot.Read(statement, onRow) != ISqlSession::ReadResult::kRead)
            m_complete = false;
    }
    std::int64_t Count(const std::string& statement) {
        std::int64_t count = 0;
        // The last row's leading integer wins. No row or a failed read leaves 0, and a failure
        // also marks the reading incomplete.
        Read(statement, [&count](const ResultRow& row) { count = plat::LeadingInteger(row.Text(0)); });
        return count;
    }

private:
    ISqlSession& m_slot;
    bool& m_complete;
};

// Failures leave what could be read; the caller learns whether anything failed.
GuestReportReading ReadGuestReportData(ReportContext& context, const PeriodTexts& period) {
    GuestReportReading reading;
    GuestReportData& data = reading.data;
    data.fromText = period.from;
    data.toText = period.to;
    data.currency = g_depositCurrency;
    // The closer is set up before the open, so the slot is closed on both returns.
    SqlSessionCloser closer(context.mainSlot);
    // With no connection the data still holds the period texts and currency, so a file with
    // headings and zero counts is written.
    if (!SlotOpened(context.mainSlot)) {
        reading.complete = false;
        return reading;
    }
    QuietReader reader(context.mainSlot, reading.complete);
    reader.Read(GuestEntriesStatement(period.from, period.to),
                [&data](const ResultRow& row) { data.rows.push_back(GuestReportRowFrom(row)); });
    reader.Read(GuestPaymentsStatement(period.from, period.to), [&data](const ResultRow& row) {
        data.payments.push_back(ParseGuestPayment(row.Text(0), row.Text(1)));
    });
    // Discounts granted minus discounts given back. The result can be negative, for example 2
    // granted and 5 given back gives -3.
    data.districtDiscountBalance =
        reader.Count(EventCountStatement(period.from, period.to, kDistrictDiscountEvent)) -
        reader.Count(EventCountStatement(period.from, period.to, kDistrictDiscountBackEvent));
    return reading;
}

// The mail settings, or nothing when they could not be read: the operator is then told the mail failed.
std::optional<MailSettings> ReadGuestReportMailSettings(ISqlSession& slot) {
    SqlSessionCloser closer(slot);
    if (!SlotOpened(slot))
        return std::nullopt;
    MailSettings settings;
    const ISqlSession::ReadResult read =
        slot.Read(MailSettingsStatement(), [&](const ResultRow& row) { ApplyMailSettingRow(settings, row); });
    if (read != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return settings;
}

void MailGuestReport(ReportContext& context, const std::string& document, QWidget* parent) {
    const std::optional<MailSettings> settings = ReadGuestReportMailSettings(context.mainSlot);
    // Readable settings with no recipient end quietly without any message. Unreadable settings
    // fall through as a failed send and the operator is warned.
    if (settings && settings->mailRecipients.empty())
        return;
    bool sent = false;
    std::string lastError;
    if (settings) {
        // Login is used only when a login name is configured.
        CSmtpMailer mailer(settings->smtpHost, !settings->smtpLoginName.empty(), settings->smtpLoginName,
                           settings->smtpPassword, settings->smtpPort, kMailerName);
        sent = mailer.Send(settings->mailFrom, settings->mailRecipients, kMailSubject, document, "hu", false);
        lastError = mailer.GetLastError();
    }
    std::string text = sent ? "E-mail sikeresen elküldve!" : "E-mail küldése sikertelen!";
    // Holding Ctrl while the message is built adds the mailer's last error. That text stays empty
    // when the settings could not be read.
    if (plat::CurrentKeyState().AsyncModifiers().testFlag(Qt::ControlModifier))
        text += "\r\n\r\n" + lastError;
    plat::ShowMessage(parent, text, kReportBoxCaption, plat::MessageButtons::Ok,
                      sent ? plat::MessageIcon::Information : plat::MessageIcon::Warning);
}

std::string ClosingQuestion(const PeriodTexts& period) {
    return "Biztosan lezárja a nyitva maradt (távozási bejegyzés nélküli)\n"
           "rekordokat az alábbi időszakon belül?\n\n" +
           period.from + " - " + period.to +
           "\n\nFIGYELEM!\n\n"
           "Az művelet nem vonható vissza, ezért kizárólag az összes vendég\n"
           "távozása után használja!\n\n"
           "A művelet végrehajtása előtt automatikusan készül egy riport a\n"
           "hibalistával, melyet szükség esetén archiváljon, mert a zárás utáni\n"
           "riportálás már nem mutatja a lezáratlan eseteket!";
}

bool ExecuteAudited(ISqlSession& slot, const std::string& statement) {
    // The audit statement runs only after its statement succeeded. A failed audit still gives
    // false, although the first statement has already run.
    return slot.Execute(statement) && slot.Execute(BuildAuditQuery(statement));
}

std::optional<std::vector<std::uint32_t>> ReadArrivedCards(ISqlSession& slot, const PeriodTexts& period) {
    std::vector<std::uint32_t> cards;
    const ISqlSession::ReadResult read =
        slot.Read(ArrivedGuestCardsStatement(period.from, period.to), [&](const ResultRow& row) {
            // A zero card code is not collected, so no card reset is issued for it.
            if (row.Unsigned(0) != 0)
                cards.push_back(row.Unsigned(0));
        });
    if (read != ISqlSession::ReadResult::kRead)
        return std::nullopt;
    return cards;
}

// The steps run in a fixed order, and any failure returns false at once. The statements before it
// have already been executed by then.
bool CloseOpenGuests(ISqlSession& slot, const PeriodTexts& period, bool fullReset) {
    SqlSessionCloser closer(slot);
    if (!SlotOpened(slot))
        return false;
    if (fullReset && !ExecuteAudited(slot, ResetAllGuestUsersStatement()))
        return false;
    const std::optional<std::vector<std::uint32_t>> cards = ReadArrivedCards(slot, period);
    if (!cards || !ExecuteAudited(slot, CloseOpenGuestsStatement(period.from, period.to)))
        return false;
    // An empty result, with no row returned, keeps guests' access mode unchanged.
    const std::vector<ResultRow> disposable = ReadRowsQuietly(slot, DisposableCardsStatement());
    // The first field of the first row decides. For example, "1" adds accessMode=0 to every card
    // reset, while "0" or no row leaves access as it is.
    const bool disableAccess = !disposable.empty() && plat::LeadingInteger(disposable.front().Text(0)) != 0;
    // Each collected card gets its own audited update. A card listed twice is reset twice.
    for (const std::uint32_t card : *cards) {
        if (!ExecuteAudited(slot, ResetGuestCardStatement(card, disableAccess)))
            return false;
    }
    return true;
}

// The report is the only record of the entries open before the closing, and the closing cannot be
// undone: without the whole report nothing is closed.
void TellClosingNotRun(QWidget* parent, GuestReportOutcome report) {
    // Any outcome other than kDataMissing is reported as the file not being written.
    const std::string reason = report == GuestReportOutcome::kDataMissing
                                   ? "a riport adatait nem sikerült teljesen beolvasni a szerverről"
                                   : "a riport fájlját nem sikerült megírni";
    plat::ShowMessage(parent,
                      "A lezárás nem történt meg, mert " + reason +
                          ".\nA riport a lezárás előtti nyitott belépők egyetlen nyilvántartása.\n\n"
                          "Próbálja újra!",
                      kReportBoxCaption, plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}

} // namespace

// Entries without a door group (doorGroup 0) are left out. The column order is the one
// GuestReportRowFrom reads by index 0 to 6.
std::string GuestEntriesStatement(const std::string& fromText, const std::string& toText) {
    return "SELECT g.id, u.cardCode, g.doorGroup, g.arrived, g.leaved, dg.name, g.note FROM `guests` g LEFT "
           "JOIN "
           "`users` u ON u.id=g.userId LEFT JOIN `doorgroups` dg ON dg.id=g.doorGroup WHERE g.time>='" +
           EscapeSqlString(fromText) + "' AND g.time<='" + EscapeSqlString(toText) +
           "' AND g.doorGroup>0 ORDER BY g.time, g.id";
}

std::string GuestPaymentsStatement(const std::string& fromText, const std::string& toText) {
    // The payment's fields are in `note`, which ParseGuestPayment takes apart. Column 0 is the
    // note and column 1 is the time.
    return "SELECT `note`, `time` FROM `eventlist` WHERE `time`>='" + EscapeSqlString(fromText) +
           "' AND `time`<='" + EscapeSqlString(toText) + "' AND `event`=" + std::to_string(kPaymentEvent) +
           " ORDER BY `time`, `id`";
}

std::string EventCountStatement(const std::string& fromText, const std::string& toText, std::uint32_t event) {
    return "SELECT COUNT(*) FROM `eventlist` WHERE `time`>='" + EscapeSqlString(fromText) +
           "' AND `time`<='" + EscapeSqlString(toText) + "' AND `event`=" + std::to_string(event);
}

GuestReportOutcome WriteGuestReportWith(ReportContext& context, const GuestReportRun& run) {
    const PeriodTexts period = PeriodTextsOf(context);
    const GuestReportReading reading = ReadGuestReportData(context, period);
    // The error is shown, but the file is still written from what could be read.
    if (!reading.complete)
        ShowReportError(context, "message_errorSQLQuery");
    const std::string document = GuestReportDocument(reading.data);
    const bool written = WriteRootFileAndOpen(
        context, PeriodCsvFileName("KorvantaGuestReport_", period.from, period.to), document);
    // A report read in part would reach the recipients unmarked, and the closing that asked for it is
    // refused: they get the whole report when it is run again.
    if (run.mail && reading.complete)
        MailGuestReport(context, document, run.parent);
    // Missing data takes precedence over the file's result, so a written but partial report is
    // never kWritten.
    if (!reading.complete)
        return GuestReportOutcome::kDataMissing;
    return written ? GuestReportOutcome::kWritten : GuestReportOutcome::kFileNotWritten;
}

void RunGuestReportCommand(ReportContext& context, QWidget* parent) {
    // Called with the mail flag off, so the report is only written and opened.
    if (!OpenWebReport(context, kWebReportGuests, GetReportTimeRangeQuery(context), OwnReport::kWithCtrl))
        WriteGuestReportWith(context, {false, false, parent});
}

std::string ResetAllGuestUsersStatement() {
    // Every guest user is reset, whatever the period.
    return "UPDATE `users` SET `enteredToArea`=0, `stayInArea`=0 WHERE `guest`>0";
}

std::string ArrivedGuestCardsStatement(const std::string& fromText, const std::string& toText) {
    return "SELECT u.cardCode FROM `guests` g LEFT JOIN `users` u ON u.id=g.userId WHERE g.arrived>='" +
           EscapeSqlString(fromText) + "' AND g.arrived<='" + EscapeSqlString(toText) + "'";
}

std::string CloseOpenGuestsStatement(const std::string& fromText, const std::string& toText) {
    // Only entries still without a leave time are closed. Their leave time is set to their
    // arrival, so a closed entry shows no stay.
    return "UPDATE `guests` SET `leaved`=`arrived` WHERE `arrived`>='" + EscapeSqlString(fromText) +
           "' AND `arrived`<='" + EscapeSqlString(toText) + "' AND `leaved`='0000-00-00 00:00:00'";
}

std::string DisposableCardsStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='disposableGuestCardsOrArmbands'";
}

std::string ResetGuestCardStatement(std::uint32_t cardCode, bool disableAccess) {
    // The `guest`>0 condition keeps non-guest users with the same card code untouched.
    return std::string("UPDATE `users` SET ") + (disableAccess ? "`accessMode`=0, " : "") +
           "`enteredToArea`=0, `stayInArea`=0 WHERE `cardCode`='" + std::to_string(cardCode) +
           "' AND `guest`>0";
}

void CloseOpenedGuestsWith(ReportContext& context, QWidget* parent) {
    // The modifiers are read before the confirmation, so Shift and Ctrl must be held when the
    // command starts.
    const Qt::KeyboardModifiers held = plat::CurrentKeyState().AsyncModifiers();
    const bool fullReset = held.testFlag(Qt::ShiftModifier) && held.testFlag(Qt::ControlModifier);
    const PeriodTexts period = PeriodTextsOf(context);
    if (plat::ShowMessage(parent, ClosingQuestion(period), kReportBoxCaption, plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question, 1) != plat::MessageAnswer::Yes)
        return;
    // The report is always local here and is mailed when complete.
    const GuestReportOutcome report = WriteGuestReportWith(context, {true, true, parent});
    // Only a complete, written report lets the closing go on. The operator is told why otherwise.
    if (report != GuestReportOutcome::kWritten) {
        TellClosingNotRun(parent, report);
        return;
    }
    // The closing opens the main slot again, since the report's reading already closed it.
    if (CloseOpenGuests(context.mainSlot, period, fullReset))
        plat::ShowMessage(parent, "Lezárási művelet sikeres!", kReportBoxCaption, plat::MessageButtons::Ok,
                          plat::MessageIcon::Information);
    else
        plat::ShowMessage(parent, "Lezárási művelet sikertelen,\npróbálja újra!", kReportBoxCaption,
                          plat::MessageButtons::Ok, plat::MessageIcon::Warning);
}
