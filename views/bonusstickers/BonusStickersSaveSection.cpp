#include "views/bonusstickers/BonusStickersSaveSection.h"

#include "views/bonusstickers/BonusStickersStatements.h"
#include "views/frame/ListColumnIds.h"

RowStatements BonusStickersSaveSection::DeleteStatements(const ListRow& row) {
    const std::string barcode = row.Text(BONUSTICKETS_COL_BARCODE);
    RowStatements deletion;
    deletion.errorText = "Hiba történt a(z) " + barcode + " vonalkódú bonusz matrica törlése közben (QUERY)!";
    deletion.statements.push_back(SaveStatement::Audited(BuildBonusStickerDelete(barcode)));
    return deletion;
}

RowStatements BonusStickersSaveSection::WriteStatements(const ListRow& row) {
    const std::string barcode = row.Text(BONUSTICKETS_COL_BARCODE);
    const std::string validTo = row.Text(BONUSTICKETS_COL_VALID_TO);
    RowStatements writing;
    if (!IsValidityEndText(validTo)) {
        writing.refused = true;
        writing.errorText = "A(z) " + barcode +
                            " vonalkódú bonusz matrica érvényességének vége nem dátum és idő "
                            "(ÉÉÉÉ-HH-NN óó:pp:mm)!";
        return writing;
    }
    writing.errorText =
        "Hiba történt a(z) " + barcode + " vonalkódú bonusz matrica módosítása közben (QUERY)!";
    writing.statements.push_back(SaveStatement::Audited(BuildBonusStickerValidToUpdate(validTo, barcode)));
    return writing;
}
