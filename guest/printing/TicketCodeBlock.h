#pragma once

#include <cstdint>
#include <string_view>

class CTicketLayoutFrame;

// The sizes of the code block: a ticket's box is 80 % of the layout's width and 25 units high, a
// bonus sticker's 70 % and 12 units, with its code text on the line it shares with other texts.
enum class CodeBlockStyle { Ticket, Sticker };

// The number a Code 128 ticket code stands for: leading blanks skipped, the digits up to the first
// other character (0 when none), 4294967295 for anything larger.
std::uint32_t ParseTicketCodeNumber(std::string_view codeText);

// Draws the code of `codeKind` (kCodeKind*) at the frame's line position, centred, with the code text
// below it, and moves the line position past both. The code and its text stay on one page: where they
// would pass the page's end they go onto a new one (MakeRoom). The box width is scaled by `barcodeScaling`
// (the guest ticket's setting, 0.1 to 1.0). Any other kind draws nothing.
void DrawTicketCodeBlock(CTicketLayoutFrame& frame, int codeKind, std::string_view codeText,
                         CodeBlockStyle style, float barcodeScaling = 1.0f);
