#include "editors/ModalEditors.h"

// The editors come with their own screens; until then the buttons open nothing.
std::optional<std::vector<std::string>> RunRightTemplateEditor(QWidget* /*mainWindow*/) {
    return std::nullopt;
}

bool RunBusServicesEditor(QWidget* /*mainWindow*/) {
    return false;
}

void RunWorktimeMonthEndsEditor(QWidget* /*mainWindow*/) {}

void RunNtakProgramEditor(QWidget* /*mainWindow*/) {}
