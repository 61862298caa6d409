#pragma once

class CWRBClientDlg;

// Starts the monitor thread for the main window once its first view is shown: the event list's
// rows go into the main list, messages into the message bar, the anti-passback view's button
// blinks while users are in the wrong area.
void StartMainWindowMonitor(CWRBClientDlg& mainWindow);
