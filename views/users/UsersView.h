#pragma once

#include "views/frame/ViewDefinition.h"
#include "views/users/UsersOperatorKind.h"
#include "views/users/UsersSaveSection.h"

#include <memory>
#include <string>
#include <vector>

// The card holders, one row per user in 50 columns, from the start id of the bar on and at most its
// page size of them; an operator bound to a firm sees that firm's users only. The duplicates mode
// shows the users who share an identifying value with another user. Recorders edit a smaller set
// of columns, pass editors none; the user editor panel gets the view's choice lists.
class UsersView final : public ViewDefinition {
public:
    UsersView();

    bool MayEdit() const override;
    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    void Prepare(ViewFill& fill) override;
    std::string CountStatement(const ViewFill& fill) const override;
    int TotalOfCount(int count, const ViewFill& fill) const override;
    std::string SelectStatement(const ViewFill& fill) const override;
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    void AfterFill(CMyListCtrl& list) override;
    // Readies the change masks for the users loaded and refills the user editor's choices.
    void FinishFill();
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

    const std::vector<std::string>& Sexes() const { return m_sexes; }
    const std::vector<std::string>& Firms() const { return m_firms; }
    const std::vector<std::string>& Departments() const { return m_departments; }
    const std::vector<std::string>& WorkGroups() const { return m_workGroups; }
    const std::vector<std::string>& DoorGroups() const { return m_doorGroups; }
    const std::vector<std::string>& Areas() const { return m_areas; }
    // The access modes the operator may choose (a pass editor only the first two).
    std::vector<std::string> AccessModeChoices() const;
    // The headers of the columns as the list shows them, in column order.
    std::vector<std::string> Headers() const;
    std::uint32_t LargestIdLoaded() const { return m_largestId; }

private:
    std::vector<ColumnEditor> FullEditors() const;

    UsersOperatorKind m_kind;
    std::string m_male;
    std::string m_female;
    std::string m_outside;
    std::vector<std::string> m_sexes;
    std::vector<std::string> m_firms;
    std::vector<std::string> m_departments;
    std::vector<std::string> m_workGroups;
    std::vector<std::string> m_doorGroups;
    std::vector<std::string> m_areas;
    std::vector<std::string> m_accessModes;
    // Filled row by row while the rows come in.
    mutable std::uint32_t m_largestId = 0;
    mutable std::shared_ptr<LoadedUsers> m_loaded = std::make_shared<LoadedUsers>();
};
