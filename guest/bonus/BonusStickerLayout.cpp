/*
 * Lays out a single bonus sticker in a ticket layout frame and prints the two calibration pages.
 * The sticker's text lines go top to bottom, each placed at the y the previous PrintTextLine call
 * returned. Each calibration print opens its own printer job, draws every cell of the sheet and
 * ends the job.
 */
#include "guest/bonus/BonusStickerLayout.h"

#include "guest/bonus/BonusStickerSheet.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PrintTextPlacers.h"
#include "guest/printing/TicketCodeBlock.h"

namespace {

// A sticker's margin is narrower than a ticket's: the label is small.
constexpr float kStickerMarginUnits = 3.0f;

} // namespace

int PrintBonusSticker(CTicketPrinter* printer, const std::string& codeText, const std::string& name,
                      std::uint32_t units, const std::string& expiryText, float width, float left, float top,
                      int codeKind) {
    // Without an open job nothing is drawn and 0 is returned, as the declaration promises.
    if (printer == nullptr || !printer->IsPrinting())
        return 0;
    CTicketLayoutFrame frame(*printer, {width, left, top, false}, kStickerMarginUnits, PageFit::AsGiven);
    DrawTicketCodeBlock(frame, codeKind, codeText, CodeBlockStyle::Sticker);

    // "BONUS" and the units flank the code text on its line, K apart.
    IPrintSurface& surface = frame.Surface();
    // "BONUS" starts at CentreX - spread / 2 and the units end at CentreX + spread / 2, so the two
    // sit symmetrically about the frame's centre.
    const int spread = frame.BoxWidth(0.8);
    int y = PrintTextLine(surface, "BONUS", frame.CentreX() - spread / 2, frame.Y(), &frame.textFont,
                          kAlignStart, kAlignCentre, 0.0f);
    y = PrintTextLine(surface, std::to_string(units), frame.CentreX() + spread / 2, y, &frame.textFont,
                      kAlignEnd, kAlignCentre, 1.0f);
    y = PrintTextLine(surface, name, frame.CentreX(), y, &frame.boldFont, kAlignCentre, kAlignCentre, 1.0f);
    y = PrintTextLine(surface, "Felhasználható: " + expiryText, frame.CentreX(), y, &frame.smallFont,
                      kAlignCentre, kAlignCentre, 1.0f);
    // The frame's y is moved to below the expiry line before closing, so the returned bottom
    // covers every line drawn.
    frame.SetY(y);
    return frame.Close(UnframedEnds::Nothing);
}

bool PrintBonusReferenceGrid(const BonusStickerSheet& sheet) {
    if (!sheet.HasCells())
        return false;
    CTicketPrinter printer;
    if (!printer.BeginJob("BonusStickerReferenceGrid"))
        return false;
    for (int i = 0; i < sheet.Capacity(); ++i) {
        // Reference cells use the real values unscaled, so the printed grid shows how the printer
        // shifts and scales them; the operator measures that for the calibration.
        const StickerCell cell = ReferenceGridCell(sheet, i);
        DrawRectMm(printer, cell.left, cell.top, cell.width, cell.height);
    }
    printer.EndJob();
    return true;
}

bool PrintTestBonusStickers(const BonusStickerSheet& sheet) {
    if (!sheet.HasCells())
        return false;
    CTicketPrinter printer;
    if (!printer.BeginJob("TestBonusStickers"))
        return false;
    for (int i = 0; i < sheet.Capacity(); ++i) {
        const StickerCell cell = CalibratedStickerCell(sheet, i);
        // Fixed sample values with the same code kind the real print run uses, so the test sticker
        // matches a real one in layout.
        PrintBonusSticker(&printer, "1234567890", "Teszt matrica", 1, "2000-01-01", cell.width, cell.left,
                          cell.top, kCodeKindCode128C);
    }
    printer.EndJob();
    return true;
}
