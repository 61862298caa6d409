#pragma once

#include "views/frame/SaveSection.h"

// Saves the bonus stickers view by barcode: deletions, and validity ends written as typed once they
// read as a date and time; a row whose end does not is refused and stays pending.
class BonusStickersSaveSection final : public SaveSection {
public:
    RowStatements DeleteStatements(const ListRow& row) override;
    RowStatements WriteStatements(const ListRow& row) override;
};
