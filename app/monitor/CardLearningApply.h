#pragma once

#include <cstdint>

class CMyListCtrl;

// Where a learned card goes in the users view by learning mode: 1, 2 and 5 the first card code, 3
// and 4 the second; 2 and 4 step on to the next row; 5 appends a new row for it.
struct CardLearningTarget {
    bool secondCode = false;
    bool stepToNextRow = false;
    bool newRow = false;
};
CardLearningTarget CardLearningTargetOf(int mode);

// Writes one learned card into the users list: into the selected row (its current row), or a new
// row in mode 5; the row is marked changed, and the selection moves as the mode says. False when
// there was no row to take it (nothing changed).
bool ApplyLearnedCard(CMyListCtrl& list, int mode, std::uint32_t code);
