/*
 * Answers paid holiday questions for the work group editor with single-row reads of the holidays
 * table, and builds the statements that replace one holiday. A day is a holiday when a row has it
 * as its date, and a make-up day when a row has it as its make-up date. LoadFlags checks both for
 * each day and stops at the first failed query. The label colour gives a make-up day precedence
 * over a holiday.
 */
#include "editors/weeks/PaidHolidays.h"

#include "editors/frame/EditorMessages.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/SqlValues.h"

namespace {

// Whether a read found a row; nothing after a failed query, which is shown.
std::optional<bool> FindsRow(ISqlSession& session, IPrompter& prompter, const std::string& statement) {
    // found turns true when the callback sees at least one row; with LIMIT 1 it sees at most one.
    bool found = false;
    switch (session.Read(statement, [&found](const ResultRow&) { found = true; })) {
    case ISqlSession::ReadResult::kRead:
        return found;
    case ISqlSession::ReadResult::kResultFailed:
        // A failed result reads as no row and shows no message.
        return false;
    case ISqlSession::ReadResult::kQueryFailed:
        break;
    }
    // Only a failed query is reported, once, before returning no answer.
    prompter.Inform(kStatementFailedText, false);
    return std::nullopt;
}

} // namespace

std::optional<COLORREF> PaidHolidays::LabelColour(DayFlags flags) {
    if (flags.makeUp)
        return kMakeUpDayColour;
    if (flags.holiday)
        return kHolidayColour;
    return std::nullopt;
}

std::optional<std::vector<PaidHolidays::DayFlags>>
PaidHolidays::LoadFlags(ISqlSession& session, IPrompter& prompter, const std::vector<std::string>& days) {
    std::vector<DayFlags> flags;
    // Two queries per day, so a full week takes fourteen. An empty list of days yields an empty
    // vector.
    for (const std::string& day : days) {
        const std::optional<bool> holiday =
            FindsRow(session, prompter,
                     "SELECT `date` FROM `payedholidays` WHERE `date`=" + QuotedText(day) + " LIMIT 1");
        // The first failure drops all flags read so far; its message has already been shown.
        if (!holiday)
            return std::nullopt;
        const std::optional<bool> makeUp = FindsRow(
            session, prompter,
            "SELECT `date` FROM `payedholidays` WHERE `extraWorkDate`=" + QuotedText(day) + " LIMIT 1");
        if (!makeUp)
            return std::nullopt;
        flags.push_back({*holiday, *makeUp});
    }
    return flags;
}

std::optional<PaidHolidays::MadeUp> PaidHolidays::HolidayMadeUpOn(ISqlSession& session,
                                                                  std::string_view day) {
    std::optional<MadeUp> madeUp;
    // The read's result is not checked, so a failure gives no row and no message, the same as a
    // day no holiday is made up on.
    session.Read("SELECT `date`, `note` FROM `payedholidays` WHERE `extraWorkDate`=" + QuotedText(day) +
                     " LIMIT 1",
                 [&madeUp](const ResultRow& row) {
                     madeUp = MadeUp{row.Text(0), row.Text(1)};
                 });
    return madeUp;
}

std::optional<PaidHolidays::Holiday> PaidHolidays::ReadHoliday(ISqlSession& session, IPrompter& prompter,
                                                               std::string_view day) {
    Holiday holiday;
    holiday.date = std::string(day);
    const ISqlSession::ReadResult read = session.Read(
        "SELECT `note`, `extraWorkDate` FROM `payedholidays` WHERE `date`=" + QuotedText(day) + " LIMIT 1",
        [&holiday](const ResultRow& row) {
            holiday.name = row.Text(0);
            // An empty or zero make-up date is kept as empty text.
            holiday.makeUpDate = HasMakeUpDate(row.Text(1)) ? row.Text(1) : std::string();
            // Set only when a row was found, so a day with no stored holiday comes back as a new
            // record holding just its date.
            holiday.stored = true;
        });
    // On a failed read CheckRead shows its message and no holiday is returned.
    if (!CheckRead(read, prompter))
        return std::nullopt;
    return holiday;
}

std::string PaidHolidays::MadeUpNoticeText(const MadeUp& madeUp) {
    // Reads as the holiday's date and its note in parentheses, followed by the fixed suffix.
    return madeUp.date + " (" + madeUp.note + ") ledolgozása.";
}

bool PaidHolidays::HasMakeUpDate(std::string_view text) {
    // The all-zero date counts as no make-up date, just as empty text does.
    return !text.empty() && text != "0000-00-00";
}

SetReplacement PaidHolidays::Replacement(const Holiday& holiday, bool deleteHoliday) {
    SetReplacement replacement;
    replacement.errorText = kStatementFailedText;
    // The delete by date always runs. An edit is a delete followed by one insert, and a deletion
    // is the delete alone.
    replacement.deleteStatement = "DELETE FROM `payedholidays` WHERE `date`=" + QuotedText(holiday.date);
    if (!deleteHoliday)
        replacement.insertStatements.push_back(
            "INSERT INTO `payedholidays` (`date`, `extraWorkDate`, `note`) VALUES (" +
            QuotedText(holiday.date) + ", " + QuotedText(holiday.makeUpDate) + ", " +
            QuotedText(holiday.name) + ")");
    return replacement;
}
