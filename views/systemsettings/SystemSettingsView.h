#pragma once

#include "views/frame/ViewDefinition.h"

// The visible rows of the system's `config` table (group, name, value), by group. With the edit
// right the operator changes values in place; rows are never added or deleted. Credentials reach the
// list only as a placeholder, drawn masked; every other value is drawn and edited in clear.
class SystemSettingsView final : public ViewDefinition {
public:
    SystemSettingsView();

    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::string EmptyResultText() const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
