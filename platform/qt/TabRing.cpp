/*
 * Links the focus chains of several top-level windows into one ring. The ring's windows come from
 * a stored callback that is called again at every move and filtered to visible, non-minimised
 * windows. FocusNextPrev finds where the focus widget sits among the window's tab stops and
 * compares that with the first or last stop. Only at that edge does it activate the neighbouring
 * window of the ring and focus that window's first or last stop; otherwise it leaves the move to
 * moveWithin.
 */
#include "platform/qt/TabRing.h"

#include <algorithm>

#include <QWidget>

namespace plat {
namespace {

TabRing::Windows& RingWindows() {
    static TabRing::Windows windows;
    return windows;
}

// A tab stop must belong to this window rather than to a child window, be visible and enabled,
// accept Tab focus, and have no focus proxy.
bool IsTabStop(const QWidget& widget, const QWidget& window) {
    return widget.window() == &window && widget.isVisible() && widget.isEnabled() &&
           (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr;
}

std::vector<QWidget*> ShownRing() {
    std::vector<QWidget*> shown;
    if (!RingWindows())
        return shown;
    for (QWidget* window : RingWindows()()) {
        if (window != nullptr && window->isVisible() && !window->isMinimized())
            shown.push_back(window);
    }
    return shown;
}

// The place of the widget, or of the nearest of its parents in the same window, among the stops.
std::ptrdiff_t PlaceAmong(const std::vector<QWidget*>& stops, const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const auto found = std::find(stops.begin(), stops.end(), widget);
        if (found != stops.end())
            return found - stops.begin();
        // The walk stops at the window, so stops of an outer window are never matched; the result
        // is -1 when nothing matches.
        if (widget->isWindow())
            break;
    }
    return -1;
}

} // namespace

void TabRing::SetWindows(Windows windows) {
    RingWindows() = std::move(windows);
}

std::vector<QWidget*> TabRing::TabStops(const QWidget& window) {
    std::vector<QWidget*> stops;
    for (QWidget* widget = window.nextInFocusChain(); widget != nullptr && widget != &window;
         widget = widget->nextInFocusChain()) {
        if (IsTabStop(*widget, window))
            stops.push_back(widget);
    }
    return stops;
}

bool TabRing::FocusNextPrev(QWidget& window, bool forward, const std::function<bool()>& moveWithin) {
    const std::vector<QWidget*> ring = ShownRing();
    const auto self = std::find(ring.begin(), ring.end(), &window);
    // With fewer than two shown windows, or with this window not among them, Tab stays with
    // moveWithin.
    if (ring.size() < 2 || self == ring.end())
        return moveWithin();
    const std::vector<QWidget*> stops = TabStops(window);
    const std::ptrdiff_t place = PlaceAmong(stops, window.focusWidget());
    const std::ptrdiff_t edge = forward ? static_cast<std::ptrdiff_t>(stops.size()) - 1 : 0;
    // A focus inside a stop's child counts as that stop. With four stops and moving forward, the
    // edge is 3, so only focus on stop 3 leaves the window. A window with no stops always hands
    // focus on to the next window.
    if (!stops.empty() && place != edge)
        return moveWithin();

    const auto count = static_cast<std::ptrdiff_t>(ring.size());
    // The index wraps around. With three windows and self at 0, forward gives 1 and backward gives
    // (0+2)%3 = 2.
    const std::ptrdiff_t next = ((self - ring.begin()) + (forward ? 1 : count - 1)) % count;
    QWidget* target = ring[static_cast<std::size_t>(next)];
    target->raise();
    target->activateWindow();
    const std::vector<QWidget*> targetStops = TabStops(*target);
    // A target window with no tab stops takes the focus itself.
    QWidget* focus = targetStops.empty() ? target : (forward ? targetStops.front() : targetStops.back());
    focus->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace plat
