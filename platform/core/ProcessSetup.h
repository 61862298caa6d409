#pragma once

namespace plat {

// Writes to a peer that has gone away must fail with an error, not end the program.
void IgnoreSigpipe();

// Numbers in the C locale whatever the desktop's locale says; call right after the Qt application
// object exists (it sets the process locale from the environment).
void UseCNumericLocale();

} // namespace plat
