/*
 * Holds the heading, three title rows, currency text, logo pointer and code kind that the layouts
 * read; the constructor moves each string into its field.
 */
#include "guest/printing/CTicketPrintTexts.h"

#include <utility>

CTicketPrintTexts::CTicketPrintTexts(std::string headingText, std::string row1, std::string row2,
                                     std::string row3, std::string currencyText, CBitmapHolder* logoBitmap,
                                     int kind)
    : heading(std::move(headingText)), titleRow1(std::move(row1)), titleRow2(std::move(row2)),
      titleRow3(std::move(row3)), currency(std::move(currencyText)), codeKind(kind), logo(logoBitmap) {}
