#pragma once

namespace plat {

// Chooses X11 (through XWayland) over native Wayland when both are there and nobody chose: the
// program places its own windows (docked panels, restored window positions), which Wayland does not
// let a program do. Call before the application object exists. An explicit QT_QPA_PLATFORM wins.
void PreferX11WhenAvailable();

} // namespace plat
