/*
 * Builds the area choice lists that pair each area with its firm. A single SELECT over the areas,
 * left-joined to the firms, is read through AppendChoiceRows, and each row becomes an id-reference
 * entry appended to the caller's choices.
 */
#include "views/frame/AreaWithFirmChoices.h"

#include "common/SqlText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ChoiceListReading.h"

std::string BuildAreaWithFirmList(const std::string& notDefined, AreaOrder order) {
    // The LEFT JOIN keeps areas that have no firm, and IFNULL gives them firm id 0 and the escaped
    // not-defined text. The caller picks the order, by id or by name.
    return "SELECT DISTINCT a.id, a.name, IFNULL(f.id, 0) AS fid, IFNULL(f.name, '" +
           EscapeSqlString(notDefined) +
           "') FROM `areas` a LEFT JOIN `firms` f ON a.firmId = f.id ORDER BY " +
           (order == AreaOrder::kById ? "a.id" : "a.name") + " ASC";
}

std::string AreaWithFirmText(std::uint32_t areaId, std::string_view areaName, std::uint32_t firmId,
                             std::string_view firmName) {
    return IdReferenceText(areaId, areaName) + " / " + IdReferenceText(firmId, firmName);
}

bool AppendAreaWithFirmChoices(ISqlSession& session, IMessageSink& messages, const std::string& notDefined,
                               AreaOrder order, std::vector<std::string>& choices) {
    return AppendChoiceRows(
        session, messages, BuildAreaWithFirmList(notDefined, order), choices, [](const ResultRow& row) {
            // Firm id 0 means no firm. Area 7 "Hall" with firm 3 "North" gives "[0000000007] Hall
            // / [0000000003] North", but with no firm it gives only "[0000000007] Hall".
            return row.Unsigned(2) != 0
                       ? AreaWithFirmText(row.Unsigned(0), row.Text(1), row.Unsigned(2), row.Text(3))
                       : IdReferenceText(row.Unsigned(0), row.Text(1));
        });
}
