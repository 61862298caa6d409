/*
 * Lays out the four payment-machine slips on a CTicketLayoutFrame built over the printer's open
 * job. Each public function checks the printer first and then draws a fixed sequence: the shared
 * header of titles, time and heading, a two-line headline, the operator and amount lines,
 * optionally the storage levels, and finally the logo and maker footer. The frame advances its own
 * vertical position with each Line, so the order of the calls is the order on paper. The value
 * each function returns is whatever Close reports for the frame.
 */
#include "guest/printing/MachineSlipLayouts.h"

#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/PrintedFields.h"

namespace {

// Guards every slip: a null printer or one without an open job makes the caller return 0 before a
// frame is built on it.
bool CanPrint(const CTicketPrinter* printer) {
    return printer != nullptr && printer->IsPrinting();
}

void SlipHeader(CTicketLayoutFrame& frame, const CTicketPrintTexts& texts,
                const std::optional<SYSTEMTIME>& printTime) {
    // The third argument of each Line is the gap after that line, so the 2.5 after the third title
    // row separates the titles from the time and heading.
    frame.Line(texts.titleRow1, &frame.boldFont, 1.1f);
    frame.Line(texts.titleRow2, &frame.smallFont, 1.1f);
    frame.Line(texts.titleRow3, nullptr, 2.5f);
    frame.TimeLine(printTime, &frame.textFont, 2.0f);
    frame.Line(texts.heading, &frame.textFont, 2.0f);
}

void LabelAndValue(CTicketLayoutFrame& frame, const char* label, const std::string& value) {
    frame.Line(label, &frame.boldFont, 1.2f);
    // The value goes on its own line under the bold label, indented by one leading space and set
    // in the smaller font.
    frame.Line(" " + value, &frame.smallFont, 1.2f);
}

void Serial(CTicketLayoutFrame& frame, unsigned serial) {
    frame.Line("Sorszám: " + PrintedTenDigits(serial), &frame.textFont, 2.0f);
}

void EmptyingLines(CTicketLayoutFrame& frame, unsigned serial, const std::string& emptiedBy,
                   const std::string& storageName, const std::string& emptiedContent) {
    // The store's name and "ÜRÍTÉSE" form the two-line headline, with the tighter 1.0 gap before
    // the serial.
    frame.Line(storageName, &frame.titleFont, 1.2f);
    frame.Line("ÜRÍTÉSE", &frame.titleFont, 1.0f);
    Serial(frame, serial);
    LabelAndValue(frame, "Ürítő:", emptiedBy);
    LabelAndValue(frame, "Ürítve:", emptiedContent);
}

void StorageLevelLines(CTicketLayoutFrame& frame, const MachineStorageLevels& levels) {
    LabelAndValue(frame, "Érmecsövek állása:", levels.coinTubes);
    LabelAndValue(frame, "Érmetároló állása:", std::to_string(levels.coinBox));
    LabelAndValue(frame, "Bankjegytároló állása:", std::to_string(levels.noteBox));
    frame.Line("Az automatában összesen:", &frame.boldFont, 1.2f);
    // The total is set in the title font with a 2.0 gap, so it stands apart from the logo and
    // footer that follow.
    frame.Line(" " + std::to_string(levels.machineTotal), &frame.titleFont, 2.0f);
}

int SlipEnd(CTicketLayoutFrame& frame, const CTicketPrintTexts& texts) {
    frame.LogoBlock(texts.logo);
    frame.MakerFooter();
    // Slips close without corner marks when unframed, unlike the receipts.
    return frame.Close(UnframedEnds::Nothing);
}

} // namespace

int PrintCoinTubeRefillSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                            const std::string& refilledBy, const std::string& refilledAmount,
                            const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    // Safe to dereference because CanPrint has just rejected a null printer.
    CTicketLayoutFrame frame(*printer, placement);
    SlipHeader(frame, texts, printTime);
    frame.Line("ÉRMECSŐ", &frame.titleFont, 1.2f);
    frame.Line("FELTÖLTÉS", &frame.titleFont, 1.0f);
    Serial(frame, serial);
    LabelAndValue(frame, "Feltöltő:", refilledBy);
    LabelAndValue(frame, "Feltöltve:", refilledAmount);
    return SlipEnd(frame, texts);
}

int PrintEmptyingSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                      const std::string& emptiedBy, const std::string& storageName,
                      const std::string& emptiedContent, const std::optional<SYSTEMTIME>& printTime,
                      const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    SlipHeader(frame, texts, printTime);
    EmptyingLines(frame, serial, emptiedBy, storageName, emptiedContent);
    return SlipEnd(frame, texts);
}

int PrintCoinTubeRefillStatusSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts,
                                  const std::string& refilledBy, const std::string& refilledAmount,
                                  const MachineStorageLevels& levels,
                                  const std::optional<SYSTEMTIME>& printTime,
                                  const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    SlipHeader(frame, texts, printTime);
    frame.Line("ÉRMECSŐ", &frame.titleFont, 1.2f);
    // The gap is 1.5 here rather than 1.0 because no serial line follows the headline on this
    // slip.
    frame.Line("FELTÖLTÉS", &frame.titleFont, 1.5f);
    LabelAndValue(frame, "Feltöltő:", refilledBy);
    LabelAndValue(frame, "Feltöltve:", refilledAmount);
    StorageLevelLines(frame, levels);
    return SlipEnd(frame, texts);
}

int PrintEmptyingStatusSlip(CTicketPrinter* printer, const CTicketPrintTexts& texts, unsigned serial,
                            const std::string& emptiedBy, const std::string& storageName,
                            const std::string& emptiedContent, const MachineStorageLevels& levels,
                            const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    SlipHeader(frame, texts, printTime);
    EmptyingLines(frame, serial, emptiedBy, storageName, emptiedContent);
    StorageLevelLines(frame, levels);
    return SlipEnd(frame, texts);
}
