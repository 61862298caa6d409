#pragma once

#include "views/frame/ViewDefinition.h"

#include <string>
#include <vector>

// The operators who may log in: login name, password and LDAP name (markers only), linked user, firm,
// right template, column settings (hidden), language, note and bus service. An operator bound to a firm
// sees that firm's operators only. With the operators edit right the operator edits, inserts and
// deletes them in place.
class OperatorsView final : public ViewDefinition {
public:
    OperatorsView();

    std::vector<ViewColumn> Columns() const override;
    int StartWidth(int columnIndex, int savedWidth) const override;
    std::uint32_t ConfigurableColumns() const override;
    // Forgets the typed passwords and LDAP names of the last fill and reads the choice lists.
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

    const std::vector<std::string>& RightTemplates() const { return m_rightTemplates; }
    const std::vector<std::string>& Firms() const { return m_firms; }
    const std::vector<std::string>& BusServices() const { return m_busServices; }

private:
    std::vector<std::string> m_rightTemplates;
    std::vector<std::string> m_firms;
    std::vector<std::string> m_busServices;
};
