#pragma once

#include "views/frame/ViewDefinition.h"

// The licence plates on the black list of the plate recognition, each with a note. With the edit
// right the operator edits, inserts and deletes entries, and only then saves the list as a report.
class LprBlackListView final : public ViewDefinition {
public:
    LprBlackListView();

    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
