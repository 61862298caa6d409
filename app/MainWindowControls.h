/*
 * Global QPointer handles to the main window's controls under the list and to its message bar, so
 * that code elsewhere can read or drive them without holding the window itself. A QPointer reads
 * null before its control is created and again once the control is deleted, so every use must test
 * it before touching the control.
 */
#pragma once

#include <QPointer>

// Forward declarations keep this header free of the widget headers; a file that calls into a
// control must include that control's own header.
class CMessageBar;
class CSkinnedButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTreeWidget;

// The main window's controls under the list and its message bar. The start-up creates them (owned by
// the application's long-lived objects); the view switch shows the ones a view uses.

extern QPointer<CMessageBar> g_messageBar;

extern QPointer<QDateTimeEdit> g_dateFromPicker;
extern QPointer<QDateTimeEdit> g_dateToPicker;
extern QPointer<QCheckBox> g_autoDateCheck;
extern QPointer<QCheckBox> g_showDuplicatesCheck;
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
extern QPointer<QTreeWidget> g_doorFilterList;
extern QPointer<QTreeWidget> g_downloadNodeList;
extern QPointer<QLineEdit> g_pageStartEdit;
extern QPointer<QComboBox> g_pageSizeCombo;
extern QPointer<QComboBox> g_cardLearningModeCombo;
extern QPointer<QComboBox> g_cardLearningReaderCombo;
extern QPointer<QLineEdit> g_cardLearningCountEdit;
