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

std::optional<QRect> FirstInTheWay(const QRect& panel, const std::vector<QRect>& others) {
    for (const QRect& other : others) {
        if (PanelPlacement::CoverEachOthersCaption(panel, other))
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

QPoint PanelPlacement::ClearOfCaptions(DockCorner corner, const QRect& panel,
                                       const std::vector<QRect>& others, const QRect& area) {
    QRect placed = panel;
    // Each step clears one panel in the way; a few more than there are panels end any back and forth.
    for (std::size_t step = 0; step <= others.size() + 1; ++step) {
        const std::optional<QRect> inTheWay = FirstInTheWay(placed, others);
        if (!inTheWay)
            return placed.topLeft();
        bool stepped = false;
        for (const QRect& next : Steps(corner, placed, *inTheWay)) {
            if (area.contains(CaptionOf(next))) {
                placed = next;
                stepped = true;
                break;
            }
        }
        if (!stepped)
            break;
    }
    return panel.topLeft();
}

QRect PanelPlacement::CaptionOnScreen(const QRect& panel, const std::vector<QRect>& screens) {
    const QRect caption = CaptionOf(panel);
    const QRect* nearest = nullptr;
    int nearestDistance = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(caption))
            return panel;
        const int distance = Distance(caption, screen);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return panel;
    QRect moved = panel;
    moved.moveLeft(std::clamp(panel.left(), nearest->left(),
                              std::max(nearest->left(), nearest->right() + 1 - panel.width())));
    moved.moveTop(std::clamp(panel.top(), nearest->top(),
                             std::max(nearest->top(), nearest->bottom() + 1 - caption.height())));
    return moved;
}
