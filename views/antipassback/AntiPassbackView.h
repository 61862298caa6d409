#pragma once

#include "views/frame/ViewDefinition.h"

// The users who passed a door without the matching passage: the area they entered last and the
// area they are held to stay in differ. Read-only; the filter rules do not apply.
class AntiPassbackView final : public ViewDefinition {
public:
    AntiPassbackView();

    bool MayEdit() const override { return false; }
    std::vector<ViewColumn> Columns() const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    bool ReportsEmptyResult() const override { return false; }
    void AfterFill(CMyListCtrl& list) override;
};
