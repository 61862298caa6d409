/*
 * Computes a painted scroll bar's geometry without a widget. Layout places caps, arrows, track and
 * thumb from the bar's length. UpdateThumb and Drag convert between the owner's scroll position
 * and the thumb's pixel position through Scale, and ArrowAt, IsOnThumb and ReleaseAction turn
 * mouse points into actions. SetLength has to come first, since every rectangle, the thumb limits
 * and the scale depend on m_length. HasThumb reflects only the last UpdateThumb or Drag.
 */
#include "ui/scrollbars/CSkinScrollBarLogic.h"

#include <cmath>

namespace {
// The track's length used for scaling leaves out both arrows and the thumb, and for the vertical bar
// also the caps: w - 78 and h - 94 (not the thumb's exact travel).
constexpr int kHorizontalScaleInset = 78;
constexpr int kVerticalScaleInset = 94;
// The track begins after the left arrow (26), or after the top cap and the up arrow (16 + 26 =
// 42).
constexpr int kHorizontalTrackStart = 26;
constexpr int kVerticalTrackStart = 42;
} // namespace

// m_orientation is declared before m_thumb, so it is already set when TrackStart reads it here.
CSkinScrollBarLogic::CSkinScrollBarLogic(Orientation orientation)
    : m_orientation(orientation), m_thumb(TrackStart()) {}

int CSkinScrollBarLogic::TrackStart() const {
    return m_orientation == Orientation::Horizontal ? kHorizontalTrackStart : kVerticalTrackStart;
}

int CSkinScrollBarLogic::ThumbMinimum() const {
    return TrackStart();
}

int CSkinScrollBarLogic::ThumbMaximum() const {
    // The thumb's far end stops where the second arrow starts. Horizontally that is length - 52 +
    // 26 = length - 26. Vertically it is length - 64 + 26 = length - 38, which leaves room for the
    // 26 px down arrow and the 12 px corner.
    return m_orientation == Orientation::Horizontal ? m_length - 52 : m_length - 64;
}

CSkinScrollBarLogic::Parts CSkinScrollBarLogic::Layout() const {
    Parts parts;
    const int length = m_length;
    if (m_orientation == Orientation::Horizontal) {
        parts.firstArrow = QRect(0, 0, kArrowLength, kThickness);
        parts.track =
            QRect(kHorizontalTrackStart, 0, std::max(0, length - kHorizontalTrackStart), kThickness);
        parts.secondArrow = QRect(length - kArrowLength, 0, kArrowLength, kThickness);
        parts.thumb = QRect(m_thumb, 0, kThumbLength, kThickness);
    } else {
        parts.firstCap = QRect(0, 0, kThickness, kVerticalCapLength);
        parts.firstArrow = QRect(0, kVerticalCapLength, kThickness, kArrowLength);
        parts.track = QRect(0, kVerticalTrackStart, kThickness, std::max(0, length - kVerticalTrackStart));
        parts.secondArrow = QRect(0, length - 38, kThickness, kArrowLength);
        parts.secondCap = QRect(0, length - kVerticalBottomCap, kThickness, kVerticalBottomCap);
        parts.thumb = QRect(0, m_thumb, kThickness, kThumbLength);
    }
    return parts;
}

double CSkinScrollBarLogic::Scale(int scrollLimit) const {
    // Example: for a 294 px vertical bar with a limit of 100 rows, (294 - 94) / 100 = 2.0 px per
    // row. A bar shorter than the inset gives a negative scale.
    if (scrollLimit <= 0)
        return 0.0;
    const int inset = m_orientation == Orientation::Horizontal ? kHorizontalScaleInset : kVerticalScaleInset;
    return static_cast<double>(m_length - inset) / scrollLimit;
}

void CSkinScrollBarLogic::ClampThumb() {
    // The maximum is applied before the minimum. On a bar too short for both, the minimum wins: a
    // 100 px vertical bar has maximum 36 and minimum 42, so the thumb ends at 42.
    if (m_thumb > ThumbMaximum())
        m_thumb = ThumbMaximum();
    if (m_thumb < ThumbMinimum())
        m_thumb = ThumbMinimum();
}

void CSkinScrollBarLogic::UpdateThumb(int scrollPosition, int scrollLimit) {
    // Without a scroll range there is nothing to divide by: the thumb rests at the start.
    m_hasThumb = scrollLimit > 0;
    const double scale = Scale(scrollLimit);
    // Example with the 294 px vertical bar at scale 2.0: position 30 gives 60 + 42 = 102. Position
    // 100 gives 242, which the clamp pulls back to the maximum of 230.
    m_thumb = static_cast<int>(std::trunc(scale * scrollPosition)) + TrackStart();
    ClampThumb();
}

int CSkinScrollBarLogic::Drag(int mousePosition, int scrollPosition, int scrollLimit) {
    m_hasThumb = scrollLimit > 0;
    // Example with vertical scale 2.0: a mouse at 150 puts the thumb at 137; (137 - 42) / 2.0 =
    // 47.5, truncated to 47, minus the current position 40 returns 7. The distance comes from the
    // thumb before clamping, so it keeps following the mouse even where the drawn thumb is held at
    // an end.
    m_thumb = mousePosition - kThumbLength / 2;
    const double scale = Scale(scrollLimit);
    int target = 0;
    if (scale > 0.0)
        target = static_cast<int>(std::trunc((m_thumb - TrackStart()) / scale)) - scrollPosition;
    ClampThumb();
    return target;
}

int CSkinScrollBarLogic::Along(const QPoint& point) const {
    return m_orientation == Orientation::Horizontal ? point.x() : point.y();
}

int CSkinScrollBarLogic::ArrowAt(const QPoint& point) const {
    const Parts parts = Layout();
    // The first arrow is tested before the second.
    if (parts.firstArrow.contains(point))
        return -1;
    if (parts.secondArrow.contains(point))
        return 1;
    return 0;
}

bool CSkinScrollBarLogic::IsOnThumb(const QPoint& point) const {
    // With no thumb (scroll limit 0) no point lies on it, so a release where the thumb rests pages
    // instead.
    return m_hasThumb && Layout().thumb.contains(point);
}

CSkinScrollBarLogic::Action CSkinScrollBarLogic::ReleaseAction(const QPoint& point, bool firstArrowHeld,
                                                               bool secondArrowHeld, bool dragging) const {
    const Parts parts = Layout();
    const bool vertical = m_orientation == Orientation::Vertical;
    // Horizontal arrows act on any release over them. Vertical arrows act only when that same
    // arrow was pressed.
    if (parts.firstArrow.contains(point))
        return (!vertical || firstArrowHeld) ? Action::LineBack : Action::None;
    if (parts.secondArrow.contains(point))
        return (!vertical || secondArrowHeld) ? Action::LineForward : Action::None;
    if (IsOnThumb(point) || dragging)
        return Action::None;
    // The button may be released anywhere while the bar holds the mouse; only a release on the bar
    // itself pages.
    const QRect bar = vertical ? QRect(0, 0, kThickness, m_length) : QRect(0, 0, m_length, kThickness);
    if (!bar.contains(point))
        return Action::None;
    // A release at the thumb's leading edge or before it pages back. With no thumb the vertical
    // thumb rests at 42, so a release on the top cap pages back and one further down the track
    // pages forward.
    return Along(point) > m_thumb ? Action::PageForward : Action::PageBack;
}
