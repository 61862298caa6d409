#pragma once

#include <cstdint>
#include <string>

class CTicketPrinter;
struct BonusStickerSheet;

// One bonus sticker drawn into the cell whose top-left corner is (left, top) mm and which is `width`
// mm wide (0 or less: the page width less twice the left): the code with its text, "BONUS" and the
// units on the code text's line, the name in bold and "Felhasználható: <expiry>". Returns the
// sticker's bottom in whole millimetres from the page's top; 0, drawing nothing, without an open job.
int PrintBonusSticker(CTicketPrinter* printer, const std::string& codeText, const std::string& name,
                      std::uint32_t units, const std::string& expiryText, float width, float left, float top,
                      int codeKind);

// The calibration prints, each one page of its own job. Both do nothing when the sheet has no cells
// or no printer takes the job; false then.
// The outline of every cell at the sheet's real values, for measuring where the printer puts it.
bool PrintBonusReferenceGrid(const BonusStickerSheet& sheet);
// A sample sticker in every cell, placed with the calibration.
bool PrintTestBonusStickers(const BonusStickerSheet& sheet);
