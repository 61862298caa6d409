/*
 * Answers the views' requests through the global panel pointers, checking each one for null before
 * use. VisibleWindowFlags ORs one bit per visible panel. HideEditorPanels settles and closes the
 * editor panels in a fixed order. LogOut goes through the main dialog's menu command. Door list
 * reloads go to an optional handler, and guest ticket display goes to the guest info panel.
 */
#include "app/CMainWindowNeighbours.h"

#include "app/CAreaCapacityDlg.h"
#include "app/CDoorOpenDlg.h"
#include "app/CFirmVehiclesDlg.h"
#include "app/CWRBClientDlg.h"
#include "app/MainMenus.h"
#include "editors/CDoorGroupEditDlg.h"
#include "editors/CDoorGroupGuestEditDlg.h"
#include "editors/CTimezoneEditDlg.h"
#include "editors/CUserEditDlg.h"
#include "editors/CUserInfoDlg.h"
#include "editors/CWorkGroupEditDlg.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "guest/CBarcodeClientDlg.h"
#include "guest/CGuestClientDlg.h"
#include "guest/CGuestInfoDlg.h"

namespace {

bool Visible(const QWidget* panel) {
    // A panel that does not exist counts as hidden, so it adds no bit.
    return panel != nullptr && panel->isVisible();
}

// Settles the panel's pending edits before it hides; false when the operator keeps it open.
bool Close(CDockedPanel* panel) {
    // A panel that does not exist counts as closed and never blocks the others.
    return panel == nullptr || panel->CloseSettled();
}

} // namespace

std::uint32_t CMainWindowNeighbours::VisibleWindowFlags() const {
    std::uint32_t flags = 0;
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
    for (CDockedPanel* panel : panels) {
        // This stops at the first panel the operator keeps open. Panels earlier in the list are
        // already closed by then.
        if (!Close(panel))
            return false;
    }
    return true;
}

void CMainWindowNeighbours::LogOut() {
    if (g_mainDlg != nullptr)
        g_mainDlg->OnMenuCommand(kCommandLogout);
}

void CMainWindowNeighbours::ShowEventInfo(const std::string& note, const std::string& user,
                                          const std::string& firm, const std::string& department,
                                          std::uint32_t eventId) {
    if (g_userInfoDlg != nullptr)
        g_userInfoDlg->ShowEventInfo(note, user, firm, department, eventId);
}

void CMainWindowNeighbours::ReloadDoorLists() {
    if (m_reloadDoorLists)
        m_reloadDoorLists();
}

bool CMainWindowNeighbours::ShowGuestTicketForEventRow(CMyListCtrl& list, int row) {
    // Returns false when the guest info panel does not exist.
    return g_guestInfoDlg != nullptr && g_guestInfoDlg->ShowTicketForEventRow(list, row);
}
