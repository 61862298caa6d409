/*
 * Builds the manual door panel as a framed list without an owner widget, and turns a left double
 * click on a door row into the note dialog and a door-open request over the shared server
 * connection. The row text carries the door address; a row DoorAddressFromRowText cannot parse, or
 * a cancelled note, does nothing. An event filter on the list's viewport catches the double click
 * and passes every event on.
 */
#include "app/panels/CDoorOpenDlg.h"

#include "app/panels/CRecordMessageDlg.h"
#include "app/panels/ManualDoorOpening.h"
#include "net/ServerConnections.h"
#include "ui/list/CMyListCtrl.h"

#include <QGroupBox>
#include <QMouseEvent>

QPointer<CDoorOpenDlg> g_doorOpenDlg;

namespace {

constexpr int kDoorColumnWidth = 416;
constexpr int kNoColumnId = -1;

} // namespace

// With no owner it stays a top-level window; the manual door stack place puts it after the two
// occupancy panels.
CDoorOpenDlg::CDoorOpenDlg()
    : CLivePanel(nullptr, QSize(460, 320), kManualDoorStack), m_doors(new CMyListCtrl(this)) {
    auto* frame = new QGroupBox(QStringLiteral("Kézi ajtónyitás"), this);
    frame->setGeometry(6, 28, 448, 284);
    frame->lower();
    m_doors->setGeometry(14, 48, 432, 256);
    m_doors->setAccessibleName(QStringLiteral("Nyitható ajtók"));
    // The key of the menu item that shows it: translated, it names the panel to screen readers.
    setWindowTitle(QStringLiteral("menu_showManualOpenWindow"));
    // Mouse events land on the viewport, not on the list widget itself, so the filter watches the
    // viewport.
    m_doors->viewport()->installEventFilter(this);
}

void CDoorOpenDlg::PrepareDoorList(const std::string& caption, const std::vector<std::string>& doors) {
    // The list is reset before its single column goes in, so calling this again rebuilds the list
    // rather than adding a second column.
    m_doors->Reset(ListPopup());
    m_doors->InsertColumnWithId(0, ListColumnDescription{caption, ColumnAlign::Left, kDoorColumnWidth},
                                kDoorColumnWidth, kNoColumnId);
    for (const std::string& door : doors)
        m_doors->InsertItem(m_doors->GetItemCount(), door);
}

CDoorOpenDlg::~CDoorOpenDlg() = default;

void CDoorOpenDlg::SetMainWindow(QWidget* mainWindow) {
    SetDockTarget(mainWindow);
}

bool CDoorOpenDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_doors->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex hit = m_doors->indexAt(mouse->position().toPoint());
        // Other buttons and double clicks below the last row do nothing here.
        if (mouse->button() == Qt::LeftButton && hit.isValid())
            OpenDoorAtRow(hit.row());
    }
    return CLivePanel::eventFilter(watched, event);
}

void CDoorOpenDlg::OpenDoorAtRow(int row) {
    const std::string text = m_doors->GetItemText(row, 0);
    const std::optional<std::uint32_t> door = DoorAddressFromRowText(text);
    if (!door)
        return;
    RecordMessageForm form;
    form.AddEntry(text, *door);
    const std::optional<RecordMessageForm::Answer> answer = AskRecordMessage(form);
    if (!answer)
        return;
    // The note's person text is the name set at start-up; the write's outcome goes to the message
    // bar.
    ShowServerWriteError(OpenDoorByHand(g_serverConnection, *door, m_noteName, answer->note));
}
