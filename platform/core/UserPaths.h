#pragma once

#include <string>

namespace plat {

// Per-user folders, created on demand with mode 0700. Empty when no home can be found.
// Configuration: $XDG_CONFIG_HOME/Korvanta (default ~/.config/Korvanta).
std::string UserConfigDir();
// State (logs, crash reports that cannot go beside the program): $XDG_STATE_HOME/Korvanta.
std::string UserStateDir();
// Data the program keeps for the user (day logs that cannot go beside the program):
// $XDG_DATA_HOME/Korvanta (default ~/.local/share/Korvanta).
std::string UserDataDir();

// The running program's file and the folder that holds it; empty when they cannot be found.
std::string ProgramPath();
std::string ProgramFolder();

// Files of fixed names that other programs open (reports): $XDG_RUNTIME_DIR/Korvanta, else
// korvanta-<uid> under $TMPDIR (default /tmp). The folder must be this user's own, a real folder and
// not a link, closed to everyone else; a folder of the name that another user owns (or a link) gives
// the empty text rather than a place someone else controls.
std::string UserTempDir();

// Creates the folder and its parents; the last level gets `mode`. False when it cannot exist.
bool EnsureDirectory(const std::string& path, unsigned mode);

} // namespace plat
