/*
 * Reads and writes the programs table for the program editor. Load opens the slot and fills three
 * ChoiceLists (types, categories under their parent, frequencies), each led by a not-defined
 * entry. It then reads every program as a Row of cell texts. SanitiseSubPrograms cleans the
 * sub-program cell, and SettleReferencedDeletions unmarks deletions of programs that a door group
 * still points to. Changes turns the flagged rows into statements through ProgramStatements, which
 * reads reference cells back into ids with ReadIdReference.
 */
#include "editors/ntakprograms/NtakPrograms.h"

#include "common/CLanguageTable.h"
#include "common/SqlText.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"

#include <cstdio>

namespace {

std::string NotDefined() {
    return g_languageTable.GetText("common_notDefined");
}

// Numbers are put in single quotes in the WHERE clauses; for example 42 gives '42'.
std::string Quoted(std::uint32_t number) {
    return "'" + std::to_string(number) + "'";
}

// Ten digits with leading zeros, for example 42 gives 0000000042. The 16-byte buffer holds any
// 32-bit value's at most 10 digits plus the terminator.
std::string ProgramIdText(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "%010u", id);
    return text;
}

std::string ProgramsSelect() {
    // The not-defined text is escaped once and used as the IFNULL fallback for each of the three
    // joined names. A program whose reference has no matching row keeps its place through the LEFT
    // JOIN and shows that text.
    const std::string none = EscapeSqlString(NotDefined());
    return "SELECT p.id, p.name, p.type, IFNULL(pt.const,'" + none + "'),p.category, IFNULL(pc.const,'" +
           none + "'), p.frequency, IFNULL(pf.const,'" + none +
           "'), p.start, p.end, p.location, p.locationPostalCode, p.subProgramIdList, p.lastModified, "
           "p.active "
           "FROM `ts_programs` p LEFT JOIN `ts_program_types` pt ON (pt.id=p.type) LEFT JOIN "
           "`ts_program_categories` pc ON (pc.id=p.category) LEFT JOIN `ts_program_frequencies` pf ON "
           "(pf.id=p.frequency) ORDER BY p.id ASC";
}

void ReadChoices(ISqlSession& session, IPrompter& prompter, const std::string& statement,
                 ChoiceList& choices) {
    // The none entry goes in before the read, so it is present even when the read fails.
    choices.AddNone(NotDefined());
    CheckRead(session.Read(statement,
                           [&choices](const ResultRow& row) {
                               choices.AddRecord(plat::LeadingUint32(row.Text(0)), row.Text(1));
                           }),
              prompter);
}

NtakPrograms::Row ProgramRow(const ResultRow& result) {
    NtakPrograms::Row row;
    row[NtakPrograms::kId] = ProgramIdText(plat::LeadingUint32(result.Text(0)));
    row[NtakPrograms::kName] = result.Text(1);
    // Reference cells combine the id and the name with IdReferenceText; the statements later take
    // back only the id, through ReadIdReference.
    row[NtakPrograms::kType] = IdReferenceText(plat::LeadingUint32(result.Text(2)), result.Text(3));
    row[NtakPrograms::kCategory] = IdReferenceText(plat::LeadingUint32(result.Text(4)), result.Text(5));
    row[NtakPrograms::kFrequency] = IdReferenceText(plat::LeadingUint32(result.Text(6)), result.Text(7));
    row[NtakPrograms::kStart] = result.Text(8);
    row[NtakPrograms::kEnd] = result.Text(9);
    row[NtakPrograms::kLocation] = result.Text(10);
    row[NtakPrograms::kPostalCode] = result.Text(11);
    row[NtakPrograms::kSubPrograms] = result.Text(12);
    row[NtakPrograms::kLastModified] = result.Text(13);
    row[NtakPrograms::kActive] = YesNoText(plat::LeadingUint32(result.Text(14)));
    return row;
}

std::string ReferenceCheck(std::uint32_t id) {
    return "SELECT * FROM `doorgroups` WHERE `defaultProgramId`=" + Quoted(id) + " LIMIT 1";
}

std::string DeleteErrorText(std::uint32_t id) {
    return "Hiba történt a(z) " + ProgramIdText(id) + " azonosítójú program törlése közben (QUERY)!";
}

class ProgramStatements final : public FlaggedRowStatements {
public:
    // A row whose id cell yields 0 is inserted rather than updated.
    std::uint32_t RecordId(const ListRow& row) const override {
        return plat::LeadingUint32(row.Text(NtakPrograms::kId));
    }
    std::string DeleteStatement(const ListRow& /*row*/, std::uint32_t id) const override {
        return "DELETE FROM `ts_programs` WHERE `id`=" + Quoted(id);
    }
    // Text cells are escaped, while reference and active cells become bare numbers. lastModified
    // is set by the server with NOW().
    std::string UpdateStatement(const ListRow& row, std::uint32_t id) const override {
        return "UPDATE `ts_programs` SET `name`='" + Text(row, NtakPrograms::kName) +
               "', `type`=" + Ref(row, NtakPrograms::kType) +
               ", `category`=" + Ref(row, NtakPrograms::kCategory) +
               ", `frequency`=" + Ref(row, NtakPrograms::kFrequency) + ", `start`='" +
               Text(row, NtakPrograms::kStart) + "', `end`='" + Text(row, NtakPrograms::kEnd) +
               "', `location`='" + Text(row, NtakPrograms::kLocation) + "', `locationPostalCode`='" +
               Text(row, NtakPrograms::kPostalCode) + "', `subProgramIdList`='" +
               Text(row, NtakPrograms::kSubPrograms) + "', `lastModified`=NOW(), `active`=" + Active(row) +
               " WHERE `id`=" + Quoted(id);
    }
    // The column list matches the values in order. The id is left to the server, and
    // SaveFlaggedRows reads it back.
    std::string InsertStatement(const ListRow& row) const override {
        return "INSERT INTO `ts_programs` (`name`, `type`, `category`, `frequency`, `start`, `end`, "
               "`location`, "
               "`locationPostalCode`, `subProgramIdList`, `lastModified`, `active`) VALUES ('" +
               Text(row, NtakPrograms::kName) + "', " + Ref(row, NtakPrograms::kType) + ", " +
               Ref(row, NtakPrograms::kCategory) + ", " + Ref(row, NtakPrograms::kFrequency) + ", '" +
               Text(row, NtakPrograms::kStart) + "', '" + Text(row, NtakPrograms::kEnd) + "', '" +
               Text(row, NtakPrograms::kLocation) + "', '" + Text(row, NtakPrograms::kPostalCode) + "', '" +
               Text(row, NtakPrograms::kSubPrograms) + "', NOW(), " + Active(row) + ")";
    }
    std::string ErrorText(const ListRow& row, RowChangeKind kind) const override {
        const std::uint32_t id = RecordId(row);
        switch (kind) {
        case RowChangeKind::kDelete:
        case RowChangeKind::kForget:
            return DeleteErrorText(id);
        case RowChangeKind::kInsert:
            return "Hiba történt egy új program hozzáadása közben (QUERY)!";
        case RowChangeKind::kUpdate:
            break;
        }
        return "Hiba történt a(z) " + ProgramIdText(id) + " azonosítójú program módosítása közben (QUERY)!";
    }

private:
    static std::string Text(const ListRow& row, int column) { return EscapeSqlString(row.Text(column)); }
    static std::string Ref(const ListRow& row, int column) {
        return std::to_string(ReadIdReference(row.Text(column)));
    }
    static std::string Active(const ListRow& row) {
        return std::to_string(ReadYesNo(row.Text(NtakPrograms::kActive)));
    }
};

} // namespace

// A failed open returns an empty Loaded. After that, each failed read shows its own box and
// loading goes on.
NtakPrograms::Loaded NtakPrograms::Load(ISqlSession& session, IPrompter& prompter) {
    Loaded loaded;
    if (!OpenEditorSession(session, prompter))
        return loaded;
    const SqlSessionCloser closer(session);
    ReadChoices(session, prompter, "SELECT `id`, `const` from `ts_program_types` order by `id` asc",
                loaded.types);
    // Only categories with a nonzero parentCategory are listed, each shown as the parent's name, "
    // / " and its own name.
    ReadChoices(
        session, prompter,
        "select pc.id, concat(ppc.const,' / ',pc.const) from ts_program_categories pc left join "
        "ts_program_categories ppc on (ppc.id=pc.parentCategory) where pc.parentCategory order by pc.id asc",
        loaded.categories);
    ReadChoices(session, prompter, "SELECT `id`, `const` from `ts_program_frequencies` order by `id` asc",
                loaded.frequencies);
    CheckRead(session.Read(ProgramsSelect(),
                           [&loaded](const ResultRow& row) { loaded.rows.push_back(ProgramRow(row)); }),
              prompter);
    return loaded;
}

// Keeps digits and turns each run of ',', ' ' or ';' into one comma, dropping other characters;
// for example "1, 2;;x3," gives "1,2,3".
std::string NtakPrograms::SanitiseSubPrograms(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            result += c;
        // A separator needs a number before it: never first, never doubled (also across dropped letters).
        else if ((c == ',' || c == ' ' || c == ';') && !result.empty() && result.back() != ',')
            result += ',';
    }
    // A trailing separator is removed, so the result is either empty or ends in a digit.
    if (!result.empty() && result.back() == ',')
        result.pop_back();
    return result;
}

bool NtakPrograms::SettleReferencedDeletions(ISqlSession& session, IPrompter& prompter, IListRows& rows) {
    if (!OpenEditorSession(session, prompter))
        return false;
    const SqlSessionCloser closer(session);
    for (int index = 0; index < rows.RowCount(); ++index) {
        const std::uint32_t flags = rows.Flags(index);
        const std::uint32_t id = plat::LeadingUint32(rows.Text(index, kId));
        // Only stored rows marked for deletion are checked.
        if ((flags & ROWFLAG_DELETE) == 0 || id == 0)
            continue;
        bool referenced = false;
        // Any returned row sets referenced. A failed read abandons the save and shows the delete
        // error text.
        if (session.Read(ReferenceCheck(id), [&referenced](const ResultRow&) { referenced = true; }) !=
            ISqlSession::ReadResult::kRead) {
            prompter.Inform(DeleteErrorText(id), false);
            return false;
        }
        if (!referenced)
            continue;
        // The row is scrolled into view so the operator sees which program the question names.
        rows.EnsureVisible(index);
        const std::string question =
            "A(z) " + ProgramIdText(id) + " azonosítójú program (" + rows.Text(index, kName) +
            ") nem törölhető,\nmert a teljes adatbázis máshol is hivatkozik rá!\n\nFolytatja "
            "az adatok mentését ennek a tételnek a törlése nélkül?";
        // Any answer but Yes abandons the whole save. Rows already unmarked earlier in this loop
        // stay unmarked.
        if (prompter.AskYesNo(question) != IPrompter::Answer::kYes)
            return false;
        // Yes clears only the delete flag, so a changed flag on the row still leads to an update.
        rows.SetFlags(index, flags & ~ROWFLAG_DELETE);
    }
    return true;
}

std::vector<RowChange> NtakPrograms::Changes(const IListRows& rows) {
    return CollectRowChanges(rows, ProgramStatements());
}
