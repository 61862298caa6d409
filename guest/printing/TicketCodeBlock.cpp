#include "guest/printing/TicketCodeBlock.h"

#include "guest/barcodes/Code128.h"
#include "guest/barcodes/Code39.h"
#include "guest/barcodes/QrCodeRenderer.h"
#include "guest/printing/CTicketLayoutFrame.h"
#include "guest/printing/CTicketPrintTexts.h"
#include "guest/printing/IPrintSurface.h"
#include "guest/printing/PrintTextPlacers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::vector<std::string_view> SplitAtUnderscores(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('_', start);
        pieces.push_back(text.substr(start, end - start)); // to the end when there is no further '_'
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// The code text under a bar code, its upper half over the bars' lower edge.
void PrintTextUnderBars(CTicketLayoutFrame& frame, std::string_view codeText, CodeBlockStyle style) {
    frame.Surface().SetOpaqueText(true);
    const float spacing = style == CodeBlockStyle::Ticket ? 1.35f : 0.0f;
    frame.SetY(PrintTextLine(frame.Surface(), codeText, frame.CentreX(), frame.Y(), &frame.textFont,
                             kAlignCentre, kAlignCentre, spacing));
}

// The code text under a QR code, a line for each piece between underscores.
void PrintTextUnderSquare(CTicketLayoutFrame& frame, std::string_view codeText, CodeBlockStyle style) {
    frame.Surface().SetOpaqueText(true);
    const std::vector<std::string_view> pieces = SplitAtUnderscores(codeText);
    for (std::size_t at = 0; at + 1 < pieces.size(); ++at)
        frame.SetY(PrintTextLine(frame.Surface(), pieces[at], frame.CentreX(), frame.Y(), &frame.textFont,
                                 kAlignCentre, kAlignStart, 1.0f));
    const bool ticket = style == CodeBlockStyle::Ticket;
    frame.SetY(PrintTextLine(frame.Surface(), pieces.back(), frame.CentreX(), frame.Y(), &frame.textFont,
                             kAlignCentre, ticket ? kAlignStart : kAlignCentre, ticket ? 1.35f : 0.0f));
}

// The height of a line of the text font, which the code text is printed in.
int CodeTextHeight(CTicketLayoutFrame& frame) {
    frame.textFont.Select(frame.Surface());
    return frame.Surface().MeasureText("X").height;
}

// How far below the line position the block of a code reaches, its code text included: under bars the
// text is centred on their lower edge; under a square each piece but the last takes a line and the
// last is top-aligned on a ticket, centred on a sticker. None for a kind that draws nothing.
std::optional<int> CodeBlockHeight(CTicketLayoutFrame& frame, int codeKind, std::string_view codeText,
                                   CodeBlockStyle style, int boxHeight) {
    // Measured only for a kind that draws: any other leaves the surface's font as it was.
    const auto lowerHalf = [](int textHeight) { return textHeight - textHeight / 2; };
    switch (codeKind) {
    case kCodeKindCode128C:
    case kCodeKindCode39:
        return boxHeight + lowerHalf(CodeTextHeight(frame));
    case kCodeKindQrCode: {
        const int textHeight = CodeTextHeight(frame);
        const auto pieceLines = static_cast<int>(SplitAtUnderscores(codeText).size()) - 1;
        const int lastLine = style == CodeBlockStyle::Ticket ? textHeight : lowerHalf(textHeight);
        return frame.BoxWidth(0.8) * 20 / 19 + pieceLines * static_cast<int>(1.5 * textHeight) + lastLine;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::uint32_t ParseTicketCodeNumber(std::string_view codeText) {
    std::size_t at = codeText.find_first_not_of(" \t\r\n\v\f");
    std::uint64_t number = 0;
    for (; at < codeText.size() && codeText[at] >= '0' && codeText[at] <= '9'; ++at) {
        number = number * 10 + static_cast<std::uint64_t>(codeText[at] - '0');
        if (number > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(number);
}

void DrawTicketCodeBlock(CTicketLayoutFrame& frame, int codeKind, std::string_view codeText,
                         CodeBlockStyle style, float barcodeScaling) {
    const bool ticket = style == CodeBlockStyle::Ticket;
    const int boxWidth = frame.BoxWidth((ticket ? 0.8 : 0.7) * static_cast<double>(barcodeScaling));
    const int boxHeight = static_cast<int>((ticket ? 25.0f : 12.0f) * frame.Unit());
    const int boxLeft = frame.CentreX() - boxWidth / 2;
    IPrintSurface& surface = frame.Surface();
    const std::optional<int> blockHeight = CodeBlockHeight(frame, codeKind, codeText, style, boxHeight);
    if (!blockHeight)
        return;
    // The gate reads the code: it goes whole onto one page, never cut at a page's end.
    frame.MakeRoom(*blockHeight);

    switch (codeKind) {
    case kCodeKindCode128C:
        DrawCode128C(surface, boxLeft, frame.Y(), boxWidth, boxHeight, ParseTicketCodeNumber(codeText),
                     kBlack, kWhite);
        break;
    case kCodeKindCode39: {
        // A box too narrow for one pixel per module still gets a readable symbol, wider than the box.
        const int moduleWidth = std::max(1, boxWidth / Code39Width(1, codeText));
        DrawCode39(surface, boxLeft, frame.Y(), moduleWidth, boxHeight, codeText, kBlack, kWhite);
        break;
    }
    case kCodeKindQrCode: {
        const int fullWidth = frame.BoxWidth(0.8);
        DrawQrCode(surface, boxLeft, frame.Y(), boxWidth, codeText, kBlack, kWhite);
        frame.SetY(frame.Y() + fullWidth * 20 / 19);
        PrintTextUnderSquare(frame, codeText, style);
        frame.SetY(frame.Y() + static_cast<int>(fullWidth * 0.1));
        return;
    }
    default:
        return;
    }
    frame.SetY(frame.Y() + boxHeight);
    PrintTextUnderBars(frame, codeText, style);
}
