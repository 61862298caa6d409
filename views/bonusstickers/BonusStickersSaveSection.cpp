/*
 * Turns each pending row of the bonus stickers view into its save statements, keyed by the barcode
 * cell. A deletion and a validity end change are each one audited statement, sent with the guard
 * that finds the sticker by its barcode. Each carries its error text and the text for a sticker
 * that is gone. A write whose validity end fails IsValidityEndText is refused with its own message
 * and sends nothing.
 */
#include "views/bonusstickers/BonusStickersSaveSection.h"

#include "views/bonusstickers/BonusStickersStatements.h"
#include "views/frame/ListColumnIds.h"
#include "views/frame/RecordSaveTexts.h"
#include "views/frame/RowGuard.h"
#include "views/frame/SqlValues.h"

namespace {

// The sticker of the row, as its statements find it.
std::string StickerGuard(const std::string& barcode) {
    return BuildRowGuard("bonustickets", " WHERE `barcode`=" + QuotedText(barcode));
}

std::string GoneText(const std::string& barcode) {
    return GoneRecordText(barcode + " vonalkódú bonusz matrica");
}

} // namespace

RowStatements BonusStickersSaveSection::DeleteStatements(const ListRow& row) {
    const std::string barcode = row.Text(BONUSTICKETS_COL_BARCODE);
    RowStatements deletion;
    deletion.errorText = "Hiba történt a(z) " + barcode + " vonalkódú bonusz matrica törlése közben (QUERY)!";
    deletion.goneText = GoneText(barcode);
    deletion.statements.push_back(
        SaveStatement::Audited(BuildBonusStickerDelete(barcode)).OnExistingRecord(StickerGuard(barcode)));
    return deletion;
}

RowStatements BonusStickersSaveSection::WriteStatements(const ListRow& row) {
    const std::string barcode = row.Text(BONUSTICKETS_COL_BARCODE);
    const std::string validTo = row.Text(BONUSTICKETS_COL_VALID_TO);
    RowStatements writing;
    // Checked before anything is built, so a refused row carries no statements and no gone text.
    if (!IsValidityEndText(validTo)) {
        writing.refused = true;
        writing.errorText = "A(z) " + barcode +
                            " vonalkódú bonusz matrica érvényességének vége nem dátum és idő "
                            "(ÉÉÉÉ-HH-NN óó:pp:mm)!";
        return writing;
    }
    writing.errorText =
        "Hiba történt a(z) " + barcode + " vonalkódú bonusz matrica módosítása közben (QUERY)!";
    writing.goneText = GoneText(barcode);
    writing.statements.push_back(SaveStatement::Audited(BuildBonusStickerValidToUpdate(validTo, barcode))
                                     .OnExistingRecord(StickerGuard(barcode)));
    return writing;
}
