/*
 * Issues and prints one page of bonus stickers and words the outcome for the operator. For each
 * sticker, a unique code is found, its row is inserted and an audit copy of the insert is
 * executed. Only then is the sticker drawn in its calibrated cell. One print event with the
 * printed count is recorded after the job ends.
 */
#include "guest/bonus/BonusStickerRun.h"

#include "common/SqlText.h"
#include "guest/bonus/BonusStickerLayout.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/CTicketPrinter.h"
#include "views/frame/ISqlSession.h"

#include <algorithm>

namespace {

bool CanStart(ISqlSession& session, const BonusStickerSheet& sheet, const BonusStickerOrder& order) {
    // The session is opened last, so a request that fails the cheap checks never touches the
    // server.
    return !order.name.empty() && order.quantity != 0 && sheet.HasCells() &&
           session.Open() == ISqlSession::OpenResult::kOpen;
}

} // namespace

BonusStickerRunResult PrintBonusStickerRun(ISqlSession& session, CTicketPrinter& printer,
                                           const BonusStickerSheet& sheet, const BonusStickerOrder& order,
                                           const std::string& printedBy, const BonusCodeSource& codes) {
    BonusStickerRunResult result;
    if (!CanStart(session, sheet, order))
        return result;
    // From here on the session is closed on every return, including a failed BeginJob.
    SqlSessionCloser closer(session);
    if (!printer.BeginJob("BonusStickers"))
        return result;
    result.started = true;
    // One page: the dialog never lets the quantity exceed the sheet.
    const auto count = static_cast<int>(std::min<std::uint32_t>(order.quantity, sheet.Capacity()));
    for (int i = 0; i < count; ++i) {
        const std::optional<std::uint32_t> code = GenerateUniqueBonusBarcode(session, codes);
        // Without a code the whole run stops; the stickers already printed stay counted.
        if (!code) {
            result.codesRanOut = true;
            break;
        }
        const std::string codeText = BonusStickerCodeText(*code);
        // A refused insert skips drawing, but i still advances, so that sticker's cell stays blank
        // on the page.
        if (!session.Execute(BonusStickerInsert(order, codeText))) {
            ++result.refused;
            continue;
        }
        // The audit statement's result is ignored: the sticker is printed even when the audit
        // fails.
        session.Execute(BuildAuditQuery(BonusStickerReplayableInsert(order, codeText)));
        const StickerCell cell = CalibratedStickerCell(sheet, i);
        PrintBonusSticker(&printer, codeText, order.name, order.units, order.expiryText, cell.width,
                          cell.left, cell.top, kCodeKindCode128C);
        ++result.printed;
    }
    printer.EndJob();
    // The event is written only when something was printed, and it carries the printed count
    // rather than the ordered one.
    if (result.printed > 0)
        session.Execute(BonusStickerPrintEvent(printedBy, order, result.printed));
    return result;
}

std::string BonusStickerRunMessage(const BonusStickerOrder& order, const BonusStickerRunResult& result) {
    // A run that never started, or printed exactly the ordered quantity, gives no message.
    if (!result.started || result.printed == order.quantity)
        return {};
    std::string message = std::to_string(result.printed) + " db matrica készült el a kért " +
                          std::to_string(order.quantity) + " db helyett.";
    if (result.refused > 0)
        message += "\n\n" + std::to_string(result.refused) +
                   " db matricát a szerver nem vette nyilvántartásba, ezért ezek nem lettek kinyomtatva.";
    if (result.codesRanOut)
        message += "\n\nNem sikerült újabb szabad matricakódot kapni a szervertől, a nyomtatás leállt.";
    return message;
}
