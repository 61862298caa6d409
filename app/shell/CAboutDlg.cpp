/*
 * Shows the about box as a frameless dialog of fixed size that paints all of itself. Each paint
 * event builds the content from the build text, the start-up fonts and the about picture. It
 * paints that content into an offscreen image and copies the image onto the widget. A left-button
 * release ends the dialog as cancel, and OnOK does nothing, so Enter leaves the box open.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/AboutBoxPainter.h"
#include "app/shell/BuildText.h"
#include "app/shell/CAppObjects.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kWidthDlu = 242;
constexpr int kHeightDlu = 184;

// When the start-up fonts are not set, before CAppObjects exists or after it is gone, fonts made
// here stand in. No picture is copied then, so none is drawn.
AboutBoxContent Content() {
    AboutBoxContent content;
    content.buildText = QString::fromStdString(GetBuildText());
    content.notice = AboutNoticeText(QString::fromStdString(GetBuildYearText()));
    // Arial Black at 36 and weight 400, italic, is the fallback for the title.
    content.titleFont =
        g_bigItalicFont != nullptr ? *g_bigItalicFont : plat::FontFromLogfont("Arial Black", 36, 400, true);
    content.textFont = g_controlFont != nullptr ? *g_controlFont : plat::FontFromLogfont("Tahoma", 12);
    if (g_aboutBitmapBits != nullptr)
        content.picture = *g_aboutBitmapBits;
    return content;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : plat::DialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(plat::DluToPixelsX(kWidthDlu), plat::DluToPixelsY(kHeightDlu));
    setFont(plat::DialogFont());
    // The box is painted: a screen reader gets its name and its texts from here.
    setWindowTitle(QStringLiteral("Névjegy"));
    setAccessibleDescription(QString::fromStdString(GetBuildText()) + QLatin1Char('\n') +
                             AboutNoticeText(QString::fromStdString(GetBuildYearText())));
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::OnOK() {}

void CAboutDlg::paintEvent(QPaintEvent* /*event*/) {
    // The content is rebuilt on every paint, so fonts or a picture published later show on the
    // next repaint.
    QImage box(size(), QImage::Format_RGB32);
    PaintAboutBox(box, Content());
    QPainter painter(this);
    painter.drawImage(0, 0, box);
}

// Only the left button closes the box; other buttons are ignored.
void CAboutDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EndDialog(plat::kIdCancel);
}
