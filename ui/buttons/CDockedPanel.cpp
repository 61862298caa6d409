#include "ui/buttons/CDockedPanel.h"

#include "ui/buttons/GradientFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kFrameSteps = 4;
// The live panels sit below the list's header row.
constexpr int kListHeaderHeight = 24;

} // namespace

CDockedPanel::CDockedPanel(QWidget* owner, QSize size, DockCorner corner)
    : plat::DialogBase(owner, Qt::Tool | Qt::FramelessWindowHint), m_corner(corner), m_dockTarget(owner) {
    setFixedSize(size);
}

CDockedPanel::~CDockedPanel() = default;

QPoint CDockedPanel::DockedPosition(DockCorner corner, const QRect& list, QSize panel) {
    // QRect's right() and bottom() are the last pixels inside; the corners meet pixel on pixel.
    switch (corner) {
    case DockCorner::BottomRight:
        return {list.right() + 1 - panel.width(), list.bottom() + 1 - panel.height()};
    case DockCorner::BottomLeft:
        return {list.left(), list.bottom() + 1 - panel.height()};
    case DockCorner::TopRightUnderHeader:
        return {list.right() + 1 - panel.width(), list.top() + kListHeaderHeight};
    case DockCorner::Centre:
        return {list.left() + (list.width() - panel.width()) / 2,
                list.top() + (list.height() - panel.height()) / 2};
    }
    return list.topLeft();
}

QRect CDockedPanel::MainListOnScreen() const {
    const auto* owner = qobject_cast<const plat::DialogBase*>(m_dockTarget.data());
    const QWidget* list = owner != nullptr ? owner->Item(kMainListControlId) : nullptr;
    if (list == nullptr)
        return {};
    return QRect(list->mapToGlobal(QPoint(0, 0)), list->size());
}

void CDockedPanel::DockToMainList() {
    const QRect list = MainListOnScreen();
    if (list.isValid())
        move(DockedPosition(m_corner, list, size()));
}

void CDockedPanel::OnOK() {}

void CDockedPanel::OnCancel() {}

void CDockedPanel::OnClose() {
    hide();
}

void CDockedPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawGradientFrame(painter, 0, 0, width(), height(), true, g_panelColour, kFrameSteps, kPanelFrameLight,
                      kPanelFrameShadow, false);
}

void CDockedPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        plat::DialogBase::mousePressEvent(event);
        return;
    }
    // The window manager moves the panel where it can; otherwise the panel follows the mouse itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CDockedPanel::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        plat::DialogBase::mouseMoveEvent(event);
}

void CDockedPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    plat::DialogBase::mouseReleaseEvent(event);
}

void CDockedPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DockToMainList();
}
