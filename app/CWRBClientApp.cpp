/*
 * Shows the main window modally once, then tears it down.
 */
#include "app/CWRBClientApp.h"

#include "app/CWRBClientDlg.h"

CWRBClientApp theApp;

bool CWRBClientApp::InitInstance() {
    CWRBClientDlg dialog;
    dialog.DoModal();
    dialog.TearDown();
    return false;
}
