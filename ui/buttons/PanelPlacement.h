#pragma once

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
    // Where a panel that docks at `panel` goes so that it and the `others` leave each other's captions
    // free: stepped away from its corner past a panel in the way (beside it along the list's edge, or
    // else above or below it), as long as its caption stays inside `area` (the screen). Where the screen
    // has no such room, it goes where it lies on no other's caption (it opens above them, its own
    // caption on top); the docked place itself when no step helps.
    static QPoint ClearOfCaptions(DockCorner corner, const QRect& panel, const std::vector<QRect>& others,
                                  const QRect& area);
    // The panel moved, unchanged in size, as little as brings its caption wholly onto the nearest of the
    // screens (their available areas); unchanged when it is there already or there are no screens.
    static QRect CaptionOnScreen(const QRect& panel, const std::vector<QRect>& screens);
    // The rectangle itself when any of the screens shows part of it; otherwise moved, unchanged in size,
    // as little as brings it into the screen nearest to it.
    static QRect OntoAScreen(const QRect& rectangle, const std::vector<QRect>& screens);
};
