#include "app/mainwindow/CMainWindowNeighbours.h"

#include "app/mainwindow/CWRBClientDlg.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "common/OperatorSession.h"
#include "editors/CDepartmentEditDlg.h"
#include "editors/CDoorGroupEditDlg.h"
#include "editors/CDoorGroupGuestEditDlg.h"
#include "editors/CTimezoneEditDlg.h"
#include "editors/CUserEditDlg.h"
#include "editors/CUserInfoDlg.h"
#include "editors/CWorkGroupEditDlg.h"
#include "guest/CGuestInfoDlg.h"

namespace {

bool Visible(const QWidget* panel) {
    return panel != nullptr && panel->isVisible();
}

void Hide(QWidget* panel) {
    if (panel != nullptr)
        panel->hide();
}

} // namespace

std::uint32_t CMainWindowNeighbours::VisibleWindowFlags() const {
    std::uint32_t flags = 0;
    if (Visible(g_areaCapacityDlg))
        flags |= kAreaCapacityPanel;
    // The ticket issuing and guest card panels are not built yet and never open here: the operator's
    // choice for them stays as it was stored.
    flags |= g_visibleWindowFlags & (kTicketIssuingPanel | kGuestCardPanel);
    if (Visible(g_doorOpenDlg))
        flags |= kDoorOpeningPanel;
    if (Visible(g_firmVehiclesDlg))
        flags |= kFirmVehiclesPanel;
    return flags;
}

void CMainWindowNeighbours::HideEditorPanels() {
    Hide(g_userEditDlg);
    Hide(g_userInfoDlg);
    Hide(g_guestInfoDlg);
    Hide(g_departmentEditDlg);
    Hide(g_workGroupEditDlg);
    Hide(g_doorGroupEditDlg);
    Hide(g_doorGroupGuestEditDlg);
    Hide(g_timezoneEditDlg);
}

void CMainWindowNeighbours::RequestRelogin() {
    if (g_mainDlg != nullptr)
        g_mainDlg->RequestRelogin();
}

void CMainWindowNeighbours::ReloadDoorLists() {
    if (m_reloadDoorLists)
        m_reloadDoorLists();
}
