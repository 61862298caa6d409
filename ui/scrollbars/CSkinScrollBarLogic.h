#pragma once

#include <QRect>

// The arithmetic of a painted scroll bar, 12 px thick, without the widget: where its parts lie, where
// the thumb stands for a scroll position, what a release does and how far a drag scrolls. Positions
// along the bar are x for the horizontal bar and y for the vertical one.
class CSkinScrollBarLogic {
public:
    enum class Orientation { Horizontal, Vertical };
    enum class Action { None, LineBack, LineForward, PageBack, PageForward };

    static constexpr int kThickness = 12;
    static constexpr int kArrowLength = 26;
    static constexpr int kThumbLength = 26;
    static constexpr int kVerticalCapLength = 16; // the cap above the up arrow
    static constexpr int kVerticalBottomCap = 12; // the corner below the down arrow

    struct Parts {
        QRect firstCap;   // vertical only (empty for the horizontal bar)
        QRect firstArrow; // left or up
        QRect track;
        QRect secondArrow; // right or down
        QRect secondCap;   // vertical only: the corner square under the down arrow
        QRect thumb;
    };

    explicit CSkinScrollBarLogic(Orientation orientation);

    Orientation GetOrientation() const { return m_orientation; }
    // The bar's width (horizontal) or height (vertical).
    void SetLength(int length) { m_length = length; }
    int Length() const { return m_length; }

    int ThumbPosition() const { return m_thumb; }
    int ThumbMinimum() const;
    int ThumbMaximum() const;

    Parts Layout() const;

    // The thumb for the owner's scroll position; a list that needs no scrolling (limit 0) leaves the
    // thumb at its start and the bar draws none.
    void UpdateThumb(int scrollPosition, int scrollLimit);
    // Whether the last update found something to scroll: only then is the thumb drawn and hit.
    bool HasThumb() const { return m_hasThumb; }

    // Centres the thumb on the mouse and returns by how many scroll units the owner must move (rows
    // for the vertical bar, pixels for the horizontal one) so that its position follows the thumb.
    // 0 when the owner cannot scroll or the bar is too short to give the thumb room.
    int Drag(int mousePosition, int scrollPosition, int scrollLimit);

    // What releasing the button at `point` (bar coordinates) does. The vertical bar scrolls a line
    // only over the arrow that was held; a release after a drag never pages.
    Action ReleaseAction(const QPoint& point, bool firstArrowHeld, bool secondArrowHeld, bool dragging) const;

    // Which arrow a press at `point` holds: -1 the first, 1 the second, 0 none.
    int ArrowAt(const QPoint& point) const;
    bool IsOnThumb(const QPoint& point) const;

private:
    int Along(const QPoint& point) const;
    int TrackStart() const;
    // The pixels of thumb travel per scroll unit.
    double Scale(int scrollLimit) const;
    void ClampThumb();

    Orientation m_orientation;
    int m_length = 0;
    int m_thumb;
    bool m_hasThumb = false;
};
