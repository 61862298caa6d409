#include "ui/buttons/CDockedPanel.h"

#include "platform/qt/QtColor.h"
#include "platform/qt/ScreenPosition.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/controls/ControlTextFit.h"
#include "ui/list/CMyHeaderCtrl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kFrameSteps = 4;
constexpr int kCloseSize = 22;

// Every docked panel (UI thread only).
std::vector<CDockedPanel*>& DockedPanels() {
    static std::vector<CDockedPanel*> panels;
    return panels;
}

// Counts the times a panel came on top of the others (UI thread only).
std::uint64_t& TimesOnTop() {
    static std::uint64_t times = 0;
    return times;
}

// Set while the panels that follow one change of the list dock again one after another.
bool& FollowingTogether() {
    static bool following = false;
    return following;
}

std::vector<QRect> AvailableScreenAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

// The available area of the screen that shows the list; the first screen's when none does.
QRect AreaOfList(const QRect& listOnScreen) {
    if (const QScreen* screen = QGuiApplication::screenAt(listOnScreen.center()))
        return screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->availableGeometry() : listOnScreen;
}

Qt::CursorShape SizingCursor(Qt::Edges edges) {
    const bool horizontal = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling =
            edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

} // namespace

CDockedPanel::CDockedPanel(QWidget* owner, QSize size, DockCorner corner)
    : plat::DialogBase(owner, Qt::Tool | Qt::FramelessWindowHint), m_corner(corner), m_dockTarget(owner) {
    setFixedSize(size);
    // The sizing band shows its cursor before a button is pressed.
    setMouseTracking(true);
    WatchDockTarget();
    DockedPanels().push_back(this);
}

CDockedPanel::~CDockedPanel() {
    std::erase(DockedPanels(), this);
}

void CDockedPanel::OtherOpenPanels(std::vector<QRect>& below, std::vector<QRect>& above) const {
    for (const CDockedPanel* panel : DockedPanels()) {
        // Following the list with the others, one that follows later still lies where the list was:
        // it docks after this one. A panel opening meanwhile keeps off it where it lies.
        if (panel != this && panel->isVisible() && panel->DockTarget() == DockTarget() &&
            !(FollowingTogether() && panel->FollowsLater()))
            (panel->m_cameOnTop > m_cameOnTop ? above : below).push_back(panel->PlacedRect());
    }
}

void CDockedPanel::CameOnTop() {
    m_cameOnTop = ++TimesOnTop();
}

bool CDockedPanel::FollowsLater() const {
    return m_followPending && IsDocked();
}

void CDockedPanel::FollowTogether(const QWidget* dockTarget) {
    // The live panels keep their places down the list's edge; the panels docked at the other corners
    // step aside from them, whichever event reached which panel first.
    std::vector<CDockedPanel*> following;
    for (CDockedPanel* panel : DockedPanels()) {
        if (panel->m_followPending && panel->DockTarget() == dockTarget)
            following.push_back(panel);
    }
    std::stable_partition(following.begin(), following.end(), [](const CDockedPanel* panel) {
        return panel->m_corner == DockCorner::TopRightUnderHeader;
    });
    FollowingTogether() = true;
    for (CDockedPanel* panel : following) {
        panel->m_followPending = false;
        if (panel->IsDocked())
            panel->DockToMainList();
    }
    FollowingTogether() = false;
}

void CDockedPanel::KeepCaptionOnScreen() {
    if (!isVisible())
        return;
    const QRect onScreen = PanelPlacement::CaptionOnScreen(PlacedRect(), AvailableScreenAreas());
    if (onScreen.topLeft() != PlacedAt())
        PlaceAt(onScreen.topLeft());
}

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
    return PanelPlacement::OntoAScreen(rectangle, AvailableScreenAreas());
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
    return m_dockWhenShown || (m_dockedAt && PlacedAt() == *m_dockedAt);
}

QPoint CDockedPanel::PlacedAt() const {
    // A move made while the panel was hidden reaches its moveEvent only when it shows.
    if (!m_placedAt || testAttribute(Qt::WA_PendingMoveEvent))
        return pos();
    return *m_placedAt;
}

void CDockedPanel::PlaceAt(QPoint place) {
    if (pos() == place && PlacedAt() != place && isVisible() && windowHandle() != nullptr)
        windowHandle()->setFramePosition(place);
    else
        move(place);
    Placed(place);
}

void CDockedPanel::Placed(QPoint place) {
    m_placedAt = place;
    m_askedAgain = false;
    if (m_askedFor.empty() || m_askedFor.back() != place) {
        if (m_askedFor.size() == kRememberedPlaces)
            m_askedFor.pop_front();
        m_askedFor.push_back(place);
    }
}

bool CDockedPanel::IsLateReport() const {
    return PanelPlacement::IsLateReport(pos(), geometry().topLeft(), m_askedFor);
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
    const QRect atCorner = OntoAScreen(QRect(DockedPlace(listOnScreen), PlacedSize()));
    std::vector<QRect> below;
    std::vector<QRect> above;
    OtherOpenPanels(below, above);
    const QPoint clear = PanelPlacement::ClearOfCaptions(m_corner, atCorner, below, above, listOnScreen,
                                                         AreaOfList(listOnScreen));
    const QPoint docked =
        PanelPlacement::CaptionOnScreen(QRect(clear, PlacedSize()), AvailableScreenAreas()).topLeft();
    PlaceAt(docked);
    m_dockedAt = docked;
}

QPoint CDockedPanel::DockedPlace(const QRect& listOnScreen) const {
    return DockedPosition(m_corner, listOnScreen, PlacedSize());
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
    // and once for a burst of them, together with the other panels that follow the same change.
    if (m_followPending || !IsDocked())
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            FollowTogether(DockTarget());
    });
}

void CDockedPanel::FitToTexts() {
    // A panel too narrow for its texts in this font grows to them, as far as its screen allows.
    const int wanted = WindowWidthForTexts(*this, {Item(kIdClose)});
    if (wanted > width()) {
        const QScreen* shown = screen();
        const int most = shown != nullptr ? shown->availableGeometry().width() : wanted;
        const int grown = std::min(wanted, std::max(most, width()));
        if (m_resizable) {
            setMinimumWidth(grown);
            resize(grown, height());
        } else {
            setFixedWidth(grown);
        }
        // A hidden panel gets its resize event only when it shows: the close box must bound the rows
        // where it will stand.
        PlaceCloseButton();
    }
    FitControlsToTexts(*this, {Item(kIdClose)});
    m_fittedInFont = font().key();
    TextsFitted();
}

void CDockedPanel::showEvent(QShowEvent* event) {
    // A window shown maps over the others.
    CameOnTop();
    // Fitted once for its font: opened again, the panel keeps the size and the layout it first had
    // (fitting what the controls show meanwhile, such as the groups read since, would widen it anew).
    if (m_fittedInFont != font().key())
        FitToTexts();
    // Shown before the native window appears: a dock that waited for the main window lands first. A
    // docked panel docks again, clear of the panels opened since it was last shown.
    if (m_dockWhenShown || IsDocked())
        DockToMainList();
    // A panel of the desktop still stays above the main window it docks against.
    if (parentWidget() == nullptr && m_dockTarget != nullptr && m_dockTarget->isWindow() &&
        m_dockTarget->windowHandle() != nullptr && windowHandle() != nullptr)
        windowHandle()->setTransientParent(m_dockTarget->windowHandle());
    plat::DialogBase::showEvent(event);
}

void CDockedPanel::MakeResizable() {
    m_resizable = true;
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void CDockedPanel::AddCloseButton(int inset) {
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setAccessibleName(QStringLiteral("Bezárás"));
    m_closeInset = inset;
    RegisterItem(kIdClose, close);
    PlaceCloseButton();
    connect(close, &QPushButton::clicked, this, [this] { CloseSettled(); });
}

void CDockedPanel::PlaceCloseButton() {
    if (QWidget* close = Item(kIdClose))
        close->setGeometry(width() - m_closeInset - kCloseSize, m_closeInset, kCloseSize, kCloseSize);
}

bool CDockedPanel::CloseSettled() {
    if (isVisible() && !SettlePendingEdits())
        return false;
    hide();
    return true;
}

void CDockedPanel::ShowKeepingForeground() {
    QWidget* foreground = QApplication::activeWindow();
    show();
    raise();
    CameOnTop();
    if (foreground != nullptr && foreground != this)
        foreground->activateWindow();
}

void CDockedPanel::PaintAsStatic(QWidget* control) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(g_panelColour));
    palette.setColor(QPalette::Base, plat::ToQColor(g_panelColour));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void CDockedPanel::OnOK() {}

void CDockedPanel::OnCancel() {}

void CDockedPanel::OnClose() {
    if (m_windowCloseHides)
        CloseSettled();
}

void CDockedPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CameOnTop();
    plat::DialogBase::changeEvent(event);
}

void CDockedPanel::resizeEvent(QResizeEvent* event) {
    PlaceCloseButton();
    plat::DialogBase::resizeEvent(event);
}

PanelFrameHit CDockedPanel::HitAt(QPoint point) const {
    return HitTestPanelFrame(point, size(), m_resizable, m_dragExcluded);
}

void CDockedPanel::PaintPanelBackground(QPainter& painter, QSize size) {
    DrawGradientFrame(painter, 0, 0, size.width(), size.height(), true, g_panelColour, kFrameSteps,
                      kPanelFrameLight, kPanelFrameShadow, false);
}

void CDockedPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintPanelBackground(painter, size());
}

void CDockedPanel::mousePressEvent(QMouseEvent* event) {
    const PanelFrameHit hit = HitAt(event->position().toPoint());
    if (hit == PanelFrameHit::kClient || !m_drag.PressToResize(*this, *event, PanelFrameEdges(hit)))
        plat::DialogBase::mousePressEvent(event);
}

void CDockedPanel::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag.Move(*this, *event))
        return;
    if (m_resizable && event->buttons() == Qt::NoButton)
        setCursor(SizingCursor(PanelFrameEdges(HitAt(event->position().toPoint()))));
    plat::DialogBase::mouseMoveEvent(event);
}

void CDockedPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_drag.Release();
    plat::DialogBase::mouseReleaseEvent(event);
}

void CDockedPanel::moveEvent(QMoveEvent* event) {
    // A move of the program's own (a dock, a drag by hand) comes at once; the window manager's reports
    // come later, on a busy machine after further moves were asked for. Only one that tells of a place
    // never asked for is a move of its own (the operator's drag through it), which the panel keeps.
    const bool reported = event->spontaneous();
    if (!reported || (isVisible() && !IsLateReport())) {
        Placed(pos());
        KeepCaptionOnScreen();
    } else if (isVisible() && pos() != PlacedAt()) {
        AskWhereItLies();
    }
    plat::DialogBase::moveEvent(event);
}

void CDockedPanel::AskWhereItLies() {
    // A late report leaves Qt taking the panel for lying there, and none may follow it (the place
    // inside the frame comes last when the panel maps): the lists of its combos would open there, far
    // from it. Asked once more for where it lies, the window manager reports that place itself. Once a
    // place, so that a manager that keeps reporting late never keeps the panel asking.
    if (m_askedAgain)
        return;
    m_askedAgain = true;
    QTimer::singleShot(0, this, [this] {
        QWindow* window = windowHandle();
        if (!isVisible() || window == nullptr || pos() == PlacedAt())
            return;
        // The place of its own area inside the frame: a request for the frame's place would make the
        // window manager put the frame there also when the panel is shown again, a caption lower.
        const QMargins frame = window->frameMargins();
        window->setPosition(PlacedAt() + QPoint(frame.left(), frame.top()));
    });
}

void CDockedPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && HitAt(event->position().toPoint()) != PanelFrameHit::kClient)
        DockToMainList();
}
