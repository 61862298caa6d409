/*
 * Checks a skinned scroll bar's geometry and mouse logic without any widget. A bar built for an
 * orientation and length lays out its arrows, caps, track and thumb. It maps a scroll position
 * within a limit to a thumb pixel, turns a dragged point into a scroll difference, and picks a
 * scroll action from where the button was released. Each case builds a fresh bar, so no state
 * carries between cases.
 */
#include "ui/scrollbars/CSkinScrollBarLogic.h"

#include <gtest/gtest.h>

namespace {

using Logic = CSkinScrollBarLogic;
using Action = CSkinScrollBarLogic::Action;

// Only the length is set, so the thumb sits at the start of the track until UpdateThumb moves it;
// the layout test relies on that.
Logic Bar(Logic::Orientation orientation, int length) {
    Logic logic(orientation);
    logic.SetLength(length);
    return logic;
}

TEST(SkinScrollBarLogic, PartsLieWhereTheBitmapsAreDrawn) {
    // A horizontal bar has no caps. Its track runs from the first arrow's end to the bar's end,
    // overlapping the second arrow.
    const Logic::Parts horizontal = Bar(Logic::Orientation::Horizontal, 300).Layout();
    EXPECT_EQ(horizontal.firstArrow, QRect(0, 0, 26, 12));
    EXPECT_EQ(horizontal.track, QRect(26, 0, 274, 12));
    EXPECT_EQ(horizontal.secondArrow, QRect(274, 0, 26, 12));
    EXPECT_EQ(horizontal.thumb, QRect(26, 0, 26, 12)) << "initial thumb position";
    EXPECT_TRUE(horizontal.firstCap.isEmpty());

    // The 16-pixel top cap pushes the first arrow down, so the track starts at 16 + 26 = 42.
    const Logic::Parts vertical = Bar(Logic::Orientation::Vertical, 400).Layout();
    EXPECT_EQ(vertical.firstCap, QRect(0, 0, 12, 16));
    EXPECT_EQ(vertical.firstArrow, QRect(0, 16, 12, 26));
    EXPECT_EQ(vertical.track, QRect(0, 42, 12, 358));
    EXPECT_EQ(vertical.secondArrow, QRect(0, 362, 12, 26));
    EXPECT_EQ(vertical.secondCap, QRect(0, 388, 12, 12));
    EXPECT_EQ(vertical.thumb, QRect(0, 42, 12, 26));
}

TEST(SkinScrollBarLogic, ThumbFollowsTheScrollPositionWithinItsLimits) {
    struct Case {
        Logic::Orientation orientation;
        int length, position, limit, thumb;
        bool hasThumb;
    };
    const auto H = Logic::Orientation::Horizontal;
    const auto V = Logic::Orientation::Vertical;
    // The thumb is the track start plus the truncated product of scale and position. For H 300 at
    // 5 of 7 that is 26 + 158 = 184; for V 400 at 1 of 4 it is 42 + 76 = 118.
    const Case cases[] = {
        {H, 300, 0, 0, 26, false}, // nothing to scroll: no division, no thumb
        {H, 300, 5, 0, 26, false},     {H, 300, 111, 222, 137, true}, // scale (300 - 78) / 222 = 1
        {H, 300, 100, 100, 248, true},                                // the end: w - 52
        {H, 300, 150, 100, 248, true},                                // beyond the end is clamped
        {H, 300, 1, 3, 100, true},                                    // 222 / 3 = 74
        {H, 300, 5, 7, 184, true},     // 222 / 7 * 5 = 158.57: cut to 158, not rounded to 159
        {V, 400, 1, 4, 118, true},     // 306 / 4 = 76.5: cut to 76, not rounded to 77
        {H, 50, 5, 10, 26, true},      // a bar too short for its parts keeps the thumb at the start
        {V, 400, 153, 306, 195, true}, // scale (400 - 94) / 306 = 1
        {V, 400, 306, 306, 336, true}, // clamped at h - 64, not h - 52
        {V, 400, 0, 0, 42, false},
    };
    for (const Case& c : cases) {
        Logic logic = Bar(c.orientation, c.length);
        logic.UpdateThumb(c.position, c.limit);
        EXPECT_EQ(logic.ThumbPosition(), c.thumb) << c.length << " " << c.position << "/" << c.limit;
        EXPECT_EQ(logic.HasThumb(), c.hasThumb) << c.length << " " << c.position << "/" << c.limit;
    }
}

TEST(SkinScrollBarLogic, DragCentresTheThumbAndScrollsByTheDifference) {
    Logic horizontal = Bar(Logic::Orientation::Horizontal, 300);
    // Drag puts the thumb's centre under the point, so the thumb starts half its 26 pixels
    // earlier: 139 - 13 = 126. It returns the new position less the current one passed as its
    // second argument.
    EXPECT_EQ(horizontal.Drag(139, 0, 222), 100) << "thumb 126: (126 - 26) / 1 - 0";
    EXPECT_EQ(horizontal.ThumbPosition(), 126);

    Logic vertical = Bar(Logic::Orientation::Vertical, 400);
    // With a limit of 153 the scale is 306 / 153 = 2, so the thumb's offset into the track is
    // halved.
    EXPECT_EQ(vertical.Drag(113, 10, 153), 19) << "thumb 100: (100 - 42) / 2 - 10";
    vertical.Drag(1000, 10, 153);
    EXPECT_EQ(vertical.ThumbPosition(), 336) << "dragged to the bottom, clamped at h - 64";
    // The thumb is clamped to the track start, but the returned difference is not.
    EXPECT_EQ(vertical.Drag(5, 10, 153), -35) << "thumb -8: (-8 - 42) / 2 - 10, past the start";
    EXPECT_EQ(vertical.ThumbPosition(), 42);

    EXPECT_EQ(vertical.Drag(200, 10, 0), 0) << "nothing to scroll";
    Logic tiny = Bar(Logic::Orientation::Horizontal, 60);
    EXPECT_EQ(tiny.Drag(40, 0, 10), 0) << "no room for the thumb: no drag";
}

TEST(SkinScrollBarLogic, ReleasePointDecidesTheAction) {
    Logic horizontal = Bar(Logic::Orientation::Horizontal, 300);
    // This thumb covers 137 to 162, so x = 140 hits it, and x = 100 and x = 200 fall in the track
    // on either side.
    horizontal.UpdateThumb(111, 222); // thumb at 137
    Logic vertical = Bar(Logic::Orientation::Vertical, 400);
    vertical.UpdateThumb(153, 306); // thumb at 195
    Logic empty = Bar(Logic::Orientation::Horizontal, 300);
    empty.UpdateThumb(0, 0);

    struct Case {
        const Logic* bar;
        QPoint point;
        bool firstHeld, secondHeld, dragging;
        Action action;
    };
    // Arrows of the horizontal bar act without their held flags, but each vertical arrow acts only
    // with its own flag set. On the vertical bar a release in the top cap, y = 5, counts as track
    // before the thumb.
    const Case cases[] = {
        {&horizontal, {10, 6}, false, false, false, Action::LineBack}, // no hold needed across
        {&horizontal, {290, 6}, false, false, false, Action::LineForward},
        {&horizontal, {140, 6}, false, false, false, Action::None},
        {&horizontal, {200, 6}, false, false, false, Action::PageForward},
        {&horizontal, {100, 6}, false, false, false, Action::PageBack},
        {&horizontal, {200, 6}, false, false, true, Action::None},
        {&horizontal, {200, 40}, false, false, false, Action::None}, // released off the bar
        {&vertical, {6, 20}, true, false, false, Action::LineBack},
        {&vertical, {6, 20}, false, false, false, Action::None}, // only the arrow that was held
        {&vertical, {6, 370}, false, true, false, Action::LineForward},
        {&vertical, {6, 370}, true, false, false, Action::None},
        {&vertical, {6, 5}, false, false, false, Action::PageBack},
        {&vertical, {6, 300}, false, false, false, Action::PageForward},
        {&empty, {30, 6}, false, false, false, Action::PageForward}, // no thumb to hit
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bar->ReleaseAction(c.point, c.firstHeld, c.secondHeld, c.dragging), c.action)
            << c.point.x() << "," << c.point.y();
}

} // namespace
