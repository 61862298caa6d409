// Stand-ins for the view frame's members until it lands beside the main window.
#include "app/CWRBClientDlg.h"

bool CWRBClientDlg::LeaveCurrentView(bool /*keepWidgets*/) {
    return true;
}

void CWRBClientDlg::ShowFilterRulesPanel() {}

void CWRBClientDlg::SaveAndReloadView() {}

void CWRBClientDlg::RefreshCurrentFilterSql() {}
