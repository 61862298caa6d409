#pragma once

#include "views/frame/ViewDefinition.h"

// The groups of workers that share a working-time schedule, with their night shift, time wages and
// minute-based balance switches, shift group and the limits of the monthly balance transfer. With
// the edit right the operator edits them in place, inserts and deletes them; the schedule itself is
// the work group editor's.
class WorkGroupsView final : public ViewDefinition {
public:
    WorkGroupsView();

    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
