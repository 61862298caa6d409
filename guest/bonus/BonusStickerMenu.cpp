/*
 * Runs the bonus sticker command. It reads the saved sheet and the server list, shows the print
 * dialog and turns its fields into an order. It then hands the order to the print run and warns
 * the operator when the run printed fewer stickers than asked. The session is opened and closed
 * once for the server list and again inside the run.
 */
#include "guest/bonus/BonusStickerMenu.h"

#include "common/OperatorSession.h"
#include "guest/bonus/BonusStickerRun.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "guest/bonus/CBonusPrintDlg.h"
#include "guest/printing/CTicketPrinter.h"
#include "net/ServerConnections.h"
#include "platform/qt/IDialogRunner.h"
#include "platform/qt/IMessageBox.h"
#include "ui/WindowHelpers.h"
#include "views/frame/CServerSqlSession.h"

namespace {

constexpr int kStickerSlot = 0;

// The accounts of the servers a sticker may belong to; none when the server cannot be asked.
std::vector<std::string> ReadServerNames(ISqlSession& session) {
    std::vector<std::string> names;
    if (session.Open() != ISqlSession::OpenResult::kOpen)
        return names;
    // The closer is made only after a successful open. Read's result is ignored, so a failed read
    // leaves whatever names were collected.
    SqlSessionCloser closer(session);
    session.Read(kBonusServerAccountsStatement, [&](const ResultRow& row) { names.push_back(row.Text(0)); });
    return names;
}

BonusStickerOrder OrderOf(const CBonusPrintDlg& dialog) {
    BonusStickerOrder order;
    order.name = dialog.name;
    order.quantity = dialog.quantity;
    order.units = dialog.units;
    order.expiryText = dialog.expiryText;
    order.serverName = dialog.serverName;
    order.serverDisplayText = dialog.serverDisplayText;
    return order;
}

} // namespace

void RunBonusStickers(QWidget* mainWindow) {
    CServerSqlSession session(g_serverConnection, kStickerSlot);
    // The print event carries the operator's personal name when it is known, otherwise the
    // operator name.
    RunBonusStickers(mainWindow, session,
                     g_operatorPersonName != kNotAvailable ? g_operatorPersonName : g_operatorName);
}

void RunBonusStickers(QWidget* parent, ISqlSession& session, const std::string& printedBy) {
    const BonusStickerSheet sheet = ReadBonusStickerSheet();
    CBonusPrintDlg dialog(parent);
    dialog.columns = sheet.columns;
    dialog.rows = sheet.rows;
    dialog.serverNames = ReadServerNames(session);
    dialog.OnInitDialog();
    // Any result other than OK ends the command with nothing printed and no message.
    if (plat::RunModal(dialog) != plat::kIdOk)
        return;
    const BonusStickerOrder order = OrderOf(dialog);

    BonusStickerRunResult result;
    {
        // The busy cursor covers code lookups, inserts and printing. The printer lives only inside
        // this block, so it is destroyed and the cursor restored before any message box appears.
        SetBusyCursor(true);
        CTicketPrinter printer;
        // The sheet as saved now: the operator may have calibrated it from the dialog.
        result = PrintBonusStickerRun(session, printer, ReadBonusStickerSheet(), order, printedBy,
                                      DrawBonusStickerCode);
        SetBusyCursor(false);
    }
    // The message is empty when everything ordered was printed or the run never started; no box is
    // shown then.
    if (const std::string message = BonusStickerRunMessage(order, result); !message.empty())
        plat::ShowMessage(parent, message, "KorvantaClient", plat::MessageButtons::Ok,
                          plat::MessageIcon::Warning);
}
