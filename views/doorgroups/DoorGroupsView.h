#pragma once

#include "views/doorgroups/DoorGroupsSaveSection.h"
#include "views/frame/DoorChoiceList.h"
#include "views/frame/ViewDefinition.h"

#include <memory>

// The door groups: units of access rights and, for guests, ticket types with prices, units, a
// selectable time window and weekdays, a validity and a parking area, each with whether it is ready
// for the national tourism data service. With the edit right the operator edits them in place,
// inserts and deletes them; the guest preferences column opens the group's guest panel (the main
// window's cell-edit handler undoes the choice). With Shift and Ctrl held when the view opens, only
// the guest groups are listed.
class DoorGroupsView final : public ViewDefinition {
public:
    DoorGroupsView();

    std::vector<ViewColumn> Columns() const override;
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    // The row's tag is its place (from 1) among the loaded groups.
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    bool ReportsEmptyResult() const override { return false; }
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

private:
    std::shared_ptr<DoorChoiceList> m_doors;
    std::vector<std::string> m_areas;
    std::vector<std::string> m_groups;
    std::shared_ptr<std::vector<LoadedDoorGroupReaders>> m_loaded;
};
