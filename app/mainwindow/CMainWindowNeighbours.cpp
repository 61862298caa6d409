/*
 * Answers the views' calls for the main window by reaching the docked panels through their global
 * pointers. A panel that does not exist counts as hidden, as closed, or is simply skipped. The
 * door lists are refilled through the callback given at construction, which may be empty.
 */
#include "app/mainwindow/CMainWindowNeighbours.h"

#include "app/mainwindow/CWRBClientDlg.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "common/OperatorSession.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "guest/panel/CGuestInfoDlg.h"
#include "guest/registration/CGuestClientDlg.h"

namespace {

bool Visible(const QWidget* panel) {
    return panel != nullptr && panel->isVisible();
}

// Settles the panel's pending edits before it hides; false when the operator keeps it open.
bool Close(CDockedPanel* panel) {
    return panel == nullptr || panel->CloseSettled();
}

} // namespace

std::uint32_t CMainWindowNeighbours::VisibleWindowFlags() const {
    std::uint32_t flags = 0;
    // Each visible panel adds its own bit, so several can be set at once, and 0 means none is
    // visible.
    if (Visible(g_areaCapacityDlg))
        flags |= kAreaCapacityPanel;
    if (Visible(g_barcodeClientDlg))
        flags |= kTicketIssuingPanel;
    if (Visible(g_guestClientDlg))
        flags |= kGuestCardPanel;
    if (Visible(g_doorOpenDlg))
        flags |= kDoorOpeningPanel;
    if (Visible(g_firmVehiclesDlg))
        flags |= kFirmVehiclesPanel;
    return flags;
}

bool CMainWindowNeighbours::HideEditorPanels() {
    // The guest panels stay as they are: they keep no edits of a view.
    const std::initializer_list<CDockedPanel*> panels = {
        g_userEditDlg,      g_userInfoDlg,           g_departmentEditDlg, g_workGroupEditDlg,
        g_doorGroupEditDlg, g_doorGroupGuestEditDlg, g_timezoneEditDlg};
    // Stops at the first panel the operator keeps open. The panels before it in the list are
    // already hidden, and the ones after it are left as they are.
    for (CDockedPanel* panel : panels) {
        if (!Close(panel))
            return false;
    }
    return true;
}

void CMainWindowNeighbours::RequestRelogin() {
    if (g_mainDlg != nullptr)
        g_mainDlg->RequestRelogin();
}

void CMainWindowNeighbours::RefillUserEditorChoices(const UserEditorChoices& choices) {
    if (g_userEditDlg != nullptr)
        g_userEditDlg->RefillChoices(choices);
}

void CMainWindowNeighbours::ShowEventInfo(const std::string& note, const std::string& user,
                                          const std::string& firm, const std::string& department,
                                          std::uint32_t eventId) {
    if (g_userInfoDlg != nullptr)
        g_userInfoDlg->ShowEventInfo(note, user, firm, department, eventId);
}

void CMainWindowNeighbours::ReloadGuestPanelLists() {
    if (g_barcodeClientDlg != nullptr)
        g_barcodeClientDlg->ReloadLists(false);
    if (g_guestClientDlg != nullptr)
        g_guestClientDlg->ReloadDoorGroups();
}

void CMainWindowNeighbours::ReloadDoorLists() {
    // An empty callback makes this do nothing.
    if (m_reloadDoorLists)
        m_reloadDoorLists();
}

bool CMainWindowNeighbours::ShowGuestTicketForEventRow(CMyListCtrl& list, int row) {
    // False when there is no payment panel or when the panel does not take the row.
    return g_guestInfoDlg != nullptr && g_guestInfoDlg->ShowTicketForEventRow(list, row);
}
