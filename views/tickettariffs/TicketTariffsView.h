#pragma once

#include "views/frame/ViewDefinition.h"

// The named ticket tariffs with the price of one time unit, which the time zone rules name for their
// daily periods. With the edit right the operator edits, inserts and deletes them.
class TicketTariffsView final : public ViewDefinition {
public:
    TicketTariffsView();

    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
