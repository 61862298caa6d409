/*
 * Reads, shows and stores a department's validators for its editor. Load opens the editor session
 * on the given slot, reads the users to choose from and then the department's validators into
 * display texts, and closes the session on every return. LevelText and ReadLevel turn a level into
 * its bracketed choice text and back, so a level round-trips through the list. Replacement turns
 * the list back into one delete of the stored set plus an insert for each kept row.
 */
#include "editors/departments/DepartmentValidators.h"

#include "common/CLanguageTable.h"
#include "editors/departments/DepartmentStatements.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"

namespace {

constexpr const char* kSaveErrorText = "Hiba történt az állománycsoport mentése közben (QUERY)!";
// The language keys of levels 0, 1 and 2, in that order; the array's size is also the first level
// without a word.
constexpr const char* kLevelKeys[] = {"common_viewer", "common_validator", "common_acceptor"};

// A failed read of the load shows the language's words for it, as the view fills do.
bool LoadRead(ISqlSession& session, IPrompter& prompter, const std::string& statement,
              const ISqlSession::RowHandler& onRow) {
    // Each read result maps to true or to a box with the language's text; the return after the
    // switch covers a value outside the three cases.
    switch (session.Read(statement, onRow)) {
    case ISqlSession::ReadResult::kRead:
        return true;
    case ISqlSession::ReadResult::kQueryFailed:
        prompter.Inform(g_languageTable.GetText("message_errorSQLQuery"), false);
        return false;
    case ISqlSession::ReadResult::kResultFailed:
        prompter.Inform(g_languageTable.GetText("message_errorSQLGetResult"), false);
        return false;
    }
    return false;
}

} // namespace

DepartmentValidators::Loaded DepartmentValidators::Load(ISqlSession& session, IPrompter& prompter,
                                                        std::uint32_t departmentId,
                                                        std::uint32_t operatorFirmId) {
    Loaded loaded;
    // When the session cannot be opened, complete stays false and both the users and the rows stay
    // empty.
    if (!OpenEditorSession(session, prompter))
        return loaded;
    // From here on the session is closed on every return, early or not.
    const SqlSessionCloser closer(session);
    // The "not defined" choice is added before any user, so it is the first entry of the user
    // choices.
    loaded.users.AddNone(g_languageTable.GetText("common_notDefined"));
    if (!LoadRead(session, prompter, BuildValidatorUsersSelect(operatorFirmId),
                  [&loaded](const ResultRow& row) {
                      // Column 0 gives the user id from its leading digits; column 1 is the user's
                      // name.
                      loaded.users.AddRecord(plat::LeadingUint32(row.Text(0)), row.Text(1));
                  }))
        return loaded;
    // complete becomes true only when this second read also succeeds; a failed users read has
    // already returned with it false.
    loaded.complete = LoadRead(
        session, prompter, BuildDepartmentValidatorsSelect(departmentId), [&loaded](const ResultRow& row) {
            // The user is shown through IdReferenceText, and the level through LevelText, so level
            // 1 shows its bracketed number and its word.
            loaded.rows.push_back({IdReferenceText(plat::LeadingUint32(row.Text(0)), row.Text(1)),
                                   LevelText(plat::LeadingUint32(row.Text(2)))});
        });
    return loaded;
}

ChoiceList DepartmentValidators::LevelChoices() {
    ChoiceList levels;
    // Each choice id equals its level number, 0 to 2.
    for (std::uint32_t level = 0; level < std::size(kLevelKeys); ++level)
        levels.AddText(level, LevelText(level));
    return levels;
}

std::string DepartmentValidators::LevelText(std::uint32_t level) {
    // A level with a word gets its bracketed number in front of the word; level 7 has none and
    // gives "[7]", which ReadLevel reads back as 7, so the stored level is kept.
    if (level < std::size(kLevelKeys))
        return g_languageTable.GetText(kLevelKeys[level], "[" + std::to_string(level) + "] ");
    return "[" + std::to_string(level) + "]";
}

std::uint32_t DepartmentValidators::ReadLevel(std::string_view text) {
    // "[2] ..." reads as 2 from the digits after the bracket; any text not starting with '[', such
    // as an empty cell, reads as level 0.
    return text.starts_with('[') ? plat::LeadingUint32(text.substr(1)) : 0;
}

// The delete removes the department's whole stored set; the inserts follow the list's row order.
SetReplacement DepartmentValidators::Replacement(std::uint32_t departmentId, const IListRows& rows) {
    SetReplacement replacement;
    replacement.deleteStatement = BuildValidatorsDelete(departmentId);
    replacement.errorText = kSaveErrorText;
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        const std::uint32_t userId = ReadIdReference(row.Text(kUserColumn));
        // Rows marked for deletion and rows whose user text reads as id 0 give no insert.
        if ((row.Flags() & ROWFLAG_DELETE) != 0 || userId == 0)
            continue;
        replacement.insertStatements.push_back(
            BuildValidatorInsert(departmentId, userId, ReadLevel(row.Text(kLevelColumn))));
    }
    return replacement;
}
