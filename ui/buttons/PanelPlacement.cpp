#include "ui/buttons/PanelPlacement.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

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

// The rectangle moved, unchanged in size, as little as brings it wholly into `area`; its top-left
// corner stays inside where it is the larger.
QRect WhollyInto(const QRect& rectangle, const QRect& area) {
    return MovedInto(rectangle, rectangle.height(), area);
}

bool FitsIn(const QRect& rectangle, const QRect& area) {
    return WhollyInto(rectangle, area) == rectangle;
}

int StepsBetween(QPoint from, QPoint to) {
    return std::abs(from.x() - to.x()) + std::abs(from.y() - to.y());
}

// The other open panels as the one being placed sees them: those it shows above and those over it.
struct OpenPanels {
    const std::vector<QRect>& below;
    const std::vector<QRect>& above;
};

using InTheWay = bool (*)(const QRect& panel, const QRect& other, bool otherAbove);

// Either lies on the other's caption: the two overlap at all.
bool Overlapping(const QRect& panel, const QRect& other, bool /*otherAbove*/) {
    return PanelPlacement::CoverEachOthersCaption(panel, other);
}

// The upper of the two lies on the lower one's caption.
bool HidingACaption(const QRect& panel, const QRect& other, bool otherAbove) {
    return otherAbove ? other.intersects(PanelPlacement::CaptionOf(panel))
                      : panel.intersects(PanelPlacement::CaptionOf(other));
}

std::optional<QRect> FirstInTheWay(const QRect& panel, const OpenPanels& open, InTheWay inTheWay) {
    for (const QRect& other : open.below) {
        if (inTheWay(panel, other, false))
            return other;
    }
    for (const QRect& other : open.above) {
        if (inTheWay(panel, other, true))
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

QRect PanelPlacement::CloseBoxOf(const QRect& panel) {
    const QRect caption = CaptionOf(panel);
    const int side = std::min(caption.height(), caption.width());
    return {caption.right() + 1 - side, caption.top(), side, side};
}

bool PanelPlacement::CoverEachOthersCaption(const QRect& first, const QRect& second) {
    return first.intersects(CaptionOf(second)) || second.intersects(CaptionOf(first));
}

namespace {

// Where a docked panel is given a place, in turn: over the list's part of its screen where it fits
// there (beside the list lie the main window's own controls), then anywhere on the screen.
std::vector<QRect> Rooms(const QRect& panel, const QRect& list, const QRect& area) {
    const QRect overList = list.intersected(area);
    if (overList != area && overList.width() >= panel.width() && overList.height() >= panel.height())
        return {overList, area};
    return {area};
}

// Steps the panel away from its corner, each step wholly inside `room`, until nothing is in the way;
// none when no step helps. The corner itself is taken wherever it is when nothing is in its way.
std::optional<QPoint> StepAside(DockCorner corner, const QRect& panel, const OpenPanels& open,
                                const QRect& room, InTheWay inTheWay) {
    QRect placed = panel;
    // Each step clears one panel in the way; a few more than there are panels end any back and forth.
    for (std::size_t step = 0; step <= open.below.size() + open.above.size() + 1; ++step) {
        const std::optional<QRect> blocking = FirstInTheWay(placed, open, inTheWay);
        if (!blocking)
            return placed.topLeft();
        bool stepped = false;
        for (const QRect& next : Steps(corner, placed, *blocking)) {
            if (FitsIn(next, room)) {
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

// The places in `room` where a panel of this size may stop: its own row and column, and against the
// room's edges and every other panel (beside it, above or below it, its top just under the other's
// caption or its caption just over the other's top). Where any place is free of the others, or leaves
// every caption free, one of these is.
std::vector<QPoint> Candidates(const QRect& panel, const OpenPanels& open, const QRect& room) {
    std::vector<int> xs = {panel.left(), room.left(), room.right() + 1 - panel.width()};
    std::vector<int> ys = {panel.top(), room.top(), room.bottom() + 1 - panel.height()};
    for (const std::vector<QRect>* others : {&open.below, &open.above}) {
        for (const QRect& other : *others) {
            xs.insert(xs.end(), {other.left() - panel.width(), other.right() + 1});
            ys.insert(ys.end(), {other.top() - panel.height(), other.bottom() + 1,
                                 other.top() + PanelPlacement::kCaptionHeight,
                                 other.top() - PanelPlacement::kCaptionHeight});
        }
    }
    std::vector<QPoint> places;
    for (const int y : ys) {
        for (const int x : xs) {
            if (FitsIn(QRect(QPoint(x, y), panel.size()), room))
                places.emplace_back(x, y);
        }
    }
    return places;
}

// The place in `room` nearest the panel's own where nothing is in the way; none when there is none.
std::optional<QPoint> NearestClear(const QRect& panel, const OpenPanels& open, const QRect& room,
                                   InTheWay inTheWay) {
    std::optional<QPoint> nearest;
    for (const QPoint place : Candidates(panel, open, room)) {
        if (FirstInTheWay(QRect(place, panel.size()), open, inTheWay))
            continue;
        if (!nearest || StepsBetween(place, panel.topLeft()) < StepsBetween(*nearest, panel.topLeft()))
            nearest = place;
    }
    return nearest;
}

// How much a panel lying at `placed` hides of the captions of those below it, and those above it hide
// of its own: close boxes, then pixels.
std::pair<int, long long> CaptionsHidden(const QRect& placed, const OpenPanels& open) {
    int closeBoxes = 0;
    long long pixels = 0;
    const auto hides = [&closeBoxes, &pixels](const QRect& upper, const QRect& lower) {
        if (upper.intersects(PanelPlacement::CloseBoxOf(lower)))
            ++closeBoxes;
        const QRect hidden = upper.intersected(PanelPlacement::CaptionOf(lower));
        pixels += static_cast<long long>(hidden.width()) * hidden.height();
    };
    for (const QRect& other : open.below)
        hides(placed, other);
    for (const QRect& other : open.above)
        hides(other, placed);
    return {closeBoxes, pixels};
}

// The place that hides the fewest close boxes; among those, one over the list before one beside it,
// then the one that hides the least of the captions, then the nearest the panel's own.
QPoint LeastHiding(const QRect& panel, const OpenPanels& open, const std::vector<QRect>& rooms) {
    QPoint best = panel.topLeft();
    auto bestCost = std::make_tuple(std::numeric_limits<int>::max(), std::size_t{0}, 0LL, 0);
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        for (const QPoint place : Candidates(panel, open, rooms[room])) {
            const auto [closeBoxes, pixels] = CaptionsHidden(QRect(place, panel.size()), open);
            const auto cost = std::make_tuple(closeBoxes, room, pixels, StepsBetween(place, panel.topLeft()));
            if (cost < bestCost) {
                bestCost = cost;
                best = place;
            }
        }
    }
    return best;
}

} // namespace

QPoint PanelPlacement::ClearOfCaptions(DockCorner corner, const QRect& panel, const std::vector<QRect>& below,
                                       const std::vector<QRect>& above, const QRect& list,
                                       const QRect& area) {
    const OpenPanels open{below, above};
    const QRect docked = WhollyInto(panel, area);
    const std::vector<QRect> rooms = Rooms(docked, list, area);
    // Apart from every other panel where the screen has the room; else at least with every caption
    // free, over the bodies of the panels below it and under those above it (a panel opening now shows
    // above all the others, its own caption on top); else hiding as little as can be, never simply at
    // its corner over a close box.
    for (const InTheWay inTheWay : {&Overlapping, &HidingACaption}) {
        for (const QRect& room : rooms) {
            if (const std::optional<QPoint> placed = StepAside(corner, docked, open, room, inTheWay))
                return *placed;
            if (const std::optional<QPoint> placed = NearestClear(docked, open, room, inTheWay))
                return *placed;
        }
    }
    return LeastHiding(docked, open, rooms);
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

bool PanelPlacement::IsLateReport(QPoint frame, QPoint inside, const std::deque<QPoint>& asked) {
    return frame == QPoint() || inside == QPoint() ||
           std::find(asked.begin(), asked.end(), frame) != asked.end();
}
