/*
 * Runs one table-driven save case. It builds a fake session, a prompter, rows, messages and a
 * mailer from the case and runs the section through RunSaveSection. It then compares the result,
 * statements, flags, messages and questions with the case, and checks that the session ended
 * closed. ExpandAudits writes out the case's "audit: X" shorthands through BuildAuditQuery.
 */
#include "tests/views/support/SaveHarness.h"

#include "common/SqlText.h"
#include "net/CSmtpMailer.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "views/frame/CChangeNoticeMailer.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/SaveSection.h"

#include <gtest/gtest.h>

std::vector<std::string> ExpandAudits(const std::vector<std::string>& statements) {
    constexpr std::string_view kAudit = "audit: ";
    std::vector<std::string> expanded;
    for (const std::string& statement : statements) {
        // Only a leading prefix counts: "audit: X" becomes BuildAuditQuery("X"), and any other
        // statement is copied as it stands.
        if (statement.starts_with(kAudit))
            expanded.push_back(BuildAuditQuery(statement.substr(kAudit.size())));
        else
            expanded.push_back(statement);
    }
    return expanded;
}

void RunSaveCase(const SaveCase& saveCase, const SectionMaker& makeSection) {
    // Tags every failure below with the case name.
    SCOPED_TRACE(saveCase.name);
    FakeSqlSession session;
    session.ScriptOpens(saveCase.opens);
    for (const std::string& part : saveCase.failing)
        session.FailWhenContains(part);
    for (const auto& [part, rows] : saveCase.reads)
        session.AnswerRows(part, rows);
    for (const std::string& part : saveCase.removed)
        session.RemoveRecord(part);
    ScriptedPrompter prompter(saveCase.answers);
    InMemoryListRows rows(saveCase.rows);
    RecordingMessages messages;
    IViewNeighbours neighbours;
    CChangeNoticeMailer mailer{MailSettings()};
    SaveContext context{session, prompter, rows, messages, neighbours, mailer};
    // A new section for each case, so no state carries over from earlier cases.
    const std::unique_ptr<SaveSection> section = makeSection();

    EXPECT_EQ(RunSaveSection(*section, context), saveCase.result);
    EXPECT_EQ(session.Statements(), ExpandAudits(saveCase.statements));
    std::vector<std::uint32_t> flagsBefore;
    for (const TestRow& row : saveCase.rows)
        flagsBefore.push_back(row.flags);
    // An empty expected list means every row must keep the flags it started with, which are taken
    // from the case's own rows.
    EXPECT_EQ(rows.AllFlags(), saveCase.flags.empty() ? flagsBefore : saveCase.flags);
    EXPECT_EQ(messages.Shown(), saveCase.messages);
    EXPECT_EQ(prompter.Questions(), saveCase.questions);
    // The section must close the session by the end of every case, whatever the result.
    EXPECT_FALSE(session.IsOpen()) << "the slot stays open after the save";
}
