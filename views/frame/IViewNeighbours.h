#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMyListCtrl;

// What the views ask of the panels and windows of the other subsystems, which views/ may not reach
// itself: the main window implements it and installs it at start-up (SetViewNeighbours). Until then,
// and in tests, the null neighbours below answer: nothing is shown, hidden or reloaded.
class IViewNeighbours {
public:
    // Bits of `installers`.`visibleWindowFlags`: the docked panels that were visible at the last save.
    static constexpr std::uint32_t kAreaCapacityPanel = 0x01;
    static constexpr std::uint32_t kTicketIssuingPanel = 0x02;
    static constexpr std::uint32_t kGuestCardPanel = 0x04;
    static constexpr std::uint32_t kDoorOpeningPanel = 0x08;
    static constexpr std::uint32_t kFirmVehiclesPanel = 0x10;

    // The lists the users view offers in the user editor's choice boxes.
    struct UserEditorChoices {
        std::vector<std::string> sexes;
        std::vector<std::string> firms;
        std::vector<std::string> departments;
        std::vector<std::string> workGroups;
        std::vector<std::string> doorGroups;
        std::vector<std::string> accessModes;
    };

    virtual ~IViewNeighbours() = default;

    // The docked panels now visible, as visibleWindowFlags bits.
    virtual std::uint32_t VisibleWindowFlags() const { return 0; }
    // Hides the eight docked editor panels (user editor and info, guest payment, department, work
    // group, door group, door group guest and time zone editors); leaving a view always does.
    virtual void HideEditorPanels() {}
    // The user editor's choice boxes take the users view's lists.
    virtual void RefillUserEditorChoices(const UserEditorChoices& /*choices*/) {}
    // The ticket and guest card panels read their door groups again (after the door groups saved).
    virtual void ReloadGuestPanelLists() {}
    // The main window's door filter and door opening lists read the doors again (after the doors
    // saved).
    virtual void ReloadDoorLists() {}
    // The newest event row goes to the user info panel; a guest's row to the guest payment panel.
    virtual void ShowEventInfo(const std::string& /*note*/, const std::string& /*user*/,
                               const std::string& /*firm*/, const std::string& /*department*/,
                               std::uint32_t /*eventId*/) {}
    virtual bool ShowGuestTicketForEventRow(CMyListCtrl& /*list*/, int /*row*/) { return false; }
    // The operator's own row changed: the program logs out (and asks for a login again) once the save
    // and whatever asked for it (a view switch, a reload, closing) have finished, never inside them.
    virtual void RequestRelogin() {}
};

// The installed neighbours; the null ones until the main window installs its own.
IViewNeighbours& ViewNeighbours();
// Installs neighbours for the process (nullptr restores the null ones). Not owned.
void SetViewNeighbours(IViewNeighbours* neighbours);
