// The main window's start-up: settings, command line, the login loop and the user interface.
#include "app/login/CLoginConsole.h"
#include "app/login/CLoginPass.h"
#include "app/login/CWRBLoginDlg.h"
#include "app/login/LoginTexts.h"
#include "app/mainwindow/CButtonBar.h"
#include "app/mainwindow/CFilterBar.h"
#include "app/mainwindow/CMainWindowClient.h"
#include "app/mainwindow/CStopwatch.h"
#include "app/mainwindow/CWRBClientDlg.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/ViewSwitching.h"
#include "app/mainwindow/MainWindowMonitor.h"
#include "app/panels/CAreaCapacityDlg.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CFirmVehiclesDlg.h"
#include "app/shell/CAppObjects.h"
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "common/StoredValues.h"
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "guest/CGuestClientDlg.h"
#include "guest/CGuestInfoDlg.h"
#include "guest/GuestSettings.h"
#include "guest/bonus/CBonusTerminalDlg.h"
#include "guest/issuing/CBarcodeClientDlg.h"
#include "net/NetworkStartup.h"
#include "net/ServerConnections.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IKeyState.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/InputObserver.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/TabRing.h"
#include "ui/LanguageTranslation.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/CToolButton.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/pictures/CBitmapHolder.h"
#include "views/filter/CFilterRulesDlg.h"
#include "views/frame/ViewCatalogue.h"

#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QIcon>
#include <QWindow>

namespace {

// How long the start-up waits for the window system to show the console before it blocks.
constexpr int kConsoleExposeWaitMs = 500;

// Looks up a text of the language table, with an optional prefix and suffix that the table
// applies.
std::string Text(std::string_view key, std::string_view prefix = {}, std::string_view suffix = {}) {
    return g_languageTable.GetText(key, prefix, suffix);
}

std::vector<std::string> ApplicationArguments() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    // Index 0 is the program itself, so "prog -x" gives {"-x"}.
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());
    return arguments;
}

} // namespace

// Runs in a fixed order: settings, command line, login loop, and then either the bonus terminal or
// the main user interface. It returns false when help was shown, the login was cancelled or the
// bonus terminal ran, and each of those has already ended the dialog. True means the interface is
// built and exec may run.
bool CWRBClientDlg::OnInitDialog() {
    setWindowIcon(QIcon(QStringLiteral(":/icons/128.png")));
    ReadBarcodeScaling();
    g_mainDlg = this;

    // The dispatcher watches all operator input beside the normal handling.
    m_inputObserver = std::make_unique<plat::InputObserver>();
    // Installed on the application, so the observer sees input meant for every widget, the main
    // list's viewport included.
    qApp->installEventFilter(m_inputObserver.get());
    connect(m_inputObserver.get(), &plat::InputObserver::Observed, this, &CWRBClientDlg::OnHookedMessage);

    LoadPictures();
    // Seeds std::rand from the steady clock, so each run draws a different sequence.
    std::srand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    m_permittedDoorTexts.clear();
    m_guestPreferences.clear();
    // Sockets are started before any connection is used below.
    WinSockStartup();
    // The UI thread's connection may ask the operator itself (a proxy that does not answer).
    g_serverConnection.SetMessageBoxHandler(
        [](const std::string& text) { plat::ShowMessage(nullptr, text, "KorvantaClient"); });
    // Stored settings are read before the command line, so that the switches can override them
    // next.
    m_connection.ReadFromMainKey();

    // Arguments handed in through m_arguments take the place of the process's own.
    const CommandLineSwitches switches = ScanCommandLine(m_arguments ? *m_arguments : ApplicationArguments());
    if (switches.help) {
        plat::ShowMessage(nullptr, kCommandLineHelpText, "KorvantaClient", plat::MessageButtons::Ok,
                          plat::MessageIcon::Information);
        EndDialog(plat::kIdCancel);
        return false;
    }
    // Always overwritten by the switch, so an autoConnect stored as on is cleared when the switch
    // is absent.
    m_connection.autoConnect = switches.autoConnect;

    // Each login attempt restarts the stopwatch, so the "All done" time counts from the last
    // successful login dialog.
    CStopwatch stopwatch;
    if (!RunLoginLoop(stopwatch))
        return false;
    if (switches.bonusTerminal) {
        // In bonus terminal mode the main window is never shown.
        RunBonusTerminalInstead(switches.bonusIssuer);
        return false;
    }

    raise();
    activateWindow();
    BuildUserInterface(stopwatch);
    return true;
}

int CWRBClientDlg::DoModal() {
    // When start-up failed, gives back the code that EndDialog set (kIdCancel) without entering
    // the event loop.
    if (!OnInitDialog())
        return result();
    return exec();
}

void CWRBClientDlg::ReadBarcodeScaling() {
    const std::optional<std::string> scaling = ReadStored(stored::kBarcodeScaling);
    // The stored text is passed as null when missing, and the clamped value is written back with
    // three decimals. A missing or out-of-range setting is therefore replaced in storage.
    g_barcodeScaling = ClampBarcodeScaling(scaling ? &*scaling : nullptr);
    WriteStored(stored::kBarcodeScaling, plat::FormatFixed(g_barcodeScaling, 3));
}

void CWRBClientDlg::LoadPictures() {
    g_ticketLogo.Load("IDC_TICKET_LOGO");
    // The ticket logo loads in any case. The bitmaps need g_appObjects.
    if (g_appObjects == nullptr)
        return;
    g_appObjects->headerBitmap = QImage(QStringLiteral(":/bitmaps/169.png"));
    g_appObjects->aboutBitmap = QImage(QStringLiteral(":/bitmaps/170.png"));
    // The pointers stay null for an image that failed to load, so users can test them instead of
    // checking for an empty image.
    g_headerBitmapBits = g_appObjects->headerBitmap.isNull() ? nullptr : &g_appObjects->headerBitmap;
    g_aboutBitmapBits = g_appObjects->aboutBitmap.isNull() ? nullptr : &g_appObjects->aboutBitmap;
}

bool CWRBClientDlg::RunLoginLoop(CStopwatch& stopwatch) {
    // Each attempt starts clean: the previous console is destroyed, and the door texts and guest
    // preferences from a failed pass are cleared. Only a cancelled login dialog leaves the loop
    // without success. A failed pass shows the dialog again.
    for (;;) {
        DestroyConsole();
        m_permittedDoorTexts.clear();
        m_guestPreferences.clear();
        CWRBLoginDlg login(m_connection);
        // m_runLoginDialog, when set, replaces the modal login dialog.
        const int answer = m_runLoginDialog ? m_runLoginDialog(login) : login.DoModal();
        if (answer != plat::kIdOk) {
            EndDialog(plat::kIdCancel);
            return false;
        }
        stopwatch.Restart();
        ReadWebReportSettings();
        // The console is created between the dialog and the pass, because the pass writes its
        // progress to *g_loginConsole.
        CreateConsole();

        CLoginPass::Hooks hooks;
        hooks.showMessage = [this](const std::string& text) {
            plat::ShowMessage(TopLevelForMessages(), text, "KorvantaClient");
        };
        hooks.loadMainMenu = [this] { LoadMainMenu(); };
        CLoginPass pass(g_serverConnection, g_monitorConnection, m_connection, *g_loginConsole,
                        std::move(hooks));
        const bool loggedIn = pass.Run();
        // An empty caption from the pass leaves the window title unchanged.
        if (!pass.Caption().empty())
            setWindowTitle(QString::fromStdString(pass.Caption()));
        // Taken even when the login failed. The next attempt clears them first.
        m_permittedDoorTexts = pass.PermittedDoorTexts();
        m_guestPreferences = pass.GuestPreferences();

        // The last settings typed survive a failed login too.
        if (!m_connection.WriteToMainKey()) {
            g_loginConsole->AppendTimestamp();
            g_loginConsole->AppendText("The connection settings could not be saved.\r\n");
        }
        // The translations and locale switch only after a successful login, when the operator's
        // language table is known.
        if (loggedIn) {
            // Qt's own dialogs and buttons speak the operator's language from here on.
            const QLocale locale = LanguageTableLocale(g_languageTableName);
            plat::UseQtTranslations(locale);
            setLocale(locale);
            return true;
        }
    }
}

void CWRBClientDlg::RunBonusTerminalInstead(const std::string& issuer) {
    // Ends like OnClose does, with the logout event and kIdCancel. No restart is asked for.
    DestroyConsole();
    RunBonusTerminal(issuer);
    WriteLogoutEvent();
    EndDialog(plat::kIdCancel);
}

QWidget* CWRBClientDlg::TopLevelForMessages() const {
    // Messages shown during login are parented to the console. Without a console they have no
    // parent.
    return g_loginConsole != nullptr ? static_cast<QWidget*>(g_loginConsole.data()) : nullptr;
}

void CWRBClientDlg::ReadWebReportSettings() {
    // Both values are kept per session. A missing value is written with the current default, so
    // the store holds it from then on.
    const std::string& session = m_connection.sessionName;
    if (const auto prefix = ReadStored(stored::kHttpPrefix, session))
        g_httpPrefix = *prefix;
    else
        WriteStored(stored::kHttpPrefix, g_httpPrefix, session);
    if (const auto port = ReadStored(stored::kHttpPort, session))
        g_httpPort = *port;
    else
        WriteStored(stored::kHttpPort, g_httpPort, session);
}

void CWRBClientDlg::CreateConsole() {
    auto* console = new CLoginConsole;
    // Closing the console window must not delete it: only DestroyConsole does that, and the
    // globals keep pointing at it until then.
    console->setAttribute(Qt::WA_DeleteOnClose, false);
    console->OnInitDialog();
    console->show();
    // The start-up blocks in the connection next: let the window system show the console first.
    QElapsedTimer waited;
    waited.start();
    // Waits at most kConsoleExposeWaitMs, handling events in slices of 20 ms without user input.
    // It stops early once the window is exposed, or when it has no native window.
    while (console->windowHandle() != nullptr && !console->windowHandle()->isExposed() &&
           waited.elapsed() < kConsoleExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    console->repaint();
    g_loginConsole = console;
    // Both connections log to the console from now on.
    g_serverConnection.SetLogSink(console);
    g_monitorConnection.SetLogSink(console);
}

void CWRBClientDlg::DestroyConsole() {
    // The log sinks are cleared before the delete, so neither connection writes into the console
    // while or after it is destroyed.
    g_serverConnection.SetLogSink(nullptr);
    g_monitorConnection.SetLogSink(nullptr);
    delete g_loginConsole.data();
    g_loginConsole = nullptr;
}

void CWRBClientDlg::BuildUserInterface(CStopwatch& stopwatch) {
    // The order matters. CreateControls needs the fonts from CreateFonts. The filter bar's check
    // boxes fit their texts only after translation. The tab order needs the filter bar and panels,
    // and the first view is shown last.
    PrepareMainList();
    g_loginConsole->AppendTimestamp();
    g_loginConsole->AppendText("Initializing user interface... ");
    CreateFonts();
    CreateButtonBar();
    CreateControls();
    TranslateWindow(g_languageTable, this);
    if (m_filterBar != nullptr)
        m_filterBar->FitCheckBoxesToTexts();
    CreatePanels();
    CreateViewHost();
    ArrangeTabOrder();
    ShowFirstView();

    g_loginConsole->AppendText("Done.\r\n");
    g_loginConsole->AppendTimestamp();
    g_loginConsole->AppendText("All done in " + ElapsedTimeText(stopwatch.ElapsedMs()) + ".\r\n");
    StartTimer();
    StartMainWindowMonitor(*this);
    // The console's log is kept in g_consoleLogText, so ShowLoginConsole can show it again after
    // the console is gone.
    g_consoleLogText = g_loginConsole->GetText();
    DestroyConsole();
}

void CWRBClientDlg::CreateFonts() {
    if (g_appObjects == nullptr)
        return;
    // All fonts are in g_appObjects and are created only when it exists. The sizes are 36 for the
    // big fonts, 12 for controls and 20 for headers.
    g_appObjects->bigItalicFont = plat::FontFromLogfont("Arial Black", 36, plat::kFontWeightNormal, true);
    g_appObjects->bigFont = plat::FontFromLogfont("Arial Black", 36, plat::kFontWeightNormal);
    g_appObjects->controlFont = plat::FontFromLogfont("Tahoma", 12, plat::kFontWeightNormal);
    g_appObjects->controlBoldFont = plat::FontFromLogfont("Tahoma", 12, plat::kFontWeightBold);
    g_appObjects->headerFont = plat::FontFromLogfont("Tahoma", 20, plat::kFontWeightBold);
}

void CWRBClientDlg::CreateButtonBar() {
    std::vector<CButtonBarItem> items;
    // One item per catalogue view, in catalogue order, so an item's index matches its view number.
    // Views the operator may not see get a hidden item, not a missing one.
    for (int view = 0; view < kViewCount; ++view) {
        const ViewCatalogueEntry& entry = kViewCatalogue[static_cast<std::size_t>(view)];
        CButtonBarItem item;
        item.window = m_viewButtons[static_cast<std::size_t>(view)];
        item.controlId = entry.buttonId;
        item.iconId = entry.iconId;
        item.visible = (g_viewRights & entry.viewRightMask) != 0;
        item.tooltip = Text(entry.titleKey);
        items.push_back(std::move(item));
    }
    if (g_buttonBar != nullptr)
        g_buttonBar->Create(this, std::move(items), 48, 48, 32, 32);
}

void CWRBClientDlg::CreateControls() {
    if (g_appObjects == nullptr)
        return;
    // Replaces any earlier filter bar. Its controls are registered under consecutive ids in the
    // bar's order, so the third control gets kFirstControlId + 2.
    delete m_filterBar;
    m_filterBar = new CFilterBar(g_filterBarState, *g_controlFont, *g_controlBoldFont, m_client);
    int id = kFirstControlId;
    for (QWidget* control : m_filterBar->ControlsInIdOrder())
        RegisterItem(id++, control);
    ConnectFilterBarButtons();
}

void CWRBClientDlg::CreatePanels() {
    CAppObjects* objects = g_appObjects;
    if (objects == nullptr)
        return;
    // The message bar comes first, inside the client area.
    objects->Adopt(g_messageBar, new CMessageBar(m_client));
    // Hands the panel back, so that creation, translation and a further call can chain on one
    // line.
    auto translated = [](auto* panel) {
        TranslateWindow(g_languageTable, panel);
        return panel;
    };

    translated(objects->Adopt(g_userEditDlg, new CUserEditDlg(this)))
        ->SetPaymentBooking(
            [this](std::uint32_t userId, std::int32_t amount) { return RecordUserPayment(userId, amount); });

    auto* userInfo = translated(objects->Adopt(g_userInfoDlg, new CUserInfoDlg(this)));
    // Without the tickets right, the panel keeps its left half plus 6 pixels: a width of 400
    // becomes 206. The close button moves to 2 pixels from the new right edge at the top.
    if (!HasRight(g_viewRights, RightMask::kTickets)) {
        // Without parking the panel shows only its left half.
        userInfo->setFixedSize(userInfo->width() / 2 + 6, userInfo->height());
        if (QWidget* parking = userInfo->Item(CUserInfoDlg::kIdParkingPart))
            parking->hide();
        if (QWidget* close = userInfo->Item(CUserInfoDlg::kIdClose))
            close->move(userInfo->width() - close->width() - 2, 0);
        userInfo->DockToMainList();
    }

    // Created after login, so the guest preferences it uses are filled.
    CreateGuestPanel();

    translated(objects->Adopt(g_departmentEditDlg, new CDepartmentEditDlg(this)));
    translated(objects->Adopt(g_workGroupEditDlg, new CWorkGroupEditDlg(this)));
    translated(objects->Adopt(g_doorGroupEditDlg, new CDoorGroupEditDlg(this)));
    translated(objects->Adopt(g_doorGroupGuestEditDlg, new CDoorGroupGuestEditDlg(this)));
    translated(objects->Adopt(g_timezoneEditDlg, new CTimezoneEditDlg(this)));
    translated(objects->Adopt(g_barcodeClientDlg, new CBarcodeClientDlg(this)))->ReloadLists(false);
    translated(objects->Adopt(g_guestClientDlg, new CGuestClientDlg(this)));
    translated(objects->Adopt(g_areaCapacityDlg, new CAreaCapacityDlg(this)));
    translated(objects->Adopt(g_firmVehiclesDlg, new CFirmVehiclesDlg(this)));

    // The manual door opening panel belongs to the desktop but docks against this window's list.
    auto* doorOpen = objects->Adopt(g_doorOpenDlg, new CDoorOpenDlg);
    // The main window is set before docking, because the panel docks against this window's list.
    doorOpen->SetMainWindow(this);
    doorOpen->DockToMainList();
    doorOpen->SetNoteName(PersonText());
    translated(doorOpen);
    // The doors the operator may open: those of the door group, every door without one.
    doorOpen->PrepareDoorList(Text("report_1_door", "[BUS/ID/CH] "), m_permittedDoorTexts);

    auto* filterRules = objects->Adopt(g_filterRulesDlg, new CFilterRulesDlg(this));
    filterRules->DockToMainList();
    translated(filterRules);
}

void CWRBClientDlg::ArrangeTabOrder() {
    // As the window reads: the view buttons, the list, the controls under it left to right; from
    // there on into the open panels and back.
    std::vector<QWidget*> order(m_viewButtons.begin(), m_viewButtons.end());
    order.push_back(m_list);
    if (m_filterBar != nullptr) {
        for (QWidget* control : m_filterBar->TabOrder())
            order.push_back(control);
    }
    // Chains neighbours pairwise: for widgets A, B and C this sets A to B and B to C.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The lambda reads the panel globals each time it is called, so the ring always sees their
    // current values.
    plat::TabRing::SetWindows([this] {
        return std::vector<QWidget*>{this, g_filterRulesDlg, g_areaCapacityDlg, g_firmVehiclesDlg,
                                     g_doorOpenDlg};
    });
}

void CWRBClientDlg::ShowFirstView() {
    // The current view is reset to -1 with no button, so pressing the first visible button counts
    // as a change of view. When no button is visible, only the layout is recalculated.
    m_currentViewButton = nullptr;
    g_currentView = -1;
    const CButtonBarItem* first = g_buttonBar != nullptr ? g_buttonBar->FirstVisibleItem() : nullptr;
    if (first == nullptr || first->window == nullptr) {
        RecalcLayout();
        return;
    }
    first->window->Press();
}

void CWRBClientDlg::PrepareMainList() {
    // The modifier keys are read once, here at start-up, and the choice holds until the program
    // ends.
    m_list->SetColumnNameCallback(FormatColumnIdHeader);
    // Ctrl and Shift held at this moment show the columns' ids instead of their captions for the whole
    // run.
    const Qt::KeyboardModifiers held = plat::CurrentKeyState().AsyncModifiers();
    if (held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::ShiftModifier))
        m_list->SetShowColumnIds(true);
}
