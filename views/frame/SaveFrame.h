#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IListRows;
class IMessageSink;
class IPrompter;
class ISqlSession;
class IViewNeighbours;
class SaveSection;

// Set by the operators section when the operator's own row was written: the save logs the operator
// out, and the logout's own save then returns at once.
extern bool g_reloginPending;

// Everything the save of a view's pending edits works with.
struct SaveFrameInputs {
    // The view shown (kViewNone before the first).
    int view;
    IListRows& rows;
    ISqlSession& session;
    IPrompter& prompter;
    IMessageSink& messages;
    IViewNeighbours& neighbours;
    // The operator's column settings, updated with the view's present layout.
    std::string& columnSettings;
    // The operator's `installers` row.
    std::uint32_t operatorId;
    // The view's save section, or none for a view that is never edited.
    std::function<std::unique_ptr<SaveSection>(int view)> sectionOf;
};

// The operator's `installers` row takes the column settings and the visible panels.
std::string BuildOperatorLayoutStatement(const std::string& columnSettings, std::uint32_t visibleWindowFlags,
                                         std::uint32_t operatorId);

// A cell still being typed into stops a save: the operator is told and the cell gets the keyboard
// back. True when the save has to stop.
bool StopForOpenCellEditor(IListRows& rows, IPrompter& prompter);

// Ends an editing period before the view is left: stores the column layout and the visible panels on
// the operator's row, hides the editor panels (each settling its own pending edits first), and asks
// to save the pending edits and saves them with the view's section. True lets the caller leave (or
// close); false keeps the operator in the view with the edits pending (a cell still being typed into,
// a panel kept open, Cancel, or a failed save).
bool SavePendingEditsFrame(SaveFrameInputs& inputs);
