#pragma once

// How to add a view
// =================
// A view is a few small files in its own folder (views/departments/ is the worked example):
//
// 1. Statements (DepartmentsStatements.h/.cpp): one small function per statement, taking plain
//    values (ids, texts, the filter condition) and returning the SQL text. Every text value goes
//    through EscapeSqlString, numbers are written with std::to_string; no printf formats.
// 2. Definition (DepartmentsView.h/.cpp): a ViewDefinition with
//    - Columns(): ViewColumn::Keyed(column id, caption key, default width [, prefix, suffix]) in
//      column index order (column ids from views/frame/ListColumnIds.h);
//    - SelectStatement() (and CountStatement() when the fill shows progress), Prepare() for choice
//      lists or settings read before the rows;
//    - MapRow(): one ResultRow into cells by column id (and row flags);
//    - Editors(): the column editors when the operator may edit, one per column;
//    - MakeSaveSection() when the view is edited.
//    Overrides for what differs: Popup(), StartWidth(), ConfigurableColumns(), CellLock(),
//    ReportsEmptyResult(), AfterFill(), FillsOnSlot() (the event list, which fills on no slot).
// 3. Save section (DepartmentsSaveSection.h/.cpp): a SaveSection with WriteStatements(),
//    DeleteStatements() and DeletionCheck() (a read that refers to the record, and the refusal
//    question); RowStatements carry the row's literal error text. SaveStatement::Audited is the
//    usual statement; Unaudited, AuditedAs (another audit form) and Unchecked (an event whose result
//    is not examined) serve the sections that differ; an UPDATE or DELETE of a loaded record goes
//    OnExistingRecord (RowGuard.h) with the row's goneText. Question(), Treat() (which flags mean delete
//    or write), WriteRefusal(), FinishOnSlot() and AfterSave() for the rest; the two update-only
//    views derive from UpdateOnlySaveSection instead. Each row's statements
//    and their audit rows run in one transaction; RunSaveSection does the question, the row pass,
//    the messages and the closing notice.
// 4. Registration: one line in views/BuiltViews.cpp.
// 5. Tests (tests/views/): the section as a table of SaveCase (rows, answers, failing statements →
//    statements in order, result, flags, messages) with tests/views/support's harness; the row
//    mapper as a table; the view's select (and count) statement run on the stand-in with every
//    filter field it offers (tests/views/FilterStatementsOnStandInTest.cpp lists them).
//
// Other subsystems' panels are reached only through IViewNeighbours (ViewNeighbours()); the
// controls under the list only through the FilterBarSnapshot the fill gets.

#include "common/FilterBarSnapshot.h"

#include <cstdint>
#include <memory>
#include <string>

class CMyListCtrl;
class IMessageSink;
class IPrompter;
class ISqlSession;
class ViewDefinition;
struct ViewFill;

// Drives the main list for every view: the common fill (popup, columns with the operator's saved
// widths and order, the rows with progress, messages, editors) and the save of the pending edits
// with the view's section. Keeps the definition of the view last filled.
class CViewHost {
public:
    CViewHost(CMyListCtrl& list, IMessageSink& messages);
    ~CViewHost();
    CViewHost(const CViewHost&) = delete;
    CViewHost& operator=(const CViewHost&) = delete;

    // Fills the list with the view from the server (an empty list with its popup for a view that has
    // no definition yet).
    void Fill(int view, ISqlSession& session, const FilterBarSnapshot& bar, const std::string& filterSql,
              const std::string& columnSettings);
    // The definition of the view last filled, or null.
    ViewDefinition* Current() const { return m_current.get(); }
    int CurrentView() const { return m_view; }

    // SavePendingEdits of the view shown (see SavePendingEditsFrame).
    bool SavePendingEdits(int view, ISqlSession& session, IPrompter& prompter, std::string& columnSettings,
                          std::uint32_t operatorId);

    CMyListCtrl& List() const { return m_list; }

private:
    // Connects and opens the slot, then the columns, the prepared lists and the rows; what fails is told.
    void FillOnSlot(ViewDefinition& definition, ViewFill& fill, const std::string& columnSettings);
    void InsertColumns(const ViewDefinition& definition, const std::string& columnSettings);
    int ReadTotal(const ViewDefinition& definition, ViewFill& fill);
    void ReadRows(const ViewDefinition& definition, ViewFill& fill, int total);

    CMyListCtrl& m_list;
    IMessageSink& m_messages;
    std::unique_ptr<ViewDefinition> m_current;
    int m_view = -1;
};
