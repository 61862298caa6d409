// The main window's view switch: leaving a view (its pending edits saved or refused), the filter rules
// of each view, the view's title, controls, dates and fill, and saving and reloading the view shown.
#include "app/mainwindow/CButtonBar.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/CMainWindowNeighbours.h"
#include "app/mainwindow/CMainWindowReportHost.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/ViewSwitching.h"
#include "app/monitor/CardLearning.h"
#include "app/monitor/MonitorWatch.h"
#include "common/CLanguageTable.h"
#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "net/ServerConnections.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"
#include "views/BuiltViews.h"
#include "views/events/EventListState.h"
#include "views/filter/CFilterRulesDlg.h"
#include "views/filter/ViewFilterFields.h"
#include "views/filter/ViewFilterRules.h"
#include "views/frame/CMessageBarSink.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewCatalogue.h"

#include <utility>

#include <QComboBox>

bool g_reloadingView = false;

namespace {

constexpr int kCellEditedCommand = 200;
constexpr int kDeleteMarkCommand = 108;
constexpr int kUserQuerySlot = 0;
constexpr int kNoticeMs = 3000;
// Between the view's title and a message beside it.
constexpr int kTitleGap = 12;
constexpr const char* kDigitsOnlyNotice = "Ide csak számjegyek írhatók.";

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

void EnableSaveAndReload(bool enable) {
    if (g_saveAndReloadButton == nullptr)
        return;
    g_saveAndReloadButton->setEnabled(enable);
    g_saveAndReloadButton->repaint();
}

} // namespace

// The filter SQL of the view shown, or empty when there is no filter dialog or the view takes no
// filter rules. The fill and the event list request read it from CurrentFilterSql.
void RefreshCurrentFilterSql() {
    CurrentFilterSql = g_filterRulesDlg != nullptr && IsFilterableView(g_currentView)
                           ? g_filterRulesDlg->BuildFilterSql(g_currentView)
                           : std::string();
}

// The qualified call reaches the free function. Unqualified, the name would find this member, and
// the member would call itself.
void CWRBClientDlg::RefreshCurrentFilterSql() {
    ::RefreshCurrentFilterSql();
}

std::string FormatColumnIdHeader(int columnId) {
    return columnId < 0 ? std::string() : GetListColumnIdName(columnId);
}

// The message sink is made before the host, because the host keeps a reference to it. The report
// host reads m_connection.host through its callback on each call, so it sees a later change of
// host without being rebuilt.
void CWRBClientDlg::CreateViewHost() {
    RegisterBuiltViews();
    m_viewMessages = std::make_unique<CMessageBarSink>(g_messageBar);
    m_viewHost = std::make_unique<CViewHost>(*m_list, *m_viewMessages);
    // The platform's own word for a key a digits-only field drops, which a screen shows nowhere else.
    connect(m_list, &CMyListCtrl::InputRefused, this,
            [this] { m_viewMessages->ShowNotice(kDigitsOnlyNotice, kNoticeMs); });
    m_viewNeighbours = std::make_unique<CMainWindowNeighbours>([this] { ReloadDoorLists(); });
    SetViewNeighbours(m_viewNeighbours.get());
    m_reportHost = std::make_unique<CMainWindowReportHost>(
        *m_viewMessages, [this] { return m_connection.host; }, *m_list);
    SetReportHost(m_reportHost.get());
    ConnectCardLearningChoices();
}

// True when there is no host or the host lets the switch go on. False stops the caller from
// leaving the view.
bool CWRBClientDlg::SavePendingEdits() {
    if (m_viewHost == nullptr)
        return true;
    CServerSqlSession session(g_serverConnection, kUserQuerySlot);
    CMessageBoxPrompter prompter(this);
    // Before any view button is pressed, kViewNone is passed instead of g_currentView.
    const int view = m_currentViewButton != nullptr ? g_currentView : kViewNone;
    return m_viewHost->SavePendingEdits(view, session, prompter, g_columnSettings, g_operatorId);
}

// On false nothing here has changed: the widgets stay shown and the epoch stays, so the current
// view goes on as it was.
bool CWRBClientDlg::LeaveCurrentView(bool keepWidgets) {
    if (!SavePendingEdits())
        return false;
    if (!keepWidgets && m_filterBar != nullptr)
        m_filterBar->HideViewWidgets();
    // A load under way stops at its next row, what it still sends is dropped, and none starts until
    // the view is filled again.
    g_eventQueryReady = false;
    ++g_eventListEpoch;
    return true;
}

// g_viewSwitching stays true for the whole switch and is cleared on each way out. Pressing the
// button of the view already shown only relays out and re-enables Save and reload.
void CWRBClientDlg::OnViewButtonPressed(CToolButton* button) {
    g_viewSwitching = true;
    if (button != m_currentViewButton) {
        // The card-learning count and both card-learning choices are reset whenever another button
        // is pressed, before the pending edits are saved or refused.
        g_cardLearningCount = 0;
        if (m_filterBar != nullptr) {
            m_filterBar->CardLearningModeCombo()->setCurrentIndex(0);
            m_filterBar->CardLearningReaderCombo()->setCurrentIndex(0);
        }
        if (!LeaveCurrentView(false)) {
            // The operator stays: the button pressed shows itself released again.
            button->OnCommand(kViewButtonCommand);
            g_viewSwitching = false;
            EnableSaveAndReload(true);
            return;
        }
        if (LogOutIfReloginRequested()) {
            g_viewSwitching = false;
            return;
        }
        // The view number is the button's place in the button bar, or comes from its item id when
        // there is no bar.
        const int view =
            g_buttonBar != nullptr ? g_buttonBar->IndexOfWindow(button) : ViewOfButton(ItemId(button));
        // This must run while g_currentView still names the old view, because SwitchFilterRules
        // stores the old view's rules under g_currentView.
        if (!g_reloadingView)
            SwitchFilterRules(view);
        // The old button is released here. During a reload this pointer is null, so the pressed
        // button stays pressed.
        if (m_currentViewButton != nullptr)
            m_currentViewButton->OnCommand(kViewButtonCommand);
        // Both callbacks are cleared so that only those RegisterListNotifications sets for the new
        // view remain.
        m_list->SetCellEditNotify(0, nullptr);
        m_list->SetDeleteMarkNotify(0, nullptr);
        g_currentView = view;
        g_monitoredView = view;
        ShowView(view);
        m_currentViewButton = button;
    }
    g_viewSwitching = false;
    RecalcLayout();
    EnableSaveAndReload(true);
}

// Example: going from a filterable view A to a view without rules stores A's rules, hides the
// dialog and empties the SQL. Going back to A brings the stored rules into the dialog and rebuilds
// the SQL from them.
void CWRBClientDlg::SwitchFilterRules(int newView) {
    if (g_filterRulesDlg == nullptr)
        return;
    if (m_currentViewButton != nullptr && IsFilterableView(g_currentView)) {
        FilterRules rules;
        g_filterRulesDlg->CollectRules(rules);
        g_viewFilterRules.Store(g_currentView, std::move(rules));
    }
    if (IsFilterableView(newView)) {
        g_filterRulesDlg->SetViewFields(BuildViewFilterFields(newView, Text),
                                        g_viewFilterRules.Rules(newView));
        CurrentFilterSql = g_filterRulesDlg->BuildFilterSql(newView);
    } else {
        g_filterRulesDlg->hide();
        CurrentFilterSql.clear();
    }
}

void CWRBClientDlg::ShowView(int view) {
    const ViewCatalogueEntry* entry = CatalogueEntry(view);
    g_viewTitle = entry != nullptr ? Text(entry->titleKey) : std::string();
    m_list->setAccessibleDescription(QString::fromStdString(g_viewTitle));
    // Messages shown while the view loads leave its title readable.
    if (g_messageBar != nullptr)
        g_messageBar->KeepLeftClear(m_client->TitleRight(QString::fromStdString(g_viewTitle)) + kTitleGap);
    FilterBarSnapshot bar;
    if (m_filterBar != nullptr) {
        m_filterBar->ShowViewWidgets(view, g_reloadingView);
        // The view fills from the bar's values as they stand now, the keys held now included.
        bar = m_filterBar->RecordFillRequest();
    }
    if (m_viewHost != nullptr) {
        CServerSqlSession session(g_serverConnection, kUserQuerySlot);
        m_viewHost->Fill(view, session, bar, CurrentFilterSql, g_columnSettings);
    }
    RegisterListNotifications(view);
}

// Views not named here get no callback, since the caller cleared both callbacks before the fill.
void CWRBClientDlg::RegisterListNotifications(int view) {
    const auto cellEdited = [this](int) { OnCellEdited(); };
    switch (view) {
    case kViewUsers:
    case kViewDoorGroups:
    case kViewWorktime:
    case kViewValidParkingTickets:
        m_list->SetCellEditNotify(kCellEditedCommand, cellEdited);
        break;
    case kViewOperators:
        m_list->SetCellEditNotify(kCellEditedCommand, cellEdited);
        m_list->SetDeleteMarkNotify(kDeleteMarkCommand, [this](int) { OnDeleteMarkToggled(); });
        break;
    default:
        break;
    }
}

void CWRBClientDlg::ShowFilterRulesPanel() {
    if (g_filterRulesDlg == nullptr)
        return;
    // The panel is docked only on its first showing; m_filterRulesDocked keeps later clicks from
    // docking it again.
    if (!m_filterRulesDocked) {
        g_filterRulesDlg->DockToMainList();
        m_filterRulesDocked = true;
    }
    // Every click shows it: a panel already open comes to the front, where the operator looks for it.
    g_filterRulesDlg->show();
    g_filterRulesDlg->raise();
    g_filterRulesDlg->activateWindow();
}

// The filter SQL is rebuilt first, even when no view is shown. Example: with the users view shown,
// its edits are saved or refused. On success the same button is pressed again with
// m_currentViewButton cleared, so the full switch refills the view with the rules now in the
// dialog.
void CWRBClientDlg::SaveAndReloadView() {
    RefreshCurrentFilterSql();
    if (m_currentViewButton == nullptr)
        return;
    // The event list reloads through its loader, with the rules as they stand now.
    if (g_currentView == kViewEventList) {
        EventListRequest request = CurrentEventListRequest();
        request.filterSql = CurrentFilterSql;
        SetEventListRequest(std::move(request));
        // The flag only asks for the reload; nothing waits for it here, and the view is not left.
        g_eventListReload = true;
        return;
    }
    EnableSaveAndReload(false);
    if (!LeaveCurrentView(false)) {
        EnableSaveAndReload(true);
        return;
    }
    if (LogOutIfReloginRequested())
        return;
    CToolButton* button = m_currentViewButton;
    // Cleared so OnViewButtonPressed sees a different button and does not take its path for the
    // view already shown.
    m_currentViewButton = nullptr;
    g_reloadingView = true;
    OnViewButtonPressed(button);
    g_reloadingView = false;
}
