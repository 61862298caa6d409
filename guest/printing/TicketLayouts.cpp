/*
 * Lays out the three ticket kinds on a printer's open job. Each function first checks the printer,
 * then builds one CTicketLayoutFrame over it. Every later call draws at the frame's line position
 * and moves it down, so the order of calls is the order on paper: code block, text lines, logo,
 * maker's footer and last Close, whose value the function returns. TitleRows is shared by the
 * parking and entry tickets.
 */
#include "guest/printing/TicketLayouts.h"

#include "guest/printing/CTicketPrinter.h"
#include "guest/printing/TicketCodeBlock.h"

namespace {

// A null printer is refused here, before the callers dereference it to build the frame.
bool CanPrint(const CTicketPrinter* printer) {
    return printer != nullptr && printer->IsPrinting();
}

// The lines the parking and entry tickets open with, after their code.
void TitleRows(CTicketLayoutFrame& frame, const CTicketPrintTexts& texts) {
    frame.Line(texts.titleRow1, &frame.boldFont, 1.1f);
    frame.Line(texts.titleRow2, &frame.smallFont, 1.1f);
    frame.Line(texts.titleRow3, nullptr, 2.5f);
}

} // namespace

int PrintGuestTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, const CTicketBodyTexts& notes,
                     std::string_view codeText, std::string_view ticketText, float barcodeScaling,
                     const std::optional<SYSTEMTIME>& printTime, const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    // Only this ticket may go without a code: an empty text skips the whole block, including the
    // room it would reserve before a page's end.
    if (!codeText.empty())
        DrawTicketCodeBlock(frame, texts.codeKind, codeText, CodeBlockStyle::Ticket, barcodeScaling);
    // The notes wrap within the unscaled code box.
    const int wrapWidth = frame.BoxWidth(0.8);
    // The title rows are written out here rather than through TitleRows, whose first two rows
    // advance by 1.1 instead of 1.0.
    frame.Line(texts.titleRow1, &frame.boldFont, 1.0f);
    frame.Line(texts.titleRow2, &frame.smallFont, 1.0f);
    frame.Line(texts.titleRow3, nullptr, 2.5f);
    frame.TimeLine(printTime, &frame.textFont, 2.0f);
    // The optional notes are skipped when empty, so they add no advance, while the heading and the
    // ticket text are always drawn.
    if (!notes.topNote.empty())
        frame.WrappedLine(notes.topNote, &frame.boldFont, wrapWidth, 1.0f, 2.0f);
    frame.WrappedLine(texts.heading, &frame.textFont, wrapWidth, 1.0f, 2.0f);
    frame.Line("JEGY / TICKET", &frame.titleFont, 1.1f);
    frame.WrappedLine(ticketText, &frame.boldFont, wrapWidth, 1.0f, 2.0f);
    if (!notes.priceNote.empty())
        frame.WrappedLine(notes.priceNote, &frame.smallFont, wrapWidth, 1.0f, 2.0f);
    if (!notes.customNote.empty())
        frame.WrappedLine(notes.customNote, &frame.smallFont, wrapWidth, 1.0f, 2.0f);
    frame.LogoBlock(texts.logo);
    frame.MakerFooter();
    // Only the guest ticket closes with CornerMarks and a true second argument; the other two pass
    // Nothing.
    return frame.Close(UnframedEnds::CornerMarks, true);
}

int PrintParkingTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, std::string_view codeText,
                       std::string_view nameText, const std::optional<SYSTEMTIME>& printTime,
                       const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    DrawTicketCodeBlock(frame, texts.codeKind, codeText, CodeBlockStyle::Ticket);
    TitleRows(frame, texts);
    // The name goes in titleFont here and in boldFont on the entry ticket; otherwise the two
    // tickets open alike.
    frame.Line(nameText, &frame.titleFont, 1.45f);
    frame.TimeLine(printTime, &frame.textFont, 2.0f);
    frame.Line("PARKOLÓJEGY", &frame.titleFont, 1.1f);
    frame.Line("FIZETŐ PARKOLÓ", &frame.boldFont, 2.0f);
    frame.Line("Az első óra ingyenes, utána", &frame.smallFont, 1.1f);
    frame.Line("minden megkezdett óra 100 HUF.", nullptr, 1.1f);
    frame.Line("Fizetés az automatáknál lehetséges.", nullptr, 1.1f);
    frame.Line("Információ a kijárati pontnál.", nullptr, 2.0f);
    frame.LogoBlock(texts.logo);
    frame.MakerFooter();
    return frame.Close(UnframedEnds::Nothing);
}

int PrintEntryTicket(CTicketPrinter* printer, const CTicketPrintTexts& texts, std::string_view codeText,
                     std::string_view nameText, const std::optional<SYSTEMTIME>& printTime,
                     const TicketPlacement& placement) {
    if (!CanPrint(printer))
        return 0;
    CTicketLayoutFrame frame(*printer, placement);
    DrawTicketCodeBlock(frame, texts.codeKind, codeText, CodeBlockStyle::Ticket);
    TitleRows(frame, texts);
    frame.Line(nameText, &frame.boldFont, 1.45f);
    frame.TimeLine(printTime, &frame.textFont, 2.0f);
    frame.Line("BELÉPŐJEGY", &frame.titleFont, 1.1f);
    frame.LogoBlock(texts.logo);
    frame.MakerFooter();
    return frame.Close(UnframedEnds::Nothing);
}
