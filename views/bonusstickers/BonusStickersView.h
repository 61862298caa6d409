#pragma once

#include "views/frame/ViewDefinition.h"

// The printed bonus stickers by barcode: the creating firm, printing and using time, the parking
// ticket they were used on, the units they give, their validity end and the server. With the edit
// right the operator changes a validity end or deletes stickers; they are printed elsewhere.
class BonusStickersView final : public ViewDefinition {
public:
    BonusStickersView();

    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
