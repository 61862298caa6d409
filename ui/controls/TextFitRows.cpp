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
    std::vector<Neighbour> before; // standing left of it
    std::vector<Neighbour> after;
};

std::vector<Fit> Prepare(const std::vector<TextFitItem>& items, int left, int right, int minGap) {
    std::vector<Fit> fits(items.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        const TextFitItem& item = items[at];
        if (item.fixed)
            continue;
        Fit& fit = fits[at];
        fit.width = std::max(item.place.width(), item.neededWidth);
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

// Each control pulled back left as far as its right bound (or its right neighbours) asks; false when a
// row cannot hold its texts that way.
bool PullLeft(std::vector<Fit>& fits, const std::vector<TextFitItem>& items,
              const std::vector<std::size_t>& order) {
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        Fit& fit = fits[*at];
        int limit = std::max(fit.rightBound, End(items[*at].place));
        for (const Neighbour& neighbour : fit.after)
            limit = std::min(limit, fits[neighbour.item].left - neighbour.gap);
        fit.left = std::min(fit.left, limit - fit.width);
        if (fit.left < std::min(fit.leftBound, items[*at].place.left()))
            return false;
    }
    return true;
}

bool Overflows(const std::vector<Fit>& fits, const std::vector<TextFitItem>& items,
               const std::vector<std::size_t>& order) {
    return std::any_of(order.begin(), order.end(), [&](std::size_t at) {
        return fits[at].left + fits[at].width > std::max(fits[at].rightBound, End(items[at].place));
    });
}

} // namespace

std::vector<QRect> FitRowsToTexts(const std::vector<TextFitItem>& items, int left, int right, int minGap) {
    std::vector<Fit> fits = Prepare(items, left, right, minGap);
    std::vector<std::size_t> order;
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (!items[at].fixed)
            order.push_back(at);
    }
    std::stable_sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
        return items[a].place.left() < items[b].place.left();
    });
    PushRight(fits, order);
    if (Overflows(fits, items, order)) {
        std::vector<Fit> pulled = fits;
        if (PullLeft(pulled, items, order))
            fits = std::move(pulled);
    }
    std::vector<QRect> places;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const QRect& place = items[at].place;
        places.push_back(items[at].fixed ? place
                                         : QRect(fits[at].left, place.top(), fits[at].width, place.height()));
    }
    return places;
}

int WidthForTexts(const std::vector<TextFitItem>& items, int left, int width, int margin, int minGap) {
    // Pushed as far as the texts need, with no right edge to pull them back from.
    std::vector<TextFitItem> unbounded = items;
    for (TextFitItem& item : unbounded) {
        if (item.fixed && item.place.left() >= width / 2)
            item.place = QRect(); // a right-hand obstacle (the close box) moves with the window's edge
    }
    int needed = width;
    for (const QRect& place : FitRowsToTexts(unbounded, left, std::numeric_limits<int>::max() / 2, minGap))
        needed = std::max(needed, place.left() + place.width() + margin);
    return needed;
}
