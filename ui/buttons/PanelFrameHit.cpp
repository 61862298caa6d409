/*
 * Classifies a press on a panel and turns the result into Qt edge flags for sizing. The excluded
 * areas are tested first, so they take the press even inside the sizing band. A panel that is not
 * resizable is moved from everywhere else.
 */
#include "ui/buttons/PanelFrameHit.h"

PanelFrameHit HitTestPanelFrame(QPoint point, QSize size, bool resizable,
                                const std::vector<QRect>& excluded) {
    for (const QRect& area : excluded) {
        if (area.contains(point))
            return PanelFrameHit::kClient;
    }
    if (!resizable)
        return PanelFrameHit::kMove;
    const bool left = point.x() < kPanelSizingBand;
    // The right band covers x from width − 8 to width − 1, which for a width of 200 is x 192…199.
    const bool right = point.x() >= size.width() - kPanelSizingBand;
    const bool top = point.y() < kPanelSizingBand;
    const bool bottom = point.y() >= size.height() - kPanelSizingBand;
    // Top and bottom are tested before left and right, so corners take precedence. A press at
    // (3,95) on a 200×100 panel is bottom and left, giving kBottomLeft. On a panel less than 16
    // pixels tall, top wins.
    if (top)
        return left ? PanelFrameHit::kTopLeft : right ? PanelFrameHit::kTopRight : PanelFrameHit::kTop;
    if (bottom)
        return left    ? PanelFrameHit::kBottomLeft
               : right ? PanelFrameHit::kBottomRight
                       : PanelFrameHit::kBottom;
    if (left)
        return PanelFrameHit::kLeft;
    if (right)
        return PanelFrameHit::kRight;
    return PanelFrameHit::kMove;
}

Qt::Edges PanelFrameEdges(PanelFrameHit hit) {
    switch (hit) {
    case PanelFrameHit::kLeft:
        return Qt::LeftEdge;
    case PanelFrameHit::kRight:
        return Qt::RightEdge;
    case PanelFrameHit::kTop:
        return Qt::TopEdge;
    case PanelFrameHit::kTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case PanelFrameHit::kTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case PanelFrameHit::kBottom:
        return Qt::BottomEdge;
    case PanelFrameHit::kBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case PanelFrameHit::kBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case PanelFrameHit::kClient:
    case PanelFrameHit::kMove:
        break;
    }
    // Client and move hits leave the switch and get no edges, as does any value outside the listed
    // ones.
    return {};
}
