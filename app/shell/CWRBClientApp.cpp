/*
 * Runs the main dialog modally, tears it down, then returns false.
 */
#include "app/shell/CWRBClientApp.h"

#include "app/mainwindow/CWRBClientDlg.h"

CWRBClientApp theApp;

bool CWRBClientApp::InitInstance() {
    CWRBClientDlg dialog;
    dialog.DoModal();
    dialog.TearDown();
    return false;
}
