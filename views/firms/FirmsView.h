#pragma once

#include "views/frame/ViewDefinition.h"

#include <array>

// The columns of the twelve written values of a firm, in the order of FirmValues.
extern const std::array<int, 12> kFirmValueColumns;

// The firms that users, areas and operators belong to, with their tax number, bank account,
// address, contacts, short name and bonus settings. With the edit right the operator edits them in
// place, inserts and deletes them.
class FirmsView final : public ViewDefinition {
public:
    FirmsView();

    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
