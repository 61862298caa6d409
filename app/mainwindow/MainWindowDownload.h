#pragma once

class CWRBClientDlg;

// Downloads the users of g_downloadUserIds into the ticked rows of the window's download node list on
// the UI thread; it shows the abort menu (CWRBClientDlg::LoadDownloadMenu) while it runs and the
// operator's menu (CWRBClientDlg::LoadMainMenu) again at its end.
void DownloadUsersToControllers(CWRBClientDlg& mainWindow);
