/*
 * Paints a skinned bar over a list and drives that list's own QScrollBar. Layout and hit testing
 * come from CSkinScrollBarLogic, which is fed the widget's length and the owner bar's 0-based
 * position and range. A press on an arrow arms a delay timer that hands over to a repeat timer
 * stepping one line per tick. A press on the thumb starts a drag whose moves become value offsets.
 * On release the logic chooses a final action. Without SetOwner, positions read as 0 and actions
 * do nothing.
 */
#include "ui/scrollbars/CSkinScrollBar.h"

#include "ui/list/CMyListCtrl.h"
#include "ui/scrollbars/CSkinScrollBarImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using Action = CSkinScrollBarLogic::Action;
using Orientation = CSkinScrollBarLogic::Orientation;

CSkinScrollBar::CSkinScrollBar(Orientation orientation, QWidget* parent)
    : QWidget(parent), m_logic(orientation) {
    setAccessibleName(orientation == Orientation::Horizontal ? QStringLiteral("Vízszintes görgetősáv")
                                                             : QStringLiteral("Függőleges görgetősáv"));
    // Tells Qt the widget paints its own pixels, so no background is erased before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The delay runs once before repeating starts; the repeat timer then fires until it is
    // stopped.
    m_delayTimer.setSingleShot(true);
    m_delayTimer.setInterval(kRepeatDelayMs);
    m_repeatTimer.setInterval(kRepeatIntervalMs);
    connect(&m_delayTimer, &QTimer::timeout, this, [this] { TimerExpired(kRepeatDelayTimer); });
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { TimerExpired(kRepeatTimer); });
}

void CSkinScrollBar::SetOwner(CMyListCtrl* owner) {
    m_owner = owner;
    UpdateThumb();
}

QScrollBar* CSkinScrollBar::OwnerBar() const {
    if (!m_owner)
        return nullptr;
    return GetOrientation() == Orientation::Horizontal ? m_owner->horizontalScrollBar()
                                                       : m_owner->verticalScrollBar();
}

// Values are shifted to start at 0: minimum 10, maximum 110 and value 35 give a limit of 100 and a
// position of 25.
int CSkinScrollBar::ScrollLimit() const {
    const QScrollBar* bar = OwnerBar();
    return bar ? bar->maximum() - bar->minimum() : 0;
}

int CSkinScrollBar::ScrollPosition() const {
    const QScrollBar* bar = OwnerBar();
    return bar ? bar->value() - bar->minimum() : 0;
}

// Called after anything that may move the owner bar, so the drawn thumb follows the list.
void CSkinScrollBar::UpdateThumb() {
    m_logic.UpdateThumb(ScrollPosition(), ScrollLimit());
    update();
}

int CSkinScrollBar::AlongBar(const QPoint& point) const {
    return GetOrientation() == Orientation::Horizontal ? point.x() : point.y();
}

// Scrolling goes through triggerAction, so the owner bar's own step sizes, clamping and signals
// apply.
void CSkinScrollBar::Perform(Action action) {
    QScrollBar* bar = OwnerBar();
    if (!bar)
        return;
    switch (action) {
    case Action::LineBack:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Action::LineForward:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Action::PageBack:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Action::PageForward:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Action::None:
        break;
    }
}

// When the delay expires it hands over to the repeat timer. Each repeat tick steps one line toward
// the held arrow; with neither arrow held it only refreshes the thumb.
void CSkinScrollBar::TimerExpired(int timerId) {
    if (timerId == kRepeatDelayTimer) {
        m_delayTimer.stop();
        m_repeatTimer.start();
        return;
    }
    if (timerId != kRepeatTimer)
        return;
    if (m_firstArrowHeld)
        Perform(Action::LineBack);
    else if (m_secondArrowHeld)
        Perform(Action::LineForward);
    UpdateThumb();
}

bool CSkinScrollBar::IsTimerActive(int timerId) const {
    if (timerId == kRepeatDelayTimer)
        return m_delayTimer.isActive();
    if (timerId == kRepeatTimer)
        return m_repeatTimer.isActive();
    // Ids other than the two timers count as inactive.
    return false;
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // A press on the thumb starts a drag and scrolls nothing yet.
    if (m_logic.IsOnThumb(point)) {
        m_dragging = true;
        return;
    }
    // ArrowAt is negative for the first arrow and positive for the second. A press elsewhere
    // records nothing, and the release alone decides what happens.
    const int arrow = m_logic.ArrowAt(point);
    if (arrow != 0) {
        m_firstArrowHeld = arrow < 0;
        m_secondArrowHeld = arrow > 0;
        // An arrow press only arms the delay; no step happens on the press itself.
        m_delayTimer.start();
    }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The thumb is refreshed first, so ReleaseAction tests the point against the bar's current
    // layout. The timers stop before the action, so no tick fires after release.
    UpdateThumb();
    m_delayTimer.stop();
    m_repeatTimer.stop();
    Perform(
        m_logic.ReleaseAction(event->position().toPoint(), m_firstArrowHeld, m_secondArrowHeld, m_dragging));
    // The held and drag flags are cleared only after ReleaseAction has read them.
    m_firstArrowHeld = false;
    m_secondArrowHeld = false;
    m_dragging = false;
    UpdateThumb();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    // Drag returns an offset in the owner bar's units, and 0 means no move. setValue keeps the
    // result inside the bar's range.
    const int target = m_logic.Drag(AlongBar(event->position().toPoint()), ScrollPosition(), ScrollLimit());
    // Horizontally the list scrolls by pixels, vertically by rows: the hidden bar counts in the same
    // units.
    if (QScrollBar* bar = OwnerBar(); bar && target != 0)
        bar->setValue(bar->value() + target);
    update();
}

void CSkinScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new length changes the layout, so the thumb is recomputed from the owner bar.
    m_logic.SetLength(GetOrientation() == Orientation::Horizontal ? width() : height());
    UpdateThumb();
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const CSkinScrollBarLogic::Parts parts = m_logic.Layout();
    const bool horizontal = GetOrientation() == Orientation::Horizontal;
    using Image = CSkinScrollBarImages::Image;
    // Parts the layout leaves with an invalid rectangle are skipped.
    const auto draw = [&](const QRect& rect, Image image) {
        if (rect.isValid())
            painter.drawImage(rect, CSkinScrollBarImages::Get(image));
    };
    // Only the vertical bar has end caps.
    if (horizontal) {
        draw(parts.firstArrow, Image::LeftArrow);
        draw(parts.track, Image::HorizontalTrack);
        draw(parts.secondArrow, Image::RightArrow);
    } else {
        draw(parts.firstCap, Image::TopCap);
        draw(parts.firstArrow, Image::UpArrow);
        draw(parts.track, Image::VerticalTrack);
        draw(parts.secondArrow, Image::DownArrow);
        draw(parts.secondCap, Image::BottomCap);
    }
    // The thumb is drawn last, over the track, and only when the logic reports one.
    if (m_logic.HasThumb())
        draw(parts.thumb, horizontal ? Image::HorizontalThumb : Image::VerticalThumb);
}
