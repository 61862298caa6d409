#pragma once

#include "views/frame/DoorChoiceList.h"
#include "views/frame/ViewDefinition.h"

#include <memory>

// The areas that doors lead into and out of: each with its firm, whether it is a lunch area or kept
// out of the fire service's lists, its capacity, its owners' door group, the door whose sensor input
// counts its occupation, mail recipients and an entering delay. With the edit right the operator
// edits them in place, inserts them and deletes those no door leads from or into.
class AreasView final : public ViewDefinition {
public:
    AreasView();

    std::vector<ViewColumn> Columns() const override;
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    // The row's tag is the sensor door id it was loaded with.
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

private:
    std::vector<std::string> m_firms;
    std::vector<std::string> m_doorGroups;
    std::shared_ptr<DoorChoiceList> m_doors;
};
