#pragma once

#include "tests/views/support/FakeSqlSession.h"
#include "tests/views/support/InMemoryListRows.h"
#include "views/frame/IPrompter.h"
#include "views/frame/RowGuard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SaveSection;

// One case of a save section: the list's rows, the operator's answers and the statements that fail,
// and what must come of it. In `statements`, "audit: X" stands for the audit statement of X
// (BuildAuditQuery). Questions are recorded as ScriptedPrompter does ("yes/no/cancel: ...",
// "yes/no: ..."), messages as RecordingMessages does ("error: ...", "notice: ...").
struct SaveCase {
    std::string name{};
    std::vector<TestRow> rows{};
    std::vector<IPrompter::Answer> answers{};
    std::vector<std::string> failing{};
    std::vector<std::pair<std::string, FakeSqlSession::Rows>> reads{};
    // Records deleted by another session: their guards, which contain one of these parts, find no row.
    std::vector<std::string> removed{};
    std::vector<ISqlSession::OpenResult> opens{};

    bool result = true;
    std::vector<std::string> statements{};
    // The rows' flags afterwards; empty: every row keeps the flags it had.
    std::vector<std::uint32_t> flags{};
    std::vector<std::string> messages{};
    std::vector<std::string> questions{};
};

using SectionMaker = std::function<std::unique_ptr<SaveSection>()>;

// Runs the case against a new section from the maker, with a fake session, scripted answers and rows
// in memory, and checks every expectation (gtest failures name the case).
void RunSaveCase(const SaveCase& saveCase, const SectionMaker& makeSection);

// The statements with "audit: X" written out.
std::vector<std::string> ExpandAudits(const std::vector<std::string>& statements);

// Shorthands for the tables.
inline constexpr const char* kBegin = "START TRANSACTION";
inline constexpr const char* kCommit = "COMMIT";
inline constexpr const char* kRollback = "ROLLBACK";
inline constexpr IPrompter::Answer kYes = IPrompter::Answer::kYes;
inline constexpr IPrompter::Answer kNo = IPrompter::Answer::kNo;
inline constexpr IPrompter::Answer kCancel = IPrompter::Answer::kCancel;
