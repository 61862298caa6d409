#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

// The modal editors that the main window's buttons run. Each loads and saves its own records.

// The right template editor; the choice texts of the templates (one per template, in its order) as
// the editor leaves them, or nothing when no editor ran.
std::optional<std::vector<std::string>> RunRightTemplateEditor(QWidget* mainWindow);
// The bus services editor; true when it ended with OK (its edits saved).
bool RunBusServicesEditor(QWidget* mainWindow);
void RunWorktimeMonthEndsEditor(QWidget* mainWindow);
void RunNtakProgramEditor(QWidget* mainWindow);
