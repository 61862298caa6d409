#pragma once

#include "views/frame/ViewDefinition.h"

// The live event list: its columns and popup come from the common fill; its rows come from the
// event list loader, which the fill hands the operator's request and starts anew. Read-only.
class EventListView final : public ViewDefinition {
public:
    EventListView();

    bool MayEdit() const override { return false; }
    std::vector<ViewColumn> Columns() const override;
    // Columns the operator's event-list column mask leaves out are hidden.
    int StartWidth(int columnIndex, int savedWidth) const override;
    std::uint32_t ConfigurableColumns() const override;
    // The loader reads on the monitor connection: the fill needs no slot of its own, and the operator's
    // request (the firm above all) is set whatever the link does.
    bool FillsOnSlot() const override { return false; }
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& /*fill*/) const override { return {}; }
    void MapRow(const ResultRow& /*fields*/, MappedRow& /*row*/) const override {}
    void AfterFill(CMyListCtrl& list) override;
};
