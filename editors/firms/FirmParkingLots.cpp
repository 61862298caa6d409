/*
 * Builds the parking-lot editor's SQL and runs it through an ISqlSession. Loading reads one
 * all-areas row, one row per area, and the firm's info-panel row, inserting that row when it is
 * missing. Saving asks about changed rows through IPrompter and replaces the firm's whole quota
 * set through ReplaceSet. It then clears the row flags and updates the two switches, followed by
 * an audit entry. Rows are read and written by the column ids from the header.
 */
#include "editors/firms/FirmParkingLots.h"

#include "common/SafeFormat.h"
#include "common/SqlText.h"
#include "platform/core/NumberText.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CellTexts.h"
#include "views/frame/IListRows.h"
#include "views/frame/IPrompter.h"
#include "views/frame/ISqlSession.h"

namespace {

// FormatText fills %d with the count of changed rows.
constexpr const char* kChangedRowsQuestion =
    "%d elem megváltozott.\n\nKívánja végrehajtani a változtatásokat?";

std::string Firm(std::uint32_t firmId) {
    return std::to_string(firmId);
}

// Produces one row: id 0, the escaped text, and this firm's area-0 quotas, or empty strings where
// none are stored. The shared tail closes each subquery and its IFNULL. For firm 7 the first part
// reads "IFNULL((SELECT normalLots FROM `firmparkinglots` WHERE firmId=7 AND areaId=0 LIMIT 1),
// '')".
std::string AllAreasStatement(std::uint32_t firmId, std::string_view allAreasText) {
    const std::string quota =
        "FROM `firmparkinglots` WHERE firmId=" + Firm(firmId) + " AND areaId=0 LIMIT 1), '')";
    return "SELECT 0, '" + EscapeSqlString(allAreasText) + "', IFNULL((SELECT normalLots " + quota +
           ", IFNULL((SELECT priorityLots " + quota;
}

// The left joins give every area exactly once. An area without a firm gets firm id 0 and the
// not-defined text, and empty quotas when this firm stored none for it.
std::string AreasStatement(std::uint32_t firmId, std::string_view notDefinedText) {
    return "SELECT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, '" + EscapeSqlString(notDefinedText) +
           "'), IFNULL(fpl.normalLots, ''), IFNULL(fpl.priorityLots, '') FROM `areas` a LEFT JOIN `firms` f "
           "ON "
           "a.firmId = f.id LEFT JOIN `firmparkinglots` fpl ON ((fpl.firmId = " +
           Firm(firmId) + ") AND (fpl.areaId = a.id)) ORDER BY a.id ASC";
}

// When both cells are empty, no insert is made; since the replacement deletes first, that area's
// stored quota is dropped.
bool HasQuota(const ListRow& row) {
    return !row.Text(kLotsNormalColumn).empty() || !row.Text(kLotsPriorityColumn).empty();
}

} // namespace

// The firm part is appended only for a firm id other than 0, matching the 0 that AreasStatement
// gives to areas without a firm.
std::string AreaLabel(std::uint32_t areaId, std::string_view areaName, std::uint32_t firmId,
                      std::string_view firmName) {
    std::string label = IdReferenceText(areaId, areaName);
    if (firmId != 0)
        label += " / " + IdReferenceText(firmId, firmName);
    return label;
}

FirmParkingLotsLoad LoadFirmParkingLots(ISqlSession& session, std::uint32_t firmId,
                                        std::string_view allAreasText, std::string_view notDefinedText) {
    FirmParkingLotsLoad load;
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return load;
    const SqlSessionCloser closer(session);
    session.Read(AllAreasStatement(firmId, allAreasText), [&load](const ResultRow& row) {
        // Labelled with id 0, the area id under which the all-areas quota is stored.
        load.quotas.push_back({IdReferenceText(row.Unsigned(0), row.Text(1)), row.Text(2), row.Text(3)});
    });
    session.Read(AreasStatement(firmId, notDefinedText), [&load](const ResultRow& row) {
        load.quotas.push_back({AreaLabel(row.Unsigned(0), row.Text(1), row.Unsigned(2), row.Text(3)),
                               row.Text(4), row.Text(5)});
    });
    bool found = false;
    const ISqlSession::ReadResult read = session.Read(
        "SELECT showOnInfoPanel, logosize, logo, map FROM ip_r_firmimages WHERE firmId=" + Firm(firmId),
        [&load, &found](const ResultRow& row) {
            found = true;
            // A logosize above 1 counts as double-sized; saving writes 2 or 1.
            load.infoPanel = {row.Unsigned(0) != 0, row.Unsigned(1) > 1, row.Text(2), row.Text(3)};
        });
    // The info-panel server shares the row: only a firm that surely has none gets one.
    if (read == ISqlSession::ReadResult::kRead && !found)
        session.Execute("INSERT INTO ip_r_firmimages (firmId) VALUES (" + Firm(firmId) + ")");
    return load;
}

// The firm's rows are all deleted, then one row per filled list row is inserted. Example: normal
// "15" and priority "" insert 15 and 0.
SetReplacement QuotaReplacement(std::uint32_t firmId, const IListRows& rows) {
    SetReplacement replacement;
    replacement.deleteStatement = "DELETE FROM `firmparkinglots` WHERE `firmId`=" + Firm(firmId);
    replacement.errorText = kLotsSaveFailedText;
    for (int index = 0; index < rows.RowCount(); ++index) {
        const ListRow row(rows, index);
        if (!HasQuota(row))
            continue;
        replacement.insertStatements.push_back(
            "INSERT INTO `firmparkinglots` (`firmId`, `areaId`, `normalLots`, `priorityLots`) VALUES (" +
            Firm(firmId) + ", " + std::to_string(ReadIdReference(row.Text(kLotsAreaColumn))) + ", " +
            std::to_string(plat::LeadingUint32(row.Text(kLotsNormalColumn))) + ", " +
            std::to_string(plat::LeadingUint32(row.Text(kLotsPriorityColumn))) + ")");
    }
    return replacement;
}

std::string InfoPanelSettingsStatement(std::uint32_t firmId, bool showOnInfoPanel, bool doubleSizedLogo) {
    return "UPDATE ip_r_firmimages SET showOnInfoPanel=" + std::string(showOnInfoPanel ? "1" : "0") +
           ", logosize=" + std::string(doubleSizedLogo ? "2" : "1") + " WHERE firmId=" + Firm(firmId);
}

bool SaveFirmParkingLots(ISqlSession& session, IPrompter& prompter, std::uint32_t firmId, IListRows& rows,
                         bool showOnInfoPanel, bool doubleSizedLogo, bool silent) {
    const int changed = rows.ChangedCount();
    if (changed > 0) {
        const IPrompter::Answer answer =
            silent
                ? IPrompter::Answer::kYes
                : prompter.AskYesNoCancel(FormatText(kChangedRowsQuestion, {static_cast<unsigned>(changed)}));
        if (answer == IPrompter::Answer::kCancel)
            return false;
        // No clears the changed and delete flags on every row and returns before the switch
        // update, so nothing is stored.
        if (answer == IPrompter::Answer::kNo) {
            for (int row = 0; row < rows.RowCount(); ++row)
                rows.SetFlags(row, rows.Flags(row) & ~(ROWFLAG_CHANGED | ROWFLAG_DELETE));
            return true;
        }
        EditorSaveContext context{session, prompter};
        const EditorSaveResult result = ReplaceSet(context, QuotaReplacement(firmId, rows));
        // On failure the flags stay set, and the editor stays open.
        if (!result.stored)
            return false;
        for (int row = 0; row < rows.RowCount(); ++row)
            rows.SetFlags(row, rows.Flags(row) & ~ROWFLAG_CHANGED);
        if (!silent)
            ShowSavedNotice(prompter, result);
    }
    // The switches are stored even when no row changed. A session that will not open still returns
    // true, so the editor closes without storing them.
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return true;
    const SqlSessionCloser closer(session);
    const std::string settings = InfoPanelSettingsStatement(firmId, showOnInfoPanel, doubleSizedLogo);
    if (session.Execute(settings))
        session.Execute(BuildAuditQuery(settings));
    return true;
}
