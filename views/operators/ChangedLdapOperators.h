#pragma once

#include <cstdint>
#include <vector>

// The operators view's rows whose LDAP user name cell was edited since the view was filled (their
// `installers` ids, each once): only these rows' save touches the stored LDAP name, which the list
// never holds.
extern std::vector<std::uint32_t> g_changedLdapOperatorIds;

void NoteChangedLdapOperator(std::uint32_t operatorId);
