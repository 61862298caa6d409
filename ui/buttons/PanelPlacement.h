#pragma once

#include <deque>
#include <vector>

#include <QPoint>
#include <QRect>

// Where a panel sits against the main window's list when it docks.
enum class DockCorner {
    BottomRight,         // record editors, ticket and guest card panels
    BottomLeft,          // guest payment panel
    TopRightUnderHeader, // live panels
    Centre,              // filter rules panel
};

// The geometry of the docked panels among each other and on the screens, in screen coordinates.
class PanelPlacement {
public:
    // The band along a panel's top that holds its "×" and by which the operator takes it: never
    // covered by another docked panel, never off the screen.
    static constexpr int kCaptionHeight = 30;

    static QRect CaptionOf(const QRect& panel);
    // One of the two panels lies on the other's caption.
    static bool CoverEachOthersCaption(const QRect& first, const QRect& second);
    // The square at the right end of a panel's caption that holds its "×".
    static QRect CloseBoxOf(const QRect& panel);
    // Where a panel that docks at `panel` goes among the other open panels, `below` (shown under it)
    // and `above` (shown over it), wholly on its screen (`area`; a panel larger than the screen from the
    // screen's top-left corner). Its docked place when nothing is in the way there; otherwise the first
    // of these, looked for over the list (`list`) where the panel fits there, then anywhere on the
    // screen:
    // - apart from every other, so that neither lies on the other's caption: stepped away from its
    //   corner past a panel in the way (beside it along the list's edge, or else above or below it),
    //   else the free place nearest its corner;
    // - where the screen has no free room, where no caption lies under another panel (over the bodies
    //   of the panels below it, under those above it), found the same way;
    // - where every place hides a caption, the one that hides the fewest close boxes, over the list
    //   where it can, hiding the least of the captions, nearest its corner.
    static QPoint ClearOfCaptions(DockCorner corner, const QRect& panel, const std::vector<QRect>& below,
                                  const std::vector<QRect>& above, const QRect& list, const QRect& area);
    // The panel moved, unchanged in size, as little as brings its caption wholly onto the nearest of the
    // screens (their available areas); unchanged when it is there already or there are no screens.
    static QRect CaptionOnScreen(const QRect& panel, const std::vector<QRect>& screens);
    // The rectangle itself when any of the screens shows part of it; otherwise moved, unchanged in size,
    // as little as brings it into the screen nearest to it.
    static QRect OntoAScreen(const QRect& rectangle, const std::vector<QRect>& screens);
    // Whether the window manager's report of where a panel lies (its frame's corner `frame`, its own
    // area's `inside`) tells nothing new: a place asked for (`asked`), or the place inside its frame
    // that a window manager reports while it frames the panel, where the panel's own area lies at
    // (0,0) (a caption puts the frame's corner above and left of it).
    static bool IsLateReport(QPoint frame, QPoint inside, const std::deque<QPoint>& asked);
};
