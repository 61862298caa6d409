#pragma once

#include "common/FilterBarSnapshot.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupSettings.h"
#include "views/frame/ResultRow.h"
#include "views/frame/SaveSection.h"
#include "views/frame/ViewColumn.h"

#include <memory>
#include <string>
#include <vector>

class IMessageSink;
class ISqlSession;

// What one fill of a view works with: the open slot, the message bar, the values of the controls
// under the list as they were when the fill was asked for, and the filter condition.
struct ViewFill {
    ISqlSession& session;
    IMessageSink& messages;
    FilterBarSnapshot bar;
    std::string filterSql;
};

// A list view without widgets: its columns, its statements, how a result row becomes list cells,
// which editors the operator gets, and the section that saves its pending edits. The view host
// (CViewHost) does the rest for every view. A definition is made anew for each fill and lives until
// the next one, so whatever its fill prepared (choice lists) stays at hand for its editors and its
// save section. See views/frame/CViewHost.h for how to add a view.
class ViewDefinition {
public:
    explicit ViewDefinition(int view) : m_view(view) {}
    virtual ~ViewDefinition() = default;
    ViewDefinition(const ViewDefinition&) = delete;
    ViewDefinition& operator=(const ViewDefinition&) = delete;

    int View() const { return m_view; }
    // The operator may edit the view (its edit right of the catalogue).
    virtual bool MayEdit() const;

    // The list's popup: by default insert, mark and do-not-save with the edit right, the report
    // always, titled by the view's title.
    virtual ListPopupSettings Popup(const TextLookup& text) const;
    virtual std::vector<ViewColumn> Columns() const = 0;
    // The width the column starts with: the saved one (-1 for the default) unless the view decides.
    virtual int StartWidth(int /*columnIndex*/, int savedWidth) const { return savedWidth; }
    // Bit i: the operator may size and hide column i.
    virtual std::uint32_t ConfigurableColumns() const { return 0xFFFFFFFFu; }

    // Whether the fill reads on the slot. A view whose rows come from elsewhere says no: its fill then
    // opens no slot, so a refused slot or a missing link cannot keep it from preparing.
    virtual bool FillsOnSlot() const { return true; }
    // On the open slot before the rows (on no slot for a view that does not fill on one): choice
    // lists, settings. Failures are the view's to show.
    virtual void Prepare(ViewFill& /*fill*/) {}
    // The count of the rows to come, for the progress messages; empty when the view shows none.
    virtual std::string CountStatement(const ViewFill& /*fill*/) const { return {}; }
    virtual int TotalOfCount(int count, const ViewFill& /*fill*/) const { return count; }
    // The rows' statement; empty for a view whose rows come from elsewhere (the event list's loader).
    virtual std::string SelectStatement(const ViewFill& fill) const = 0;
    // One result row as cells and flags.
    virtual void MapRow(const ResultRow& fields, MappedRow& row) const = 0;
    // Whether an empty result is told in the message bar.
    virtual bool ReportsEmptyResult() const { return true; }
    // The notice of an empty result: "message_noRecordInTable" unless the view has its own.
    virtual std::string EmptyResultText() const;

    // The editors when the operator may edit (one per column, in column order); none otherwise.
    virtual std::vector<ColumnEditor> Editors() const { return {}; }
    virtual CMyListCtrl::CellLockedCallback CellLock() const { return {}; }
    // After the rows, the slot closed: whatever the view does beside its rows.
    virtual void AfterFill(CMyListCtrl& /*list*/) {}

    // The section that saves the view's pending edits; none for a view that is never edited.
    virtual std::unique_ptr<SaveSection> MakeSaveSection() const { return nullptr; }

private:
    int m_view;
};
