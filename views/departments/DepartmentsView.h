#pragma once

#include "views/frame/ViewDefinition.h"

// The departments that users belong to, each with whether its workers' time-attendance days must be
// validated; filtered by the name of a validator. With the edit right the operator renames them,
// switches the validation, inserts and deletes them.
class DepartmentsView final : public ViewDefinition {
public:
    DepartmentsView();

    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
