#pragma once

#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

// What a press on a docked panel's own surface does.
enum class PanelFrameHit {
    kClient, // an excluded area (the user photo): the press is the area's own
    kMove,   // anywhere else: the panel is dragged
    kLeft,
    kRight,
    kTop,
    kTopLeft,
    kTopRight,
    kBottom,
    kBottomLeft,
    kBottomRight,
};

// The band along the edges of a resizable panel in which a press sizes it.
inline constexpr int kPanelSizingBand = 8;

// A point of the panel (its own coordinates) on a panel of that size: in an excluded area it stays
// the area's own; on a resizable panel, within the outermost kPanelSizingBand pixels, it sizes the
// panel by that edge or corner; everywhere else it drags the panel.
PanelFrameHit HitTestPanelFrame(QPoint point, QSize size, bool resizable, const std::vector<QRect>& excluded);

// The edges a hit sizes the panel by, as Qt::Edges bits; 0 for a move or an excluded area.
Qt::Edges PanelFrameEdges(PanelFrameHit hit);
