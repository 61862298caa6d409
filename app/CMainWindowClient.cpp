/*
 * Paints the main window's client area and passes size changes on to a layout handler. Each paint
 * fills the whole area with the background colour and draws the header band image at the top left.
 * The header uses the shared header font and bitmap when they exist, and otherwise the widget's
 * own font and the 32×32 program icon.
 */
#include "app/CMainWindowClient.h"

#include "app/CAppObjects.h"
#include "app/HeaderBand.h"
#include "app/MainWindowGlobals.h"
#include "platform/qt/Gdi.h"
#include "ui/pictures/IconResource.h"

#include <QPainter>

namespace {

constexpr int kProgramIconId = 128;

} // namespace

CMainWindowClient::CMainWindowClient(QWidget* parent) : QWidget(parent) {
    // Tells Qt the widget covers all its pixels itself, so no background is cleared first. The
    // fill in paintEvent covers the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CMainWindowClient::~CMainWindowClient() = default;

void CMainWindowClient::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    plat::FillSolidRect(painter, rect(), kMainWindowBackground);
    HeaderBandContent header;
    header.title = QString::fromStdString(g_viewTitle);
    header.titleFont = g_headerFont != nullptr ? *g_headerFont : font();
    if (g_headerBitmapBits != nullptr)
        header.logo = *g_headerBitmapBits;
    else
        header.icon = LoadIconResource(kProgramIconId, 32, 32);
    painter.drawImage(0, 0, PaintHeaderBand(width(), header));
}

void CMainWindowClient::resizeEvent(QResizeEvent* event) {
    // The base handler runs first. The layout handler runs only when one has been set.
    QWidget::resizeEvent(event);
    if (m_layout)
        m_layout();
}
