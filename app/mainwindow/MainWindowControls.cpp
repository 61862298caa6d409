/*
 * Defines the guarded widget pointers declared in the header. Each one starts null until it is
 * assigned. Because each is a QPointer, it also goes null by itself when its widget is destroyed,
 * so readers check for null rather than hold a dangling pointer.
 */
#include "app/mainwindow/MainWindowControls.h"

#include "ui/buttons/CSkinnedButton.h"
#include "ui/controls/CMessageBar.h"

QPointer<CMessageBar> g_messageBar;
QPointer<CSkinnedButton> g_saveAndReloadButton;
QPointer<CSkinnedButton> g_todayButton;
QPointer<CSkinnedButton> g_todayBackButton;
QPointer<CSkinnedButton> g_todayForwardButton;
QPointer<CSkinnedButton> g_lastClosedMonthButton;
QPointer<CSkinnedButton> g_lastClosedBackButton;
QPointer<CSkinnedButton> g_lastClosedForwardButton;
QPointer<CSkinnedButton> g_doorFilterButton;
QPointer<CSkinnedButton> g_filterButton;
QPointer<CSkinnedButton> g_openEntranceButton;
QPointer<CSkinnedButton> g_openExitButton;
QPointer<CSkinnedButton> g_printTicketButton;
QPointer<CSkinnedButton> g_computationButton;
QPointer<CSkinnedButton> g_editRightTemplatesButton;
QPointer<CSkinnedButton> g_editBusServicesButton;
QPointer<CSkinnedButton> g_editWorktimeMonthEndsButton;
QPointer<CSkinnedButton> g_downloadUsersButton;
QPointer<CSkinnedButton> g_downloadSelectedUsersButton;
QPointer<CSkinnedButton> g_editNtakProgramsButton;
