#pragma once

#include <string>

class CBitmapHolder;

// The kinds of code a ticket or sticker carries above its code text.
inline constexpr int kCodeKindCode39 = 0;
inline constexpr int kCodeKindCode128C = 1;
inline constexpr int kCodeKindQrCode = 2;

// The texts and options every ticket and receipt layout is given.
struct CTicketPrintTexts {
    CTicketPrintTexts(std::string headingText, std::string row1, std::string row2, std::string row3,
                      std::string currencyText, CBitmapHolder* logoBitmap, int kind);

    std::string heading;   // a free heading: the ticket office's name, or the place of a receipt
    std::string titleRow1; // config ticketTitleRow1
    std::string titleRow2;
    std::string titleRow3;
    std::string currency; // printed after amounts
    int codeKind = kCodeKindCode128C;
    CBitmapHolder* logo = nullptr; // not owned; printed above the footer when given
};
