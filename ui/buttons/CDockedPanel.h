#pragma once

#include "platform/core/Colorref.h"
#include "platform/qt/DialogBase.h"
#include "ui/controls/CWindowBodyDrag.h"

#include <optional>

#include <QPointer>

// The background of the docked panels.
inline constexpr COLORREF g_panelColour = RGB(144, 160, 176);
inline constexpr COLORREF kPanelFrameLight = RGB(192, 200, 208);
inline constexpr COLORREF kPanelFrameShadow = RGB(96, 104, 112);
// The control id of the main window's list, against which the panels dock.
inline constexpr int kMainListControlId = 1001;

// Where a panel sits against the main window's list when it docks.
enum class DockCorner {
    BottomRight,         // record editors, ticket and guest card panels
    BottomLeft,          // guest payment panel
    TopRightUnderHeader, // live panels
    Centre,              // filter rules panel
};

// A panel that floats over the main window beside its list: a frameless tool window of its owner,
// painted with a raised gradient frame in the panel colour. A press anywhere on its free area drags
// it, a double click there docks it again, and closing only hides it; Enter and Escape do nothing.
// The panels are created hidden at start-up and live until the main window goes.
// A docked panel follows the list when it or the main window moves or changes its size: a window manager
// places and maximises the main window only after its first show, when the panels have already
// docked. A panel the operator dragged away stays where he put it. The window manager keeps the
// panels above the main window, whose tool windows they are.
class CDockedPanel : public plat::DialogBase {
    Q_OBJECT

public:
    // The owner is the main window (or none for a panel owned by the desktop, which then needs
    // SetDockTarget); the size is the panel's fixed template size in pixels.
    CDockedPanel(QWidget* owner, QSize size, DockCorner corner);
    ~CDockedPanel() override;

    // The window whose list (control kMainListControlId) the panel docks against.
    void SetDockTarget(QWidget* mainWindow);
    // Moves the panel, without resizing it, to its corner of the main list (screen coordinates); a
    // panel that would lie on no screen is moved onto the nearest one. Before the main window shows,
    // its list has neither its place nor its size: the panel then docks when it is shown itself, as
    // a panel that was never docked does. Nothing when the list cannot be found.
    virtual void DockToMainList();
    DockCorner Corner() const { return m_corner; }
    QWidget* DockTarget() const { return m_dockTarget.data(); }
    // The panel still sits where it last docked (or waits to dock when it is shown).
    bool IsDocked() const;

    // The panel's top-left corner for its corner of the list's screen rectangle.
    static QPoint DockedPosition(DockCorner corner, const QRect& listOnScreen, QSize panelSize);
    // The rectangle itself when any screen shows part of it; otherwise moved, unchanged in size, into
    // the screen nearest to it.
    static QRect OntoAScreen(const QRect& rectangle);

protected:
    // Where the panel's top-left corner goes when it docks against the list's screen rectangle: its
    // corner of the list, unless the panel shares the place with others.
    virtual QPoint DockedPlace(const QRect& listOnScreen) const;

    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MainList() const;
    void WatchDockTarget();
    // Docks again once the main window has laid out its new geometry.
    void FollowMainList();

    DockCorner m_corner;
    QPointer<QWidget> m_dockTarget;
    bool m_dockWhenShown = true;
    std::optional<QPoint> m_dockedAt;
    bool m_followPending = false;
    CWindowBodyDrag m_drag;
};
