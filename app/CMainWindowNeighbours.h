#pragma once

#include "views/frame/IViewNeighbours.h"

// The main window's answers to the views: the docked panels of the editors and guest screens, and
// the logout. Installed at start-up, removed when the window goes.
class CMainWindowNeighbours final : public IViewNeighbours {
public:
    std::uint32_t VisibleWindowFlags() const override;
    void HideEditorPanels() override;
    void LogOut() override;
};
