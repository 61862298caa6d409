/*
 * Records an operator id in the shared list of edited LDAP names, searching it linearly first so
 * that a repeated edit adds nothing.
 */
#include "views/operators/ChangedLdapOperators.h"

#include <algorithm>

std::vector<std::uint32_t> g_changedLdapOperatorIds;

void NoteChangedLdapOperator(std::uint32_t operatorId) {
    if (std::find(g_changedLdapOperatorIds.begin(), g_changedLdapOperatorIds.end(), operatorId) ==
        g_changedLdapOperatorIds.end())
        g_changedLdapOperatorIds.push_back(operatorId);
}
