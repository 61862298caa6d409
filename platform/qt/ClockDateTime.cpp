/*
 * Turns the program clock's time since the epoch into whole milliseconds, truncating finer parts,
 * and builds a QDateTime from them.
 */
#include "platform/qt/ClockDateTime.h"

#include "platform/core/Clock.h"

#include <chrono>

namespace plat {

QDateTime CurrentLocalDateTime() {
    const auto sinceEpoch = CurrentClock().Now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

} // namespace plat
