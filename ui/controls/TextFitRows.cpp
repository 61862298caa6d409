#include "ui/controls/TextFitRows.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Controls that were built overlapping by this much (dialog units round) still count as side by side.
constexpr int kRoundingOverlap = 2;

bool OverlapVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

int End(const QRect& place) {
    return place.left() + place.width();
}

// `a` stands left of `b` in one row: the room between them is kept, up to `minGap`.
bool LeftOf(const QRect& a, const QRect& b) {
    return OverlapVertically(a, b) && a.left() < b.left() && End(a) - b.left() <= kRoundingOverlap;
}

struct Neighbour {
    std::size_t item;
    int gap;
};

// One movable control as the fitting works on it.
struct Fit {
    int width = 0;
    int wanted = 0;    // its left edge before its neighbours push it
    int leftBound = 0; // where its row begins: the window's edge or an obstacle
    int rightBound = 0;
    int left = 0;
    int least = 0;                 // the width it may shrink to
    std::vector<Neighbour> before; // standing left of it
    std::vector<Neighbour> after;
};

// How much a row gives up, in turn, to keep within its bounds.
enum class Give {
    kGaps,     // its controls move left into the room between them
    kShrink,   // shrinkable controls give up width first
    kCutTexts, // the controls at its right end are cut to the bound
};

std::vector<Fit> Prepare(const std::vector<TextFitItem>& items, int left, int right, int minGap) {
    std::vector<Fit> fits(items.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        const TextFitItem& item = items[at];
        if (item.fixed)
            continue;
        Fit& fit = fits[at];
        fit.width = std::max(item.place.width(), item.neededWidth);
        fit.least = item.leastWidth > 0 ? std::min(item.leastWidth, fit.width) : fit.width;
        fit.leftBound = left;
        fit.rightBound = right;
        for (std::size_t other = 0; other < items.size(); ++other) {
            const TextFitItem& next = items[other];
            if (other == at || !OverlapVertically(item.place, next.place))
                continue;
            const int gap = std::min(next.place.left() - End(item.place), minGap);
            if (next.fixed && LeftOf(item.place, next.place))
                fit.rightBound = std::min(fit.rightBound, next.place.left() - minGap);
            else if (next.fixed && LeftOf(next.place, item.place))
                fit.leftBound = std::max(fit.leftBound, End(next.place) + minGap);
            else if (!next.fixed && LeftOf(item.place, next.place))
                fit.after.push_back({other, gap});
            else if (!next.fixed && LeftOf(next.place, item.place))
                fit.before.push_back({other, std::min(item.place.left() - End(next.place), minGap)});
        }
        // A label set against its field grows into the room on its left.
        const int grow = fit.width - item.place.width();
        fit.wanted = item.place.left();
        if (item.rightAligned && grow > 0)
            fit.wanted = std::max(item.place.left() - grow, std::min(item.place.left(), fit.leftBound));
    }
    return fits;
}

// Each control as far left as it wants and its left neighbours let it, in order of their left edges.
void PushRight(std::vector<Fit>& fits, const std::vector<std::size_t>& order) {
    for (const std::size_t at : order) {
        Fit& fit = fits[at];
        fit.left = fit.wanted;
        for (const Neighbour& neighbour : fit.before)
            fit.left =
                std::max(fit.left, fits[neighbour.item].left + fits[neighbour.item].width + neighbour.gap);
    }
}

// Each control pulled back left as far as its right bound (or its right neighbours) asks, giving up what
// `give` allows; false when a row cannot hold its texts that way.
bool PullLeft(std::vector<Fit>& fits, const std::vector<TextFitItem>& items,
              const std::vector<std::size_t>& order, Give give) {
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        Fit& fit = fits[*at];
        int limit = std::max(fit.rightBound, End(items[*at].place));
        for (const Neighbour& neighbour : fit.after)
            limit = std::min(limit, fits[neighbour.item].left - neighbour.gap);
        if (give != Give::kGaps)
            fit.width = std::max(fit.least, std::min(fit.width, limit - fit.left));
        fit.left = std::min(fit.left, limit - fit.width);
        const int leftmost = std::min(fit.leftBound, items[*at].place.left());
        if (fit.left >= leftmost)
            continue;
        if (give != Give::kCutTexts)
            return false;
        fit.left = leftmost;
        fit.width = std::max(0, limit - leftmost);
    }
    return true;
}

bool Overflows(const std::vector<Fit>& fits, const std::vector<TextFitItem>& items,
               const std::vector<std::size_t>& order) {
    return std::any_of(order.begin(), order.end(), [&](std::size_t at) {
        return fits[at].left + fits[at].width > std::max(fits[at].rightBound, End(items[at].place));
    });
}

// The rows of a window: controls linked by standing side by side, each row in the order of its left
// edges. A row gives up room on its own, whatever the others need.
std::vector<std::vector<std::size_t>> Rows(const std::vector<TextFitItem>& items,
                                           const std::vector<Fit>& fits) {
    std::vector<std::size_t> rowOf(items.size());
    std::iota(rowOf.begin(), rowOf.end(), std::size_t{0});
    const auto root = [&rowOf](std::size_t at) {
        while (rowOf[at] != at)
            at = rowOf[at] = rowOf[rowOf[at]];
        return at;
    };
    for (std::size_t at = 0; at < items.size(); ++at) {
        for (const Neighbour& neighbour : fits[at].after)
            rowOf[root(neighbour.item)] = root(at);
    }
    std::vector<std::size_t> order;
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (!items[at].fixed)
            order.push_back(at);
    }
    std::stable_sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
        return items[a].place.left() < items[b].place.left();
    });
    std::vector<std::vector<std::size_t>> rows;
    std::vector<std::size_t> rowIndex(items.size(), items.size());
    for (const std::size_t at : order) {
        std::size_t& index = rowIndex[root(at)];
        if (index == items.size()) {
            index = rows.size();
            rows.emplace_back();
        }
        rows[index].push_back(at);
    }
    return rows;
}

// Pulls a row that runs past its bounds back, giving up no more than it must.
void KeepWithinBounds(std::vector<Fit>& fits, const std::vector<TextFitItem>& items,
                      const std::vector<std::size_t>& row) {
    if (!Overflows(fits, items, row))
        return;
    for (const Give give : {Give::kGaps, Give::kShrink, Give::kCutTexts}) {
        std::vector<Fit> pulled = fits;
        if (PullLeft(pulled, items, row, give)) {
            fits = std::move(pulled);
            return;
        }
    }
}

} // namespace

std::vector<QRect> FitRowsToTexts(const std::vector<TextFitItem>& items, int left, int right, int minGap) {
    std::vector<Fit> fits = Prepare(items, left, right, minGap);
    for (const std::vector<std::size_t>& row : Rows(items, fits)) {
        PushRight(fits, row);
        KeepWithinBounds(fits, items, row);
    }
    std::vector<QRect> places;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const QRect& place = items[at].place;
        places.push_back(items[at].fixed ? place
                                         : QRect(fits[at].left, place.top(), fits[at].width, place.height()));
    }
    return places;
}

std::vector<QRect> GrowFrames(const std::vector<TextFitFrame>& frames, const std::vector<TextFitItem>& items,
                              const std::vector<QRect>& places, int right) {
    std::vector<QRect> grown;
    for (const TextFitFrame& frame : frames) {
        int heldEnd = 0;
        int reach = 0;
        for (const std::size_t at : frame.enclosed) {
            heldEnd = std::max(heldEnd, End(items[at].place));
            reach = std::max(reach, End(places[at]));
        }
        const int end = std::max(End(frame.place), std::min(right, reach + End(frame.place) - heldEnd));
        grown.emplace_back(frame.place.left(), frame.place.top(), end - frame.place.left(),
                           frame.place.height());
    }
    return grown;
}

int WidthForTexts(const std::vector<TextFitItem>& items, int left, int width, int margin, int minGap,
                  const std::vector<TextFitFrame>& frames) {
    // Pushed as far as the texts need, with no right edge to pull them back from. A right-hand obstacle
    // (the close box) moves with the window's edge: the controls of its rows must end before it there.
    std::vector<TextFitItem> unbounded = items;
    std::vector<QRect> followingTheEdge;
    for (TextFitItem& item : unbounded) {
        if (item.fixed && item.place.left() >= width / 2) {
            followingTheEdge.push_back(item.place);
            item.place = QRect();
        }
    }
    int needed = width;
    const std::vector<QRect> places =
        FitRowsToTexts(unbounded, left, std::numeric_limits<int>::max() / 2, minGap);
    for (std::size_t at = 0; at < places.size(); ++at) {
        const QRect& place = places[at];
        needed = std::max(needed, End(place) + margin);
        if (unbounded[at].fixed)
            continue;
        for (const QRect& obstacle : followingTheEdge) {
            if (OverlapVertically(place, obstacle))
                needed = std::max(needed, End(place) + minGap + width - obstacle.left());
        }
    }
    const std::vector<QRect> grownFrames =
        GrowFrames(frames, unbounded, places, std::numeric_limits<int>::max() / 2);
    for (std::size_t at = 0; at < frames.size(); ++at)
        needed = std::max(needed, End(grownFrames[at]) + width - End(frames[at].place));
    return needed;
}
