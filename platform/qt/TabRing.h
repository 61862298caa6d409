#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace plat {

// Joins the Tab orders of several top-level windows into one ring: Tab on a window's last control
// goes on to the first control of the next shown window of the ring, Shift+Tab on its first control
// back to the last control of the one before, as if the main window and the panels floating beside
// it were one screen. UI thread only.
class TabRing {
public:
    // The ring's windows in Tab order, asked at every move (null, hidden and minimised ones are
    // skipped). Empty: no ring.
    using Windows = std::function<std::vector<QWidget*>()>;
    static void SetWindows(Windows windows);

    // A window's Tab or Shift+Tab: into the next (previous) window of the ring when the focus sits on
    // the window's last (first) control and another window of the ring is shown; otherwise
    // `moveWithin` moves it inside the window. True when the focus moved.
    static bool FocusNextPrev(QWidget& window, bool forward, const std::function<bool()>& moveWithin);

    // The controls of the window that Tab stops at now, in Tab order.
    static std::vector<QWidget*> TabStops(const QWidget& window);
};

} // namespace plat
