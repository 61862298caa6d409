#pragma once

#include "views/frame/IViewNeighbours.h"

#include <functional>

// The main window's answers to the views: the docked panels of the editors and guest screens, and
// the logout. Installed at start-up, removed when the window goes.
class CMainWindowNeighbours final : public IViewNeighbours {
public:
    // `reloadDoorLists` refills the main window's door filter and download lists.
    explicit CMainWindowNeighbours(std::function<void()> reloadDoorLists)
        : m_reloadDoorLists(std::move(reloadDoorLists)) {}

    std::uint32_t VisibleWindowFlags() const override;
    bool HideEditorPanels() override;
    void RequestRelogin() override;
    void ReloadGuestPanelLists() override;
    void ReloadDoorLists() override;
    void RefillUserEditorChoices(const UserEditorChoices& choices) override;
    void ShowEventInfo(const std::string& note, const std::string& user, const std::string& firm,
                       const std::string& department, std::uint32_t eventId) override;
    bool ShowGuestTicketForEventRow(CMyListCtrl& list, int row) override;

private:
    std::function<void()> m_reloadDoorLists;
};
