/*
 * Reads, offers choices for and writes a door group's guest settings on an SQL session, with no
 * widgets involved. Load opens the session, reads the discount steps, the group row, the programs
 * and the stored attributes in that order, and sets complete only when every read succeeded.
 * AttributeChoices opens its own session for each cell menu, reading either the attribute types or
 * a type's value set. Replacement builds one delete and a list of statements from the edited
 * values, so the whole set is replaced together. The static helpers convert stay lengths, percents
 * and "[id] name" texts between stored and displayed form.
 */
#include "editors/doorgroups/DoorGroupGuestSettings.h"

#include "common/CLanguageTable.h"
#include "common/SqlText.h"
#include "editors/doorgroups/DoorGroupRules.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kMinutesPerDay = 1440;
constexpr std::uint32_t kMinutesPerHour = 60;
constexpr std::uint32_t kMaxPercent = 100;
// Character 13 of a type text: "*" for an optional type.
constexpr std::size_t kOptionalMark = 13;

// Wraps the number in single quotes, for the columns compared or inserted as quoted text.
std::string Quoted(std::uint32_t number) {
    return "'" + std::to_string(number) + "'";
}

std::uint32_t Number(const ResultRow& row, int field) {
    return plat::LeadingUint32(row.Text(field));
}

bool IsOptional(std::string_view typeText) {
    return typeText.size() > kOptionalMark && typeText[kOptionalMark] == '*';
}

// A failed read is reported through CheckRead, and whatever types were read before it are still
// returned.
std::vector<DoorGroupGuestSettings::AttributeType> ReadTypes(ISqlSession& session, IPrompter& prompter) {
    std::vector<DoorGroupGuestSettings::AttributeType> types;
    CheckRead(
        session.Read(
            "SELECT `id`, `const`, `list`, `required` FROM `doorgroup_extraattribute_types` "
            "ORDER BY `id` ASC",
            [&types](const ResultRow& row) {
                types.push_back({Number(row, 0), row.Text(1), Number(row, 2) != 0, Number(row, 3) != 0});
            }),
        prompter);
    return types;
}

// Two reads: the first finds the table that holds the type's value set, the second lists that
// table's values. A missing row or a table name that is not plain is reported and adds nothing,
// and the choices already present are kept.
void ReadValueSet(ISqlSession& session, IPrompter& prompter, std::uint32_t typeId,
                  std::vector<std::string>& choices) {
    std::optional<std::string> tableName;
    if (!CheckRead(session.Read("SELECT `tableName` FROM `doorgroup_extraattribute_valuesets` WHERE `id`=" +
                                    std::to_string(typeId) + " LIMIT 1",
                                [&tableName](const ResultRow& row) { tableName = row.Text(0); }),
                   prompter))
        return;
    const std::optional<std::string> select =
        tableName ? DoorGroupGuestSettings::ValueSetSelect(*tableName) : std::nullopt;
    if (!select) {
        prompter.Inform(kResultFailedText, false);
        return;
    }
    CheckRead(session.Read(*select, [&choices](const ResultRow& row) { choices.push_back(row.Text(0)); }),
              prompter);
}

} // namespace

// For example, 1565 minutes gives 1 day (1565/1440), 2 hours (1565/60 = 26, and 26 % 24 = 2) and 5
// minutes (1565 % 60).
DoorGroupGuestSettings::Stay DoorGroupGuestSettings::SplitMinutes(std::uint32_t minutes) {
    return {minutes / kMinutesPerDay, (minutes / kMinutesPerHour) % 24, minutes % kMinutesPerHour};
}

std::uint32_t DoorGroupGuestSettings::JoinStay(std::uint32_t days, std::uint32_t hours,
                                               std::uint32_t minutes) {
    // Summed in 64 bits, so large day counts cannot wrap: 3,000,000 days is 4,320,000,000 minutes,
    // which is clamped to 4294967295.
    const std::uint64_t total =
        std::uint64_t{days} * kMinutesPerDay + std::uint64_t{hours} * kMinutesPerHour + minutes;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t DoorGroupGuestSettings::ClampPercent(std::uint32_t percent) {
    // For example, 150 becomes 100; values up to 100 pass through unchanged.
    return std::min(percent, kMaxPercent);
}

std::string DoorGroupGuestSettings::ProgramText(std::uint32_t id, std::string_view name, bool active) {
    return IdReferenceText(id, std::string(name) + (active ? " (aktív)" : " (inaktív)"));
}

std::string DoorGroupGuestSettings::AttributeTypeText(const AttributeType& type) {
    return IdReferenceText(type.id, (type.required ? "" : "*") + type.name);
}

std::vector<std::string> DoorGroupGuestSettings::OfferedTypes(const std::vector<AttributeType>& types,
                                                              const std::vector<std::uint32_t>& heldTypeIds) {
    std::vector<std::string> offered;
    for (const AttributeType& type : types) {
        const bool held = std::find(heldTypeIds.begin(), heldTypeIds.end(), type.id) != heldTypeIds.end();
        // Types that allow a list are always offered. Other types are offered only while no row
        // holds them, so types 1 (list) and 2 (not list) with 1 and 2 held offer only type 1.
        if (type.list || !held)
            offered.push_back(AttributeTypeText(type));
    }
    return offered;
}

bool DoorGroupGuestSettings::IsPlainTableName(std::string_view name) {
    // Allows 1 to 64 ASCII letters, digits or underscores, since the name is pasted into a
    // backtick-quoted statement.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::string> DoorGroupGuestSettings::ValueSetSelect(std::string_view tableName) {
    if (!IsPlainTableName(tableName))
        return std::nullopt;
    return "SELECT `const` FROM `" + std::string(tableName) + "` ORDER BY `id` ASC";
}

DoorGroupGuestSettings::Loaded DoorGroupGuestSettings::Load(ISqlSession& session, IPrompter& prompter,
                                                            std::uint32_t groupId) {
    Loaded loaded;
    // The "not defined" entry is added before anything is read, so even a failed load gives the
    // program box a first item.
    loaded.programs.AddNone(g_languageTable.GetText("common_notDefined"));
    if (!OpenEditorSession(session, prompter))
        return loaded;
    const SqlSessionCloser closer(session);
    std::optional<std::uint32_t> defaultProgram;
    // The discount read and the group read are joined with &&, so the group row is read only after
    // the discounts succeed.
    const bool read =
        CheckRead(
            session.Read("SELECT `preferenceAfterMinutes`, `preferenceInPercent` FROM `doorgroupguestrules` "
                         "WHERE `groupId`=" +
                             Quoted(groupId) + " ORDER BY `preferenceAfterMinutes` ASC",
                         [&](const ResultRow& row) {
                             loaded.discounts.push_back({row.Text(0), row.Text(1)});
                         }),
            prompter) &&
        CheckRead(session.Read("SELECT `defaultProgramId`, `customTicketInfo` FROM `doorgroups` WHERE `id`=" +
                                   std::to_string(groupId) + " LIMIT 1",
                               [&](const ResultRow& row) {
                                   defaultProgram = Number(row, 0);
                                   loaded.ticketText = row.Text(1);
                               }),
                  prompter);
    if (!read)
        return loaded;
    // The group read succeeded but returned no row: nothing to edit.
    if (!defaultProgram) {
        // The group is gone: nothing to edit.
        prompter.Inform(kResultFailedText, false);
        return loaded;
    }
    // Active programs come first, then by name. A failure here returns with complete still false.
    if (!CheckRead(session.Read(
                       "SELECT `id`, `name`, `active` FROM `ts_programs` ORDER BY `active` DESC, `name` ASC",
                       [&](const ResultRow& row) {
                           loaded.programs.AddText(
                               Number(row, 0), ProgramText(Number(row, 0), row.Text(1), Number(row, 2) != 0));
                       }),
                   prompter))
        return loaded;
    // A stored program that is no longer listed falls back to 0, the "not defined" choice.
    loaded.selectedProgram = loaded.programs.IndexOfId(*defaultProgram) ? *defaultProgram : 0;
    // The panel may save only after this last read succeeds, so a partial load never overwrites
    // stored attributes.
    loaded.complete = CheckRead(
        session.Read("SELECT a.attributeId, at.const, IFNULL(a.value, ''), at.required FROM "
                     "`doorgroup_extraattributes` a LEFT JOIN `doorgroup_extraattribute_types` at ON "
                     "(at.id=a.attributeId) WHERE a.doorGroupId=" +
                         std::to_string(groupId) + " ORDER BY a.attributeId ASC",
                     [&](const ResultRow& row) {
                         // The LEFT JOIN keeps attributes whose type row is missing; their name is
                         // then empty, while the id still comes from the attribute row.
                         const AttributeType type{Number(row, 0), row.Text(1), false, Number(row, 3) != 0};
                         loaded.attributes.push_back({AttributeTypeText(type), row.Text(2), false});
                     }),
        prompter);
    return loaded;
}

std::vector<std::string>
DoorGroupGuestSettings::AttributeChoices(ISqlSession& session, IPrompter& prompter, int column,
                                         std::string_view rowType,
                                         const std::vector<std::uint32_t>& heldTypeIds) {
    std::vector<std::string> choices;
    if (OpenEditorSession(session, prompter)) {
        const SqlSessionCloser closer(session);
        if (column == 0) {
            choices = OfferedTypes(ReadTypes(session, prompter), heldTypeIds);
        } else if (const std::uint32_t typeId = ReadIdReference(rowType); typeId != 0) {
            // A single-space first choice lets the operator blank the value.
            choices.push_back(" ");
            ReadValueSet(session, prompter, typeId, choices);
        }
    }
    // The caller always gets at least one item, even when the session or every read failed.
    if (choices.empty())
        choices.emplace_back();
    return choices;
}

SetReplacement DoorGroupGuestSettings::Replacement(std::uint32_t groupId, const Edited& edited) {
    // One transaction: the discount steps, the group's program and ticket text, and its attributes.
    SetReplacement replacement;
    // LIKE against the quoted id removes every stored step for this group before the inserts
    // recreate them.
    replacement.deleteStatement = "DELETE FROM `doorgroupguestrules` WHERE `groupId` LIKE " + Quoted(groupId);
    replacement.errorText = DoorGroupRules::SaveErrorText(groupId);
    std::vector<std::string>& statements = replacement.insertStatements;
    for (const DiscountRow& row : edited.discounts) {
        // Each step's texts are read as leading unsigned numbers, and the percent is capped at 100
        // before it is written.
        statements.push_back("INSERT INTO `doorgroupguestrules` (`groupId`, `preferenceAfterMinutes`, "
                             "`preferenceInPercent`) VALUES (" +
                             Quoted(groupId) + ", " + Quoted(plat::LeadingUint32(row.minutes)) + ", " +
                             Quoted(ClampPercent(plat::LeadingUint32(row.percent))) + ")");
    }
    statements.push_back("UPDATE `doorgroups` SET `defaultProgramId`=" + std::to_string(edited.programId) +
                         ", `customTicketInfo`='" + EscapeSqlString(edited.ticketText) +
                         "' WHERE `id`=" + std::to_string(groupId));
    // Attributes are replaced the same way: all are deleted, then each surviving row is inserted
    // again.
    statements.push_back("DELETE FROM `doorgroup_extraattributes` WHERE `doorGroupId` LIKE " +
                         Quoted(groupId));
    for (const AttributeRow& row : edited.attributes) {
        const std::uint32_t typeId = ReadIdReference(row.type);
        // A row whose type was never chosen names no attribute.
        if (row.markedForDeletion || typeId == 0 || (IsOptional(row.type) && row.value.empty()))
            continue;
        // An empty trimmed value is written as NULL; any other value is escaped and quoted.
        const std::string value = Trimmed(row.value);
        statements.push_back(
            "INSERT INTO `doorgroup_extraattributes` (`doorGroupId`, `attributeId`, `value`) "
            "VALUES (" +
            Quoted(groupId) + ", " + Quoted(typeId) + ", " +
            (value.empty() ? std::string("NULL") : "'" + EscapeSqlString(value) + "'") + ")");
    }
    return replacement;
}
