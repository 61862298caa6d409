#pragma once

#include "platform/core/Colorref.h"
#include "platform/qt/DialogBase.h"
#include "ui/buttons/PanelFrameHit.h"
#include "ui/buttons/PanelPlacement.h"
#include "ui/controls/CWindowBodyDrag.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

class QPainter;

// The background of the docked panels.
inline constexpr COLORREF g_panelColour = RGB(144, 160, 176);
inline constexpr COLORREF kPanelFrameLight = RGB(192, 200, 208);
inline constexpr COLORREF kPanelFrameShadow = RGB(96, 104, 112);
// The control id of the main window's list, against which the panels dock.
inline constexpr int kMainListControlId = 1001;

// The one frame of every panel that floats over the main window beside its list (the record editors,
// the guest panels, the live panels, the filter rules): a frameless tool window of its owner, painted
// with a raised gradient frame in the panel colour. A press anywhere on its free area drags it (on a
// resizable panel, a press within the sizing band of an edge sizes it), a double click there docks it
// again, and its "×" and the window manager's close hide it after the panel has settled its pending
// edits; Enter and Escape do nothing. The panels are created hidden at start-up and live until the
// main window goes.
// A docked panel follows the list when it or the main window moves or changes its size: a window manager
// places and maximises the main window only after its first show, when the panels have already
// docked. A panel the operator dragged away stays where he put it. The window manager keeps the
// panels above the main window, whose tool windows they are. Panels open together leave each other's
// caption band (with the "×") free: one that would dock onto another's steps aside, wholly on the
// screen; where the screen has no free room it lies over the bodies of the panels shown under it and
// under the bodies of those shown over it, and where every place hides a caption, it hides the fewest
// close boxes it can. A click that is not a drag never moves a panel, and no move leaves its caption
// band off the screens.
class CDockedPanel : public plat::DialogBase {
    Q_OBJECT

public:
    // The "×" of every panel.
    static constexpr int kIdClose = 1003;

    // The owner is the main window (or none for a panel owned by the desktop, which then needs
    // SetDockTarget); the size is the panel's fixed template size in pixels.
    CDockedPanel(QWidget* owner, QSize size, DockCorner corner);
    ~CDockedPanel() override;

    // The size the program gave the panel: a fixed panel's fixed size, which a late report of the window
    // manager (of the size it had before it was fitted to its texts) cannot change; a resizable panel's
    // present size. Docking places the panels by it.
    QSize PlacedSize() const { return m_resizable ? size() : minimumSize(); }
    // The window whose list (control kMainListControlId) the panel docks against.
    void SetDockTarget(QWidget* mainWindow);
    // Moves the panel, without resizing it, to its corner of the main list (screen coordinates), wholly
    // on the list's screen, and away from the other open panels of the same main window where it would
    // lie on the caption of one or that panel on its own (PanelPlacement::ClearOfCaptions). Before
    // the main window shows, its list has neither its place nor its size: the panel then docks when it is
    // shown itself, as a panel that was never docked does. Nothing when the list cannot be found.
    virtual void DockToMainList();
    DockCorner Corner() const { return m_corner; }
    QWidget* DockTarget() const { return m_dockTarget.data(); }
    // The panel still sits where it last docked (or waits to dock when it is shown).
    bool IsDocked() const;

    // From now on the panel can be sized by the band along its edges, never below its present size.
    void MakeResizable();
    bool IsResizable() const { return m_resizable; }
    // The "×" (control kIdClose) at the top-right corner, as far from the right edge as from the top;
    // it stays there when the panel is sized.
    void AddCloseButton(int inset = 4);
    // The window manager's close does nothing; only the "×" hides the panel (live and issuing panels).
    void IgnoreWindowClose() { m_windowCloseHides = false; }
    // A press on this part of the panel is the part's own: it neither drags nor sizes the panel.
    void ExcludeFromDrag(const QRect& area) { m_dragExcluded.push_back(area); }
    // Settles the pending edits the way the panel's own closing does (its question, where it has
    // one), then hides it; false, and the panel stays, when the operator keeps the edits.
    bool CloseSettled();
    // Sizes the panel's labels, buttons, fields and combos to their texts in the program's font, making
    // room in their rows (FitControlsToTexts), and widens the panel where a row would not hold them; the
    // "×" stays in its corner, clear of every control; TextsFitted follows. Done when the panel first
    // shows, and again only in another font; a panel whose own texts change calls it again.
    void FitToTexts();
    // Shows the panel and gives the keyboard back to the window that had it, so that the operator
    // goes on where he was (in the main list) while the panel shows the record.
    void ShowKeepingForeground();
    // Draws a label or read-only edit opaque in the panel colour, as the panel's statics are.
    static void PaintAsStatic(QWidget* control);
    // The panels' background, which some modal editors paint too: the panel colour inside a raised
    // gradient frame.
    static void PaintPanelBackground(QPainter& painter, QSize size);

    // The panel's top-left corner for its corner of the list's screen rectangle.
    static QPoint DockedPosition(DockCorner corner, const QRect& listOnScreen, QSize panelSize);
    // The rectangle itself when any screen shows part of it; otherwise moved, unchanged in size, into
    // the screen nearest to it.
    static QRect OntoAScreen(const QRect& rectangle);

protected:
    // Ends the pending edits of the panel before it hides (Yes stores, No drops, Cancel keeps); false
    // keeps the panel open. A panel without edits of its own has nothing to settle.
    virtual bool SettlePendingEdits() { return true; }
    // Where the panel's top-left corner goes when it docks against the list's screen rectangle: its
    // corner of the list, unless the panel shares the place with others.
    virtual QPoint DockedPlace(const QRect& listOnScreen) const;
    // Called once FitToTexts has sized the controls: a panel that fills a field of its own before
    // that (the record editors' id and name) judges again what the field shows of its text.
    virtual void TextsFitted() {}

    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MainList() const;
    // The other panels of the same main window that are open, where they are: those that came on top
    // before this one (shown under it) and those that came after it (shown over it).
    void OtherOpenPanels(std::vector<QRect>& below, std::vector<QRect>& above) const;
    // The panel now shows over the other panels: it was shown, raised or made the active window (which
    // the window manager raises).
    void CameOnTop();
    // Brings the caption band back onto the screens after a move that took it off.
    void KeepCaptionOnScreen();
    void WatchDockTarget();
    // Docks again once the main window has laid out its new geometry.
    void FollowMainList();
    // Waits to dock again after a change of the list: its place is not yet where it will be.
    bool FollowsLater() const;
    // Docks again every panel of the main window that waits to follow its list, the live panels first.
    static void FollowTogether(const QWidget* dockTarget);
    // Where the panel lies once the window manager has done what it was asked: the place it was last
    // put, by the program, by the operator or by the window manager itself. Qt takes for a while the
    // places that the window manager reports late, of moves asked for before, for where it lies.
    QPoint PlacedAt() const;
    QRect PlacedRect() const { return {PlacedAt(), PlacedSize()}; }
    // Moves the panel there; asks the window manager again where a late report of that very place
    // makes Qt take it for moved already.
    void PlaceAt(QPoint place);
    void Placed(QPoint place);
    // The window manager's report of the panel's present place tells nothing new: an earlier place asked
    // for, or the place inside its frame (0,0) that a window manager reports while it frames the panel.
    bool IsLateReport() const;
    // Has the window manager report where the panel lies, after a late report made Qt take it for
    // lying elsewhere.
    void AskWhereItLies();
    PanelFrameHit HitAt(QPoint point) const;
    void PlaceCloseButton();

    DockCorner m_corner;
    QPointer<QWidget> m_dockTarget;
    bool m_dockWhenShown = true;
    static constexpr std::size_t kRememberedPlaces = 8;
    std::deque<QPoint> m_askedFor; // the latest places asked of the window manager, the newest last
    std::optional<QPoint> m_placedAt;
    std::optional<QPoint> m_dockedAt; // the latest dock
    bool m_askedAgain = false;        // the window manager was asked again since the panel was last put
    std::uint64_t m_cameOnTop = 0;    // when it last came on top of the other panels, counted over all
    bool m_followPending = false;
    CWindowBodyDrag m_drag;
    bool m_resizable = false;
    bool m_windowCloseHides = true;
    int m_closeInset = 0;
    std::vector<QRect> m_dragExcluded;
    std::optional<QString> m_fittedInFont; // the key of the font the panel was last fitted in
};
