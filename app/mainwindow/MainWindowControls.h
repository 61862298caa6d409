#pragma once

#include <QPointer>

class CMessageBar;
class CSkinnedButton;

// The main window's message bar, and the buttons of its filter bar that the click dispatcher tells
// apart by name. The filter bar creates and owns the buttons; its other controls are reached through
// the bar on the UI thread and read everywhere else through the bar's snapshot (common/CFilterBarState.h).

extern QPointer<CMessageBar> g_messageBar;

extern QPointer<CSkinnedButton> g_saveAndReloadButton;
extern QPointer<CSkinnedButton> g_todayButton;
extern QPointer<CSkinnedButton> g_todayBackButton;
extern QPointer<CSkinnedButton> g_todayForwardButton;
extern QPointer<CSkinnedButton> g_lastClosedMonthButton;
extern QPointer<CSkinnedButton> g_lastClosedBackButton;
extern QPointer<CSkinnedButton> g_lastClosedForwardButton;
extern QPointer<CSkinnedButton> g_doorFilterButton;
extern QPointer<CSkinnedButton> g_filterButton;
extern QPointer<CSkinnedButton> g_openEntranceButton;
extern QPointer<CSkinnedButton> g_openExitButton;
extern QPointer<CSkinnedButton> g_printTicketButton;
extern QPointer<CSkinnedButton> g_computationButton;
extern QPointer<CSkinnedButton> g_editRightTemplatesButton;
extern QPointer<CSkinnedButton> g_editBusServicesButton;
extern QPointer<CSkinnedButton> g_editWorktimeMonthEndsButton;
extern QPointer<CSkinnedButton> g_downloadUsersButton;
extern QPointer<CSkinnedButton> g_downloadSelectedUsersButton;
extern QPointer<CSkinnedButton> g_editNtakProgramsButton;
