/*
 * Records an operator id in the shared list of typed passwords, searching it linearly first so
 * that repeated typing keeps one entry.
 */
#include "views/operators/ChangedPasswordOperators.h"

#include <algorithm>

std::vector<std::uint32_t> g_changedPasswordOperatorIds;

void NoteChangedPasswordOperator(std::uint32_t operatorId) {
    if (std::find(g_changedPasswordOperatorIds.begin(), g_changedPasswordOperatorIds.end(), operatorId) ==
        g_changedPasswordOperatorIds.end())
        g_changedPasswordOperatorIds.push_back(operatorId);
}
