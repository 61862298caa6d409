#pragma once

#include "editors/frame/ChoiceList.h"
#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IListRows;
class IPrompter;
class ISqlSession;

// A department's validators as the department editor shows and stores them: one row per validator,
// the user as "[%010u] %s" and the level as its choice text. The set is always stored whole: the
// department's rows are deleted and the list inserted again.
class DepartmentValidators {
public:
    // The column ids of the editor's list.
    static constexpr int kUserColumn = 0;
    static constexpr int kLevelColumn = 1;

    struct Row {
        std::string user;
        std::string level;

        bool operator==(const Row&) const = default;
    };
    struct Loaded {
        // Every read succeeded: only then may the list replace the stored set.
        bool complete = false;
        ChoiceList users;
        std::vector<Row> rows;
    };

    // Reads the users to choose from and the department's validators on the slot, each failure shown
    // in a box; on a failure the rows read so far.
    static Loaded Load(ISqlSession& session, IPrompter& prompter, std::uint32_t departmentId,
                       std::uint32_t operatorFirmId);
    // "[0] ", "[1] " and "[2] " with the operator's words for viewer, validator and acceptor.
    static ChoiceList LevelChoices();
    // The level's choice text; "[n]" for a level the editor has no word for, so that it is stored
    // back unchanged.
    static std::string LevelText(std::uint32_t level);
    // The level of a level text: the number in its brackets.
    static std::uint32_t ReadLevel(std::string_view text);
    // The department's stored set replaced by the list's rows, rows marked for deletion and rows whose
    // user was left "not defined" left out.
    static SetReplacement Replacement(std::uint32_t departmentId, const IListRows& rows);
};
