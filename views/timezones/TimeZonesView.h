#pragma once

#include "views/frame/ViewDefinition.h"

// The named time zones that door-group rules refer to; their weekly access periods are the time zone
// editor's. With the edit right the operator names, inserts and deletes them.
class TimeZonesView final : public ViewDefinition {
public:
    TimeZonesView();

    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
