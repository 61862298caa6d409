#include "ui/buttons/CDockedPanel.h"

#include "platform/qt/ScreenPosition.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/list/CMyHeaderCtrl.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kFrameSteps = 4;

// How far apart a rectangle and a screen are: 0 when they touch or overlap.
int Distance(const QRect& rectangle, const QRect& screen) {
    const int dx = std::max({screen.left() - rectangle.right(), rectangle.left() - screen.right(), 0});
    const int dy = std::max({screen.top() - rectangle.bottom(), rectangle.top() - screen.bottom(), 0});
    return dx + dy;
}

} // namespace

CDockedPanel::CDockedPanel(QWidget* owner, QSize size, DockCorner corner)
    : plat::DialogBase(owner, Qt::Tool | Qt::FramelessWindowHint), m_corner(corner), m_dockTarget(owner) {
    setFixedSize(size);
    WatchDockTarget();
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
        return {list.right() + 1 - panel.width(), list.top() + CMyHeaderCtrl::kHeight};
    case DockCorner::Centre:
        return {list.left() + (list.width() - panel.width()) / 2,
                list.top() + (list.height() - panel.height()) / 2};
    }
    return list.topLeft();
}

QRect CDockedPanel::OntoAScreen(const QRect& rectangle) {
    const QScreen* nearest = nullptr;
    int nearestDistance = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int distance = Distance(rectangle, screen->availableGeometry());
        if (distance == 0 && rectangle.intersects(screen->availableGeometry()))
            return rectangle;
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return rectangle;
    const QRect area = nearest->availableGeometry();
    QRect moved = rectangle;
    moved.moveLeft(std::clamp(rectangle.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - rectangle.width())));
    moved.moveTop(std::clamp(rectangle.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - rectangle.height())));
    return moved;
}

void CDockedPanel::SetDockTarget(QWidget* mainWindow) {
    if (m_dockTarget != nullptr)
        m_dockTarget->removeEventFilter(this);
    m_dockTarget = mainWindow;
    WatchDockTarget();
}

void CDockedPanel::WatchDockTarget() {
    if (m_dockTarget != nullptr)
        m_dockTarget->installEventFilter(this);
    if (QWidget* list = MainList())
        list->installEventFilter(this);
}

bool CDockedPanel::IsDocked() const {
    return m_dockWhenShown || (m_dockedAt && pos() == *m_dockedAt);
}

QWidget* CDockedPanel::MainList() const {
    const auto* owner = qobject_cast<const plat::DialogBase*>(m_dockTarget.data());
    return owner != nullptr ? owner->Item(kMainListControlId) : nullptr;
}

void CDockedPanel::DockToMainList() {
    QWidget* list = MainList();
    if (list != nullptr)
        list->installEventFilter(this); // a list registered after the panel was made
    m_dockWhenShown = list != nullptr && !list->isVisible();
    if (list == nullptr || m_dockWhenShown)
        return;
    const QRect listOnScreen = plat::ScreenRect(*list);
    const QPoint docked = OntoAScreen(QRect(DockedPlace(listOnScreen), size())).topLeft();
    move(docked);
    m_dockedAt = docked;
}

QPoint CDockedPanel::DockedPlace(const QRect& listOnScreen) const {
    return DockedPosition(m_corner, listOnScreen, size());
}

bool CDockedPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool placeChanged =
        type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange;
    if (placeChanged && (watched == m_dockTarget || watched == MainList()))
        FollowMainList();
    return plat::DialogBase::eventFilter(watched, event);
}

void CDockedPanel::FollowMainList() {
    // The main window lays out its list after its own move and resize events: dock once that is done,
    // and once for a burst of them.
    if (m_followPending || !IsDocked())
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        m_followPending = false;
        if (IsDocked())
            DockToMainList();
    });
}

void CDockedPanel::showEvent(QShowEvent* event) {
    // Shown before the native window appears: a dock that waited for the main window lands first.
    if (m_dockWhenShown)
        DockToMainList();
    // A panel of the desktop still stays above the main window it docks against.
    if (parentWidget() == nullptr && m_dockTarget != nullptr && m_dockTarget->isWindow() &&
        m_dockTarget->windowHandle() != nullptr && windowHandle() != nullptr)
        windowHandle()->setTransientParent(m_dockTarget->windowHandle());
    plat::DialogBase::showEvent(event);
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
    if (!m_drag.Press(*this, *event))
        plat::DialogBase::mousePressEvent(event);
}

void CDockedPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag.Move(*this, *event))
        plat::DialogBase::mouseMoveEvent(event);
}

void CDockedPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.Release();
    plat::DialogBase::mouseReleaseEvent(event);
}

void CDockedPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DockToMainList();
}
