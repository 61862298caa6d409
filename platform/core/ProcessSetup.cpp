/*
 * Process-wide setup: SIGPIPE is ignored, and only LC_NUMERIC is set to the C locale.
 */
#include "platform/core/ProcessSetup.h"

#include <clocale>
#include <csignal>

namespace plat {

void IgnoreSigpipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

void UseCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace plat
