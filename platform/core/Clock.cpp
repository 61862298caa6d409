/*
 * Holds the clock pointer for the whole process. The release store pairs with the acquire load, so
 * a clock fully built before SetClock is seen whole by every reader.
 */
#include "platform/core/Clock.h"

#include <atomic>

namespace plat {
namespace {

const SystemClock kSystemClock;
std::atomic<const Clock*> g_clock{&kSystemClock};

} // namespace

const Clock& CurrentClock() {
    return *g_clock.load(std::memory_order_acquire);
}

void SetClock(const Clock* clock) {
    g_clock.store(clock != nullptr ? clock : &kSystemClock, std::memory_order_release);
}

} // namespace plat
