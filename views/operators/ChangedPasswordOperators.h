#pragma once

#include <cstdint>
#include <vector>

// The operators view's rows whose password cell was typed into since the view was filled (their
// `installers` ids, each once): only these rows' save writes a password, since the list holds only a
// marker of the stored one.
extern std::vector<std::uint32_t> g_changedPasswordOperatorIds;

void NoteChangedPasswordOperator(std::uint32_t operatorId);
