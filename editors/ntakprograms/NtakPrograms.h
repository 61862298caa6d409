#pragma once

#include "editors/frame/ChoiceList.h"
#include "editors/frame/EditorSavers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IListRows;
class IPrompter;
class ISqlSession;

// The ticket programs known to the national tourism data service, as their modal editor shows and
// stores them: one list row per program, edited in place, and the changed and marked rows written in
// one transaction when the editor closes. A program that a door group names as its default is never
// deleted.
class NtakPrograms {
public:
    enum Column {
        kId,
        kName,
        kType,
        kCategory,
        kFrequency,
        kStart,
        kEnd,
        kLocation,
        kPostalCode,
        kSubPrograms,
        kLastModified,
        kActive,
        kColumnCount
    };
    using Row = std::array<std::string, kColumnCount>;

    struct Loaded {
        ChoiceList types;
        ChoiceList categories;
        ChoiceList frequencies;
        std::vector<Row> rows;
    };

    // Reads the choices and the programs; a failed read shows its box and the load goes on with what
    // it has (the editor writes only rows the operator changed).
    static Loaded Load(ISqlSession& session, IPrompter& prompter);
    // The sub-program ids separated by single commas: blanks and ";" count as commas, other characters
    // are dropped, and no comma leads or trails ("12; 13;;14" gives "12,13,14").
    static std::string SanitiseSubPrograms(std::string_view text);

    // Before the save: a program marked for deletion that a door group still names is asked about;
    // Yes keeps it (its mark cleared, its other edits saved), No stops the save. False when the save
    // is to stop (No, or a check that failed, shown in its box).
    static bool SettleReferencedDeletions(ISqlSession& session, IPrompter& prompter, IListRows& rows);
    // The statements of the flagged rows.
    static std::vector<RowChange> Changes(const IListRows& rows);
};
