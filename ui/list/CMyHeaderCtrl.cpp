/*
 * Draws a list's header: a bevelled band behind everything, then for each section a gradient
 * frame, a sort arrow with a black shadow, and the caption, all taken from the owning list's
 * header state. Greyed columns draw plain black text. Mouse presses first end the owner's cell
 * edit. A right click toggles a column's greyed state, while Ctrl+Shift with a right click asks
 * about the column's identity and copies its id name on Yes. Modifiers of a left release are kept
 * for the click that follows.
 */
#include "ui/list/CMyHeaderCtrl.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/IMessageBox.h"
#include "ui/ThemeColour.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/list/CListColumns.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ColumnInfoText.h"
#include "ui/list/HeaderGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr COLORREF kCellLight = RGB(160, 176, 192);
constexpr COLORREF kCellShadow = RGB(96, 112, 128);
constexpr COLORREF kBackgroundFill = RGB(208, 216, 224);
constexpr COLORREF kBackgroundLight = RGB(224, 240, 255);
constexpr COLORREF kBackgroundShadow = RGB(96, 112, 128);
constexpr COLORREF kArrowColour = RGB(255, 255, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kBevelSteps = 4;

// The arrow is drawn twice: a black shadow at an offset first, then the yellow arrow on top.
void FillArrow(QPainter& painter, const QPoint& origin, bool ascending, COLORREF colour) {
    for (const QRect& bar : SortArrowBars(origin.x(), origin.y(), ascending))
        plat::FillSolidRect(painter, bar, colour);
}

} // namespace

// Qt's sort indicator stays hidden because paintSection draws its own arrow from the owner's
// state, and a minimum section size of 0 lets a column shrink to nothing.
CMyHeaderCtrl::CMyHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      m_font(plat::FontFromLogfont("Tahoma", 12, plat::kFontWeightBold)) {
    setSectionsClickable(true);
    setSectionsMovable(false); // columns move only through the list's menu
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedHeight(kHeight);
}

// The height is held at kHeight to match setFixedHeight, and the width comes from the base class.
QSize CMyHeaderCtrl::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kHeight};
}

// The band's painter lives in its own block so that it ends before the base class opens a painter
// on the same viewport, since Qt allows only one active painter per device.
void CMyHeaderCtrl::paintEvent(QPaintEvent* event) {
    {
        // The band beyond the last item, painted a little wider than the header so that its side
        // rings stay out of sight.
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        DrawGradientFrame(painter, area.x() - 4, area.y(), area.width() + 8, area.height(), true,
                          kBackgroundFill, kBevelSteps, kBackgroundLight, kBackgroundShadow, true);
    }
    QHeaderView::paintEvent(event);
}

// Draws nothing without an owner or for an empty rect. The painter is shared across sections,
// hence save and restore, and the clip is set after the frame so that the arrow and text stay
// inside the section.
void CMyHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!m_owner || !rect.isValid())
        return;
    const std::uint32_t state = m_owner->GetHeaderItemState(logicalIndex);
    const std::uint32_t arrow = state & HEADER_ARROW_MASK;
    const bool hasArrow = arrow == HEADER_ARROW_ASCENDING || arrow == HEADER_ARROW_DESCENDING;
    const bool greyed = (state & HEADER_GREYED) != 0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    DrawGradientFrame(*painter, rect.x(), rect.y(), rect.width(), rect.height(), true, g_themeColour,
                      kBevelSteps, kCellLight, kCellShadow, hasArrow);
    painter->setClipRect(rect);
    if (hasArrow) {
        const bool ascending = arrow == HEADER_ARROW_ASCENDING;
        FillArrow(*painter, SortArrowShadowOrigin(rect), ascending, kBlack);
        FillArrow(*painter, SortArrowOrigin(rect), ascending, kArrowColour);
    }
    const QString text = QString::fromStdString(m_owner->GetHeaderText(logicalIndex));
    const QPoint origin = HeaderTextOrigin(rect, hasArrow);
    const QRect textRect(origin, rect.bottomRight());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter->setFont(m_font);
    // Normal text is drawn black one pixel right and down, then white over it; greyed text gets
    // only the black pass, with no shadow.
    if (!greyed) {
        plat::SetTextColour(*painter, kBlack);
        painter->drawText(textRect.translated(1, 1), flags, text);
        plat::SetTextColour(*painter, kWhite);
    } else {
        plat::SetTextColour(*painter, kBlack);
    }
    painter->drawText(textRect, flags, text);
    painter->restore();
}

// The edit ends before the click is handled, and a right press is still passed on to the base
// class.
void CMyHeaderCtrl::mousePressEvent(QMouseEvent* event) {
    if (m_owner)
        m_owner->EndEditOnOutsideClick();
    if (event->button() == Qt::RightButton)
        OnRightClick(event->position().toPoint(), event->modifiers());
    QHeaderView::mousePressEvent(event);
}

// Qt delivers the second press of a double-click as this event, so a right double-click toggles
// twice, like two single clicks; it is not passed on.
void CMyHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRightClick(event->position().toPoint(), event->modifiers());
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

// The modifiers are stored before the base class handles the release, where Qt emits the section
// click, so they describe that click.
void CMyHeaderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_lastClickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

// Outside every section logicalIndexAt gives -1, and the click is ignored. Both Ctrl and Shift
// must be held for the identity question; any other combination toggles greyed.
void CMyHeaderCtrl::OnRightClick(const QPoint& position, Qt::KeyboardModifiers modifiers) {
    const int column = logicalIndexAt(position);
    if (column < 0 || !m_owner)
        return;
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    if ((modifiers & both) == both) {
        ShowColumnIdentity(column);
        return;
    }
    m_owner->ToggleColumnGreyed(column);
}

// The question shows the caption, the column index, the id name and the width in pixels; only a
// Yes answer puts the id name on the clipboard.
void CMyHeaderCtrl::ShowColumnIdentity(int column) {
    const std::string idName = ColumnIdName(m_owner->GetColumnIdAt(column), m_owner->GetColumnNameCallback());
    const std::string question =
        HeaderItemInfoQuestion(m_owner->GetColumnCaption(column), column, idName, sectionSize(column));
    if (plat::ShowMessage(this, question, std::string(), plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question, 1) == plat::MessageAnswer::Yes)
        QGuiApplication::clipboard()->setText(QString::fromStdString(idName));
}
