#pragma once

#include "views/frame/ViewDefinition.h"
#include "views/worktime/LoadedWorktimeDay.h"
#include "views/worktime/WorktimeRights.h"

#include <memory>
#include <string>
#include <vector>

// The time-and-attendance sheet: one row per worker and day of the period of the two date pickers,
// with the figures the server computed. Only workers of departments the operator's linked user may
// look at are listed (all with the right to every department), and only those of the operator's
// firm when the operator belongs to one. Days that need a look are drawn like marked rows. Every
// operator may comment a day; one with the modifier right and a linked user also corrects its work
// group, record type, recalculation request and lock. The corrections are written back without audit
// rows, with a balance recalculation of each corrected worker's later days.
class WorktimeView final : public ViewDefinition {
public:
    WorktimeView();

    // Comments are editable whatever the view's edit right; the lock decides the rest.
    bool MayEdit() const override { return true; }
    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    // The work groups for the work-group cells and their choice.
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    // The row's tag is its place (from 1) among the loaded days.
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    bool ReportsEmptyResult() const override { return false; }
    std::vector<ColumnEditor> Editors() const override;
    CMyListCtrl::CellLockedCallback CellLock() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

    // The editors for an operator with these rights, given the work-group choice list.
    static std::vector<ColumnEditor> EditorsFor(const WorktimeRights& rights,
                                                const std::vector<std::string>& workGroupChoices);
    const std::vector<std::string>& WorkGroupChoices() const { return m_workGroupChoices; }

private:
    std::vector<std::string> m_workGroupChoices;
    std::shared_ptr<std::vector<LoadedWorktimeDay>> m_loaded;
};
