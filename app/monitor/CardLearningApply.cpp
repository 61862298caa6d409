/*
 * Writes a learned card code into the users list at the row the learning mode picks, then sets the
 * selection where the next card should go.
 */
#include "app/monitor/CardLearningApply.h"

#include "ui/list/CMyListCtrl.h"
#include "views/frame/ListColumnIds.h"

#include <QItemSelectionModel>

namespace {

void MakeSelectionMark(CMyListCtrl& list, int row) {
    list.DeselectAll();
    list.SetRowSelected(row, true);
    // NoUpdate moves only the current index, which ApplyLearnedCard reads for the next card,
    // without undoing the selection just made.
    list.selectionModel()->setCurrentIndex(list.model()->index(row, 0), QItemSelectionModel::NoUpdate);
    list.setFocus();
}

} // namespace

CardLearningTarget CardLearningTargetOf(int mode) {
    // Modes outside 2 to 5, such as 1, give all false: first code, current row.
    return {mode == 3 || mode == 4, mode == 2 || mode == 4, mode == 5};
}

bool ApplyLearnedCard(CMyListCtrl& list, int mode, std::uint32_t code) {
    const CardLearningTarget target = CardLearningTargetOf(mode);
    int row = list.currentIndex().isValid() ? list.currentIndex().row() : -1;
    if (target.newRow)
        row = list.InsertItem(list.GetItemCount(), {});
    if (row < 0 || row >= list.GetItemCount())
        return false;
    // The high 16 bits go to the site column and the low 16 to the card column: 65538 gives site
    // 1, card 2.
    const std::uint32_t high = code >> 16;
    const std::uint32_t low = code & 0xFFFFu;
    list.SetItemTextById(row, target.secondCode ? USERS_COL_CARDCODE2 : USERS_COL_CARDCODE,
                         std::to_string(code));
    list.SetItemTextById(row, target.secondCode ? USERS_COL_CARDCODE2_SITE : USERS_COL_CARDCODE_SITE,
                         std::to_string(high));
    list.SetItemTextById(row, target.secondCode ? USERS_COL_CARDCODE2_CARD : USERS_COL_CARDCODE_CARD,
                         std::to_string(low));
    list.SetRowChanged(row);
    list.EnsureRowVisible(row);
    if (target.stepToNextRow && row + 1 < list.GetItemCount()) {
        ++row;
        list.EnsureRowVisible(row);
    }
    MakeSelectionMark(list, row);
    return true;
}
