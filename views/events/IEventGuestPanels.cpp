/*
 * Returns the installed panels through an atomic pointer, and falls back to a static instance of
 * the base class, whose defaults do nothing.
 */
#include "views/events/IEventGuestPanels.h"

#include <atomic>

namespace {

IEventGuestPanels g_nullPanels;
std::atomic<IEventGuestPanels*> g_installed{nullptr};

} // namespace

IEventGuestPanels& EventGuestPanels() {
    IEventGuestPanels* installed = g_installed;
    return installed != nullptr ? *installed : g_nullPanels;
}

void SetEventGuestPanels(IEventGuestPanels* panels) {
    g_installed = panels;
}
