#include "ui/buttons/PanelPlacement.h"

#include <algorithm>
#include <optional>

namespace {

// How far apart a rectangle and a screen are: 0 when they touch or overlap.
int Distance(const QRect& rectangle, const QRect& screen) {
    const int dx = std::max({screen.left() - rectangle.right(), rectangle.left() - screen.right(), 0});
    const int dy = std::max({screen.top() - rectangle.bottom(), rectangle.top() - screen.bottom(), 0});
    return dx + dy;
}

// The first of the screens least far from `rectangle`; none when there are no screens.
const QRect* NearestScreen(const QRect& rectangle, const std::vector<QRect>& screens) {
    const QRect* nearest = nullptr;
    int nearestDistance = 0;
    for (const QRect& screen : screens) {
        const int distance = Distance(rectangle, screen);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The rectangle moved, unchanged in size, as little as brings its width and its top `height` rows into
// `area`; its top-left corner stays inside where it is the larger.
QRect MovedInto(const QRect& rectangle, int height, const QRect& area) {
    QRect moved = rectangle;
    moved.moveLeft(std::clamp(rectangle.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - rectangle.width())));
    moved.moveTop(std::clamp(rectangle.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height)));
    return moved;
}

using InTheWay = bool (*)(const QRect& panel, const QRect& other);

// Neither lies on the other's caption: the two do not overlap at all.
bool EitherCaptionCovered(const QRect& panel, const QRect& other) {
    return PanelPlacement::CoverEachOthersCaption(panel, other);
}

// The panel, shown above the other, leaves the other's caption free.
bool OthersCaptionCovered(const QRect& panel, const QRect& other) {
    return panel.intersects(PanelPlacement::CaptionOf(other));
}

std::optional<QRect> FirstInTheWay(const QRect& panel, const std::vector<QRect>& others, InTheWay inTheWay) {
    for (const QRect& other : others) {
        if (inTheWay(panel, other))
            return other;
    }
    return std::nullopt;
}

bool RightCorner(DockCorner corner) {
    return corner != DockCorner::BottomLeft;
}

bool BottomCorner(DockCorner corner) {
    return corner == DockCorner::BottomRight || corner == DockCorner::BottomLeft;
}

// The panel beside the one in the way, away from its corner; then above (bottom corners) or below it.
std::vector<QRect> Steps(DockCorner corner, const QRect& panel, const QRect& inTheWay) {
    QRect beside = panel;
    beside.moveLeft(RightCorner(corner) ? inTheWay.left() - panel.width() : inTheWay.right() + 1);
    QRect across = panel;
    across.moveTop(BottomCorner(corner) ? inTheWay.top() - panel.height() : inTheWay.bottom() + 1);
    return {beside, across};
}

} // namespace

QRect PanelPlacement::CaptionOf(const QRect& panel) {
    return {panel.left(), panel.top(), panel.width(), std::min(kCaptionHeight, panel.height())};
}

bool PanelPlacement::CoverEachOthersCaption(const QRect& first, const QRect& second) {
    return first.intersects(CaptionOf(second)) || second.intersects(CaptionOf(first));
}

namespace {

// Steps the panel away from its corner until nothing is in the way; none when no step helps.
std::optional<QPoint> StepAside(DockCorner corner, const QRect& panel, const std::vector<QRect>& others,
                                const QRect& area, InTheWay inTheWay) {
    QRect placed = panel;
    // Each step clears one panel in the way; a few more than there are panels end any back and forth.
    for (std::size_t step = 0; step <= others.size() + 1; ++step) {
        const std::optional<QRect> blocking = FirstInTheWay(placed, others, inTheWay);
        if (!blocking)
            return placed.topLeft();
        bool stepped = false;
        for (const QRect& next : Steps(corner, placed, *blocking)) {
            if (area.contains(PanelPlacement::CaptionOf(next))) {
                placed = next;
                stepped = true;
                break;
            }
        }
        if (!stepped)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QPoint PanelPlacement::ClearOfCaptions(DockCorner corner, const QRect& panel,
                                       const std::vector<QRect>& others, const QRect& area) {
    // Apart from every other panel where the screen has the room; else at least over no other's
    // caption (the panel opening now shows above the others, its own caption on top).
    for (const InTheWay inTheWay : {&EitherCaptionCovered, &OthersCaptionCovered}) {
        if (const std::optional<QPoint> placed = StepAside(corner, panel, others, area, inTheWay))
            return *placed;
    }
    return panel.topLeft();
}

QRect PanelPlacement::CaptionOnScreen(const QRect& panel, const std::vector<QRect>& screens) {
    const QRect caption = CaptionOf(panel);
    if (std::any_of(screens.begin(), screens.end(),
                    [&caption](const QRect& screen) { return screen.contains(caption); }))
        return panel;
    const QRect* nearest = NearestScreen(caption, screens);
    return nearest != nullptr ? MovedInto(panel, caption.height(), *nearest) : panel;
}

QRect PanelPlacement::OntoAScreen(const QRect& rectangle, const std::vector<QRect>& screens) {
    if (std::any_of(screens.begin(), screens.end(),
                    [&rectangle](const QRect& screen) { return screen.intersects(rectangle); }))
        return rectangle;
    const QRect* nearest = NearestScreen(rectangle, screens);
    return nearest != nullptr ? MovedInto(rectangle, rectangle.height(), *nearest) : rectangle;
}
