#pragma once

#include "app/login/CConnectionSettings.h"
#include "app/mainwindow/MainWindowScreens.h"
#include "app/mainwindow/ServerClock.h"
#include "platform/qt/DialogBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

class CFilterBar;
class CLoginPass;
class CMainWindowGuestPanels;
class CMainWindowNeighbours;
class CMainWindowReportHost;
class CMessageBarSink;
class CViewHost;
class CMyListCtrl;
class CMainWindowClient;
class CStopwatch;
class CToolButton;
class CWRBLoginDlg;
struct ClickedEventRow;
class QMenuBar;
class QTreeWidget;
struct RecordPanelOpening;
enum class RowMove;
namespace plat {
class InputObserver;
class WindowTimers;
struct HookedInput;
} // namespace plat

// The main window. Its start-up (OnInitDialog) reads the stored connection settings and the command
// line, runs the login until an operator is logged in (or gives up), and then builds the user
// interface around the main list and shows the first view the operator may see.
class CWRBClientDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kIdMainList = 1001;
    static constexpr int kFirstControlId = 5000;

    explicit CWRBClientDlg(QWidget* parent = nullptr);
    ~CWRBClientDlg() override;

    // The arguments after the program's path; the default is the application's.
    void SetCommandLine(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    // How each login dialog is run; the default runs it modally. Tests answer it themselves.
    using LoginDialogRunner = std::function<int(CWRBLoginDlg& dialog)>;
    void SetLoginDialogRunner(LoginDialogRunner runner) { m_runLoginDialog = std::move(runner); }

    // The whole start-up; false after it has ended the dialog (help shown, login cancelled).
    bool OnInitDialog();
    // OnInitDialog, then the modal run when the start-up succeeded.
    int DoModal();
    // Closes the panels and the connections; the start-up's counterpart, run when the window ends.
    void TearDown();

    CConnectionSettings& ConnectionSettings() { return m_connection; }
    CMyListCtrl* MainList() const { return m_list; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    CToolButton* CurrentViewButton() const { return m_currentViewButton; }
    CToolButton* ViewButton(int view) const;
    // The controls under the list; null until the start-up has built the user interface.
    CFilterBar* FilterBar() const { return m_filterBar; }

    // Chooses the menu bar by the operator's rights and translates it.
    void LoadMainMenu();
    // The one-item menu with the abort command, while a controller download runs.
    void LoadDownloadMenu();
    void OnMenuCommand(int commandId);
    // Closing for another operator's login: the program starts again once this one has closed.
    void OnLogout();
    // The save of the operator's own row asks for a new login: the logout follows once the leave of
    // the view that saved it has finished (closing itself becomes the logout).
    void RequestRelogin() { m_reloginRequested = true; }
    // Refills the event view's door filter list and the users view's download node list.
    void ReloadDoorLists();

    // The screens that the menus, buttons and timer open; tests replace some.
    MainWindowScreens& Screens() { return m_screens; }
    const CServerClock& ServerClock() const { return m_clock; }
    // The one-second timer's work (timer 1).
    void OnTimer(int id);

    // The list's area: the client without the header band, the button bar and the widget rows.
    QRect GetListRect() const;
    void RecalcLayout();

    // --- the views (CWRBClientDlgViews.cpp, CWRBClientDlgCellEdits.cpp) ---
    // Leaves the view shown: its pending edits are saved or dropped as the operator answers; false
    // keeps the operator in the view. Unless keepWidgets, the view's controls under the list go.
    bool LeaveCurrentView(bool keepWidgets);
    bool SavePendingEdits();
    // The filter button: the filter rules panel, centred over the list the first time it is shown.
    void ShowFilterRulesPanel();
    // "button_saveAndReload": the view shown is left (its edits saved) and filled again, keeping its
    // filter rules and dates.
    void SaveAndReloadView();
    // Before the reports and a reload use the filter outside a view switch.
    void RefreshCurrentFilterSql();
    CViewHost* ViewHost() const { return m_viewHost.get(); }

    // --- the guest payments (CWRBClientDlgGuests.cpp) ---
    // A single amount paid for a user (the user editor's pass payment): the pay mode, the invoice file,
    // the register, then event 67; true when taken and recorded.
    bool RecordUserPayment(std::uint32_t userId, std::int32_t amount);
    // The newest row of the ticket shown in the guest payment panel, 0 without one; the issuing panels
    // link new guests to it.
    std::uint32_t LastGuestId() const;

protected:
    // Enter and Escape never close the main window.
    void OnOK() override;
    void OnCancel() override;
    // Closing (the window manager's, the exit command, logout): refused while a download runs or
    // while the operator keeps the view's edits; writes the logout event.
    void OnClose() override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool RunLoginLoop(CStopwatch& stopwatch);
    // The logged-in operator works at the bonus terminal instead of this window, which ends with it.
    void RunBonusTerminalInstead(const std::string& issuer);
    void CreateConsole();
    void DestroyConsole();
    void ReadWebReportSettings();
    void BuildUserInterface(CStopwatch& stopwatch);
    void PrepareMainList();
    void CreateFonts();
    void CreateButtonBar();
    void CreateControls();
    void CreatePanels();
    void ArrangeTabOrder();
    void ShowFirstView();
    void OnViewButtonPressed(CToolButton* button);
    void CreateViewHost();
    void SwitchFilterRules(int newView);
    void ShowView(int view);
    void RegisterListNotifications(int view);
    void OnCellEdited();
    void OnDeleteMarkToggled();
    void ConnectCardLearningChoices();
    void OnCardLearningModeChosen(int index);
    void OnCardLearningReaderChosen(int index);
    // The dispatcher: every piece of operator input passes here before its widget handles it.
    void OnHookedMessage(const plat::HookedInput& input);
    void HandleCheckListClicks(const plat::HookedInput& input);
    void ConnectFilterBarButtons();
    void OnManualDoorButton(bool exitDoors, bool print);
    void OnComputationButton();
    void OnRightTemplatesButton();
    void OnBusServicesButton();
    void OnTodayButton();
    void OnDayStepButton(bool forward);
    void OnPeriodButton(int step);
    void OnDoorFilterButton();
    void CloseCheckListsOnOutsideClick(const plat::HookedInput& input);
    void ToggleAllOnHeaderDoubleClick(const plat::HookedInput& input, QTreeWidget* list);
    void OnDownloadButton(bool selectedOnly);
    void OnNtakProgramsButton();
    // The main list's double-clicks and row tracking (CWRBClientDlgListClicks.cpp).
    void HandleMainListInput(const plat::HookedInput& input);
    void TrackMainListRow(RowMove move, int rowUnderCursor);
    void OnMainListDoubleClick(int row, int column);
    void OpenUserEditor();
    void OpenRecordPanel(const RecordPanelOpening& opening, int row);
    void OpenWorktimeDay(int row);
    void ResolveAntiPassbackRow(int row);
    // The events view's double-click (CWRBClientDlgEventClicks.cpp).
    void OnEventRowDoubleClick(int row);
    // Each acts on the cells read at the click; `row` is only where the event was at that moment.
    void ResendPaymentRow(const ClickedEventRow& clicked, int row);
    void AcknowledgeAlarmRow(const ClickedEventRow& clicked, int row);
    void SettleParkingTicketRow(const ClickedEventRow& clicked);
    void ReprintReceiptRow(const ClickedEventRow& clicked);
    void CreateGuestPanel();
    // The supervisor's name and password, checked by the server's login on a link of its own.
    bool SupervisorLogsIn(const std::string& name, const std::string& password) const;
    void WriteLogoutEvent();
    // After a leave of the view: the logout a save asked for; true when the window closed for it.
    bool LogOutIfReloginRequested();
    std::string PersonText() const;
    void RestorePlacement();
    void UpdateClock();
    void RollEventViewDayOver();
    void LookForUnknownPlate();
    void StartTimer();
    void ShowLoginConsole();
    void ShowAbout();
    void LoadPictures();
    void ReadBarcodeScaling();
    QWidget* TopLevelForMessages() const;

    CConnectionSettings m_connection;
    std::optional<std::vector<std::string>> m_arguments;
    LoginDialogRunner m_runLoginDialog;
    QMenuBar* m_menuBar;
    CMainWindowClient* m_client;
    CMyListCtrl* m_list;
    std::array<CToolButton*, 17> m_viewButtons{};
    CToolButton* m_currentViewButton = nullptr;
    int m_filterAreaHeight = 0;
    CFilterBar* m_filterBar = nullptr;
    std::vector<std::string> m_permittedDoorTexts;
    std::vector<int> m_guestPreferences;
    std::unique_ptr<plat::InputObserver> m_inputObserver;
    std::unique_ptr<CMessageBarSink> m_viewMessages;
    std::unique_ptr<CMainWindowNeighbours> m_viewNeighbours;
    std::unique_ptr<CMainWindowGuestPanels> m_guestPanels;
    std::unique_ptr<CMainWindowReportHost> m_reportHost;
    std::unique_ptr<CViewHost> m_viewHost;
    bool m_filterRulesDocked = false;
    std::unique_ptr<plat::WindowTimers> m_timers;
    MainWindowScreens m_screens;
    CServerClock m_clock;
    CLicensePlateWatch m_plateWatch;
    // Moves and sizes are stored only after the placement was restored at the first show.
    bool m_firstShowDone = false;
    bool m_logoutRequested = false;
    bool m_reloginRequested = false;
    bool m_closed = false;
    bool m_tornDown = false;
};

// The running main window, set at the very start of its start-up.
extern CWRBClientDlg* g_mainDlg;
