/*
 * Runs the bonus terminal window: a ticket-number edit, a status line and a day list that grows by
 * one row per processed ticket. The BonusTerminal that does the work is created only on the first
 * non-spontaneous show. The same step restores the stored window placement and, when a scanner
 * device is configured, starts a 100 ms timer that polls it. Typed numbers reach ProcessTicket
 * through OnOK, and scanned lines through PollScanner, which fills the edit and then calls OnOK.
 * Move and resize events store the normal position and size, and closing stores the maximized flag
 * and stops the timer.
 */
#include "guest/bonus/CBonusTerminalDlg.h"

#include "common/StoredValues.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/ITimerService.h"
#include "ui/controls/CNumberEdit.h"
#include "ui/controls/PlainLabel.h"
#include "views/frame/CServerSqlSession.h"

#include <array>
#include <chrono>

#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>

namespace {

// Initial size in dialog units; a stored positive size replaces it on first show.
constexpr int kWidthDlu = 629;
constexpr int kHeightDlu = 220;
// The connection slot on which RunBonusTerminal opens the terminal's session.
constexpr int kTerminalSlot = 3;
// Scanner polling period. Each tick reads at most one line.
constexpr std::chrono::milliseconds kScanPoll{100};
// A stored corner below this centres the window.
constexpr int kUnplaced = -30000;

struct ListColumn {
    const char* caption;
    int width;
};

constexpr std::array<ListColumn, 7> kColumns = {{
    {"Időpont", 120},
    {"Jegy száma", 80},
    {"Esemény", 220},
    {"Érkezés", 120},
    {"Meglévő egységek", 120},
    {"Kiadott egységek", 120},
    {"Kedvezmény vége", 120},
}};

// Stored values are unsigned 32-bit. Reading them back as signed lets a window left of or above
// the primary screen keep its negative coordinate: -10 is written as 4294967286 by moveEvent and
// reads back as -10.
int Signed(std::uint32_t stored) {
    return static_cast<std::int32_t>(stored);
}

} // namespace

// m_session is a reference, so the session must outlive the dialog. In RunBonusTerminal both are
// locals of one scope, with the session declared first.
CBonusTerminalDlg::CBonusTerminalDlg(ISqlSession& session, std::string issuer, BonusDayLog log,
                                     QWidget* parent)
    : plat::DialogBase(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_session(session), m_issuer(std::move(issuer)), m_log(std::move(log)) {
    setWindowTitle(QString::fromStdString(m_issuer + " - " + kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/128.png")));
    setFont(plat::DialogFont());
    setSizeGripEnabled(true);
    // A resize rather than a fixed size: the window has a size grip and min/max buttons, and
    // LayOut stretches the status line and the list to whatever size it gets.
    resize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    BuildControls();
}

CBonusTerminalDlg::~CBonusTerminalDlg() = default;

// The status line and the list get no geometry here. LayOut, called last, sizes them from the
// window.
void CBonusTerminalDlg::BuildControls() {
    m_numberLabel = new PlainLabel(QStringLiteral("Pakolójegy száma:"), this);
    m_numberLabel->setGeometry(plat::DluRectToPixels(7, 9, 70, 8));
    m_number = new CNumberEdit(this);
    m_number->setGeometry(plat::DluRectToPixels(80, 7, 120, 12));
    m_number->setAlignment(Qt::AlignHCenter);
    m_number->setAccessibleName(QStringLiteral("Parkolójegy száma"));
    m_numberLabel->setBuddy(m_number);

    m_status = new PlainLabel(this);
    m_status->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_status->setAccessibleName(QStringLiteral("Állapot"));

    m_list = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
    m_list->setAccessibleName(QStringLiteral("Napi lista"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setWordWrap(false);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        m_list->setHorizontalHeaderItem(static_cast<int>(i),
                                        new QTableWidgetItem(QString::fromUtf8(kColumns[i].caption)));
        m_list->setColumnWidth(static_cast<int>(i), kColumns[i].width);
    }

    RegisterItem(kIdTicketNumber, m_number);
    RegisterItem(kIdStatus, m_status);
    RegisterItem(kIdDayList, m_list);
    LayOut();
}

// Guards calls that come before BuildControls has created the list, such as from the constructor's
// resize; there is nothing to lay out yet.
void CBonusTerminalDlg::LayOut() {
    if (m_list == nullptr)
        return;
    // Only the top and height of these rects are used. Both widths are the window width minus the
    // list's left inset on each side, e.g. a 10 px inset in a 900 px window gives 880 px.
    const QRect status = plat::DluRectToPixels(7, 24, 0, 10);
    const QRect list = plat::DluRectToPixels(7, 38, 0, 0);
    const int inset = list.left();
    m_status->setGeometry(inset, status.top(), std::max(0, width() - 2 * inset), status.height());
    // The list reaches down to the bottom, less the same inset. std::max keeps the sizes at zero
    // or more in a window smaller than its margins.
    m_list->setGeometry(inset, list.top(), std::max(0, width() - 2 * inset),
                        std::max(0, height() - list.top() - inset));
}

// Spontaneous shows come from the window system, for example a restore. Only the first show the
// program itself asks for places the window and creates the terminal.
void CBonusTerminalDlg::showEvent(QShowEvent* event) {
    if (!m_placed && !event->spontaneous())
        PlaceOnFirstShow();
    plat::DialogBase::showEvent(event);
}

void CBonusTerminalDlg::PlaceOnFirstShow() {
    // Set first, so this runs once per dialog. From here on, moveEvent and resizeEvent may store
    // placement; the constructor's resize never is.
    m_placed = true;
    const int x = Signed(ReadStoredOrDefault(stored::kBonusWindowX));
    const int y = Signed(ReadStoredOrDefault(stored::kBonusWindowY));
    const int storedWidth = Signed(ReadStoredOrDefault(stored::kBonusWindowWidth));
    const int storedHeight = Signed(ReadStoredOrDefault(stored::kBonusWindowHeight));
    const bool maximized = ReadStoredOrDefault(stored::kBonusWindowMaximized) != 0;
    const BonusTerminalSettings settings = ReadBonusTerminalSettings();
    // The terminal and its settings are read here, not in the constructor. Until this runs, OnOK
    // ignores all input.
    m_terminal = std::make_unique<BonusTerminal>(m_session, settings, m_issuer, m_log);

    // A stored width or height of zero or less keeps the constructor's size.
    if (storedWidth > 0 && storedHeight > 0)
        resize(storedWidth, storedHeight);
    // Either coordinate below -30000 centres the window on the primary screen's available area.
    // With no primary screen, the window stays where it is.
    if (x < kUnplaced || y < kUnplaced) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    } else {
        move(x, y);
    }
    // Maximizing comes after the move and resize, which set the normal geometry behind the
    // maximized window.
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    // An empty device name means no scanner: no timer is made and only typed numbers are
    // processed.
    if (!settings.scannerDevice.empty()) {
        m_scanner.SetDevice(settings.scannerDevice);
        m_scanTimer = plat::CurrentTimerService().CreateTimer([this] { PollScanner(); });
        m_scanTimer->Start(kScanPoll);
    }
}

void CBonusTerminalDlg::moveEvent(QMoveEvent* event) {
    plat::DialogBase::moveEvent(event);
    // Only the position of a placed, visible, normal window is stored, so a maximized or minimized
    // position never replaces the normal one. A negative coordinate is cast to unsigned here and
    // restored by Signed.
    if (m_placed && isVisible() && !isMaximized() && !isMinimized()) {
        WriteStored(stored::kBonusWindowX, static_cast<std::uint32_t>(pos().x()));
        WriteStored(stored::kBonusWindowY, static_cast<std::uint32_t>(pos().y()));
    }
}

void CBonusTerminalDlg::resizeEvent(QResizeEvent* event) {
    plat::DialogBase::resizeEvent(event);
    // Relays out on every resize, before the size is possibly stored, so the list and status
    // always track the window.
    LayOut();
    if (m_placed && isVisible() && !isMaximized() && !isMinimized()) {
        WriteStored(stored::kBonusWindowWidth, static_cast<std::uint32_t>(width()));
        WriteStored(stored::kBonusWindowHeight, static_cast<std::uint32_t>(height()));
    }
}

// An empty optional from ProcessTicket leaves both the typed text and the status as they are. Only
// an answered ticket clears the edit.
void CBonusTerminalDlg::OnOK() {
    if (m_terminal == nullptr)
        return;
    const std::optional<BonusTicketOutcome> outcome =
        m_terminal->ProcessTicket(m_number->text().toStdString());
    if (!outcome)
        return;
    // An outcome may carry a status without a row; the status line is set either way.
    if (outcome->row)
        AppendRow(*outcome->row);
    m_status->setText(QString::fromStdString(outcome->status));
    m_number->clear();
}

// Painting is paused while the cells are set, so the list repaints once. Each string of the record
// fills the column of the same index, and the new row is then scrolled into view.
void CBonusTerminalDlg::AppendRow(const BonusLogRecord& row) {
    m_list->setUpdatesEnabled(false);
    const int at = m_list->rowCount();
    m_list->insertRow(at);
    for (std::size_t column = 0; column < row.size(); ++column)
        m_list->setItem(at, static_cast<int>(column),
                        new QTableWidgetItem(QString::fromStdString(row[column])));
    m_list->setUpdatesEnabled(true);
    m_list->scrollToItem(m_list->item(at, 0));
}

// At most one line per tick. A scanned line replaces anything typed in the edit before OnOK reads
// it.
void CBonusTerminalDlg::PollScanner() {
    const std::optional<std::string> line = m_scanner.ReadLine();
    if (!line)
        return;
    m_number->setText(QString::fromStdString(*line));
    OnOK();
}

// The maximized flag is stored only here, while position and size are stored as they change. The
// scanner timer is stopped before the dialog ends.
void CBonusTerminalDlg::OnClose() {
    WriteStored(stored::kBonusWindowMaximized, isMaximized() ? 1 : 0);
    if (m_scanTimer)
        m_scanTimer->Stop();
    EndDialog(plat::kIdCancel);
}

// Locals are destroyed in reverse order, so the dialog goes before the session it refers to.
void RunBonusTerminal(const std::string& issuer) {
    CServerSqlSession session(g_serverConnection, kTerminalSlot);
    CBonusTerminalDlg terminal(session, issuer, BonusDayLog::ForProgram());
    plat::RunModal(terminal);
}
