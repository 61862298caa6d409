#pragma once

#include "views/frame/ViewDefinition.h"

// The valid parking tickets: barcode, licence plate, arrival and payment, the free units granted and
// the end of free parking they give, the issuing server and the firm. With the edit right the operator
// changes a ticket's free units (whole units) or deletes tickets; tickets are not created here.
class ParkingTicketsView final : public ViewDefinition {
public:
    ParkingTicketsView();

    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    // Reads the minutes of a time unit, which the end of free parking needs.
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;
};
