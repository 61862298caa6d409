/*
 * Paints the client area in one pass: background, header band, size grip and clock. Mouse presses,
 * moves, releases and double clicks go first to a CFrameDragger that works on the parent window,
 * and only those it does not use reach QWidget. The clock's place comes from SetClockPlace and its
 * text from SetClockText, which repaints only the old and new clock areas. A resize reshapes the
 * header band's accessible child and then calls the layout handler.
 */
#include "app/mainwindow/CMainWindowClient.h"

#include "app/mainwindow/HeaderBand.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "app/mainwindow/ServerClock.h"
#include "app/shell/CAppObjects.h"
#include "platform/qt/Gdi.h"
#include "ui/pictures/IconResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kProgramIconId = 128;

} // namespace

CMainWindowClient::CMainWindowClient(QWidget* parent)
    : QWidget(parent), m_dragger(parent != nullptr ? *parent : *this), m_headerBand(new QWidget(this)) {
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The cursor shows where a press would size the window.
    setMouseTracking(true);
    // The band is painted here; this empty child only gives it a name and the view's title to
    // screen readers, and lets every press through to the window's own dragging.
    m_headerBand->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_headerBand->setAccessibleName(QStringLiteral("Fejléc"));
    // Lowered so that it lies beneath the other children.
    m_headerBand->lower();
}

CMainWindowClient::~CMainWindowClient() = default;

void CMainWindowClient::SetClockPlace(int filterAreaHeight, int minX) {
    m_filterAreaHeight = filterAreaHeight;
    m_clockMinX = minX;
}

void CMainWindowClient::SetClockText(const QString& text) {
    if (text == m_clockText)
        return;
    // The old area is taken before the text changes, so the tail of a longer old text is still
    // repainted away.
    const QRect before = ClockRect();
    m_clockText = text;
    update(before.united(ClockRect()));
}

QFont CMainWindowClient::ClockFont() const {
    // Before the global font exists, the widget's own font is used, here and for the title.
    return g_controlBoldFont != nullptr ? *g_controlBoldFont : font();
}

QFont CMainWindowClient::TitleFont() const {
    return g_headerFont != nullptr ? *g_headerFont : font();
}

int CMainWindowClient::TitleRight(const QString& title) const {
    return HeaderTitleRight(title, TitleFont());
}

QPoint CMainWindowClient::ClockTextPosition() const {
    const int width = QFontMetrics(ClockFont()).horizontalAdvance(m_clockText);
    // The width is measured with the font the clock is painted in, so the position and ClockRect
    // agree.
    return ::ClockTextPosition(rect(), window()->isMaximized(), m_clockMinX, m_filterAreaHeight, width);
}

QRect CMainWindowClient::ClockRect() const {
    if (m_clockText.isEmpty())
        return {};
    const QFontMetrics metrics(ClockFont());
    // The shadow reaches one pixel further; the band above is never touched.
    QRect area(ClockTextPosition(), QSize(metrics.horizontalAdvance(m_clockText) + 2, metrics.height() + 2));
    // Raising the top to the band's bottom keeps the clock's repaint area and clip out of the
    // header band.
    area.setTop(std::max(area.top(), kHeaderBandHeight));
    return area;
}

void CMainWindowClient::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    plat::FillSolidRect(painter, rect(), kMainWindowBackground);
    HeaderBandContent header;
    header.title = QString::fromStdString(g_viewTitle);
    // The description is set only when the title changed, so repaints do not report a new
    // description each time.
    if (m_headerBand->accessibleDescription() != header.title)
        m_headerBand->setAccessibleDescription(header.title);
    header.titleFont = TitleFont();
    // The header bitmap is drawn when it is loaded; otherwise the program icon is drawn at 32×32.
    if (g_headerBitmapBits != nullptr)
        header.logo = *g_headerBitmapBits;
    else
        header.icon = LoadIconResource(kProgramIconId, 32, 32);
    painter.drawImage(0, 0, PaintHeaderBand(width(), header));
    // A maximised window cannot be sized (EdgesAt gives no edges then), so it shows no grip.
    if (!window()->isMaximized())
        PaintSizeGrip(painter, width(), height());
    if (!m_clockText.isEmpty()) {
        painter.setFont(ClockFont());
        const QRect clock = ClockRect();
        // The clip is the same area that SetClockText repaints, so the shadow never spills outside
        // it.
        painter.setClipRect(clock);
        PaintClockText(painter, ClockTextPosition(), m_clockText);
    }
}

void CMainWindowClient::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_headerBand->setGeometry(0, 0, width(), kHeaderBandHeight);
    // Without a handler, a resize only resizes the band's child.
    if (m_layout)
        m_layout();
}

void CMainWindowClient::mousePressEvent(QMouseEvent* event) {
    if (!m_dragger.Press(*event))
        QWidget::mousePressEvent(event);
}

void CMainWindowClient::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragger.Move(*event))
        return;
    // The resize cursor follows the edges only while no button is held. The point is mapped into
    // the top window's coordinates, which EdgesAt measures against.
    if (event->buttons() == Qt::NoButton)
        setCursor(m_dragger.CursorAt(window()->mapFromGlobal(event->globalPosition().toPoint())));
    QWidget::mouseMoveEvent(event);
}

void CMainWindowClient::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragger.Release(*event))
        QWidget::mouseReleaseEvent(event);
}

void CMainWindowClient::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_dragger.DoubleClick(*event))
        QWidget::mouseDoubleClickEvent(event);
}
