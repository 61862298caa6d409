#pragma once

#include "editors/frame/ChoiceList.h"
#include "editors/frame/EditorSavers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IPrompter;
class ISqlSession;

// A door group's guest settings: the discount steps after a length of stay, the default ticket
// program, the text printed on its tickets, and the NTAK extra attributes whose types and value sets
// the server keeps. Everything is stored together in one transaction.
class DoorGroupGuestSettings {
public:
    // A length of stay as the discount list shows it.
    struct Stay {
        std::uint32_t days = 0;
        std::uint32_t hours = 0;
        std::uint32_t minutes = 0;

        bool operator==(const Stay&) const = default;
    };
    struct DiscountRow {
        std::string minutes;
        std::string percent;
    };
    struct AttributeType {
        std::uint32_t id = 0;
        std::string name;
        bool list = false;
        bool required = false;
    };
    struct AttributeRow {
        // "[%010u] name", with "*" before the name of an optional type
        std::string type;
        std::string value;
        bool markedForDeletion = false;
    };
    struct Loaded {
        // Every read succeeded: only then may the panel save over the stored settings.
        bool complete = false;
        std::vector<DiscountRow> discounts;
        ChoiceList programs;
        // The program to select: the stored default, or "not defined" when it is gone.
        std::uint32_t selectedProgram = 0;
        std::string ticketText;
        std::vector<AttributeRow> attributes;
    };
    struct Edited {
        std::vector<DiscountRow> discounts; // rows marked for deletion left out
        std::uint32_t programId = 0;
        std::string ticketText;
        std::vector<AttributeRow> attributes;
    };

    static Stay SplitMinutes(std::uint32_t minutes);
    // Clamped to what the column holds rather than wrapping round.
    static std::uint32_t JoinStay(std::uint32_t days, std::uint32_t hours, std::uint32_t minutes);
    static std::uint32_t ClampPercent(std::uint32_t percent);

    // "[%010u] name (aktív)" or "(inaktív)".
    static std::string ProgramText(std::uint32_t id, std::string_view name, bool active);
    static std::string AttributeTypeText(const AttributeType& type);
    // The types offered for a row: those that may be given more than once, and the others while no
    // row holds them.
    static std::vector<std::string> OfferedTypes(const std::vector<AttributeType>& types,
                                                 const std::vector<std::uint32_t>& heldTypeIds);
    // A table name from the server's value-set rows is used only when it is a plain identifier.
    static bool IsPlainTableName(std::string_view name);
    // The statement reading a value set; nothing for a table name that is not plain.
    static std::optional<std::string> ValueSetSelect(std::string_view tableName);

    static Loaded Load(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId);
    // The choices of an attribute cell (column 0: the types; column 1: " " and the type's value set),
    // read on the session; a failure shows its box and leaves the choices read so far.
    static std::vector<std::string> AttributeChoices(ISqlSession& session, IPrompter& prompter, int column,
                                                     std::string_view rowType,
                                                     const std::vector<std::uint32_t>& heldTypeIds);
    static SetReplacement Replacement(std::uint32_t groupId, const Edited& edited);
};
