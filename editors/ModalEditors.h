#pragma once

#include <cstdint>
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

// One user's one worktime day, as the main window opens it from the time-attendance view.
struct WorktimeDayRequest {
    std::string caption; // the worker and the day
    std::string day;
    std::uint32_t userId = 0;
    bool readOnly = true;
    std::uint32_t validatingUserId = 0;
    bool validated = false;
};
// What the editor changed, for the row's cells.
struct WorktimeDayResult {
    bool eventsChanged = false;
    bool validationChanged = false;
    bool validated = false;
    bool validationWithdrawn = false;
};
WorktimeDayResult RunWorktimeDayEditor(QWidget* mainWindow, const WorktimeDayRequest& request);
// One firm's parking-lot quotas and pictures; the editor loads and saves them itself.
void RunFirmParkingLotsEditor(QWidget* mainWindow, std::uint32_t firmId, const std::string& firmName);
