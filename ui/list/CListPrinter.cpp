#include "ui/list/CListPrinter.h"

#include "common/DateTime.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Gdi.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ColumnAlignQt.h"
#include "ui/list/ListPrintLayout.h"

#include <QPainter>
#include <QPrinter>

CListPrinter::Result CListPrinter::Print(QPrinter& printer, int fontSizePoints, const std::string& title) {
    PrintPageMetrics page;
    page.width = printer.width();
    page.height = printer.height();
    // Pixels per millimetre from the device, or 0 when it reports no size; an A4 width of 4960
    // pixels gives about 23.6.
    page.pixelsPerMmX = printer.widthMM() > 0 ? static_cast<double>(page.width) / printer.widthMM() : 0.0;
    page.pixelsPerMmY = printer.heightMM() > 0 ? static_cast<double>(page.height) / printer.heightMM() : 0.0;
    // The on-screen widths of every column are passed, so the layout can share the page as the
    // list shares its width.
    std::vector<int> widths;
    for (int column = 0; column < m_list.GetColumnCount(); ++column)
        widths.push_back(m_list.GetColumnWidth(column));
    const int rowCount = m_list.GetItemCount();
    const std::optional<ListPrintLayout> layout =
        ComputeListPrintLayout(page, fontSizePoints, widths, rowCount);
    // Returned before the painter begins, so no document is started.
    if (!layout || rowCount == 0)
        return Result::NothingToPrint;

    // Read once, so every page's footer shows the same time.
    SYSTEMTIME now;
    GetLocalDateTime(now);
    const QString printedAt = QString::fromStdString(PrintTimeText(now));
    const QString documentTitle = QString::fromStdString(title);
    printer.setDocName(documentTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        return Result::PrinterFailed;
    // A negative height asks for that character height in pixels, in the LOGFONT manner.
    const QFont bold = plat::FontFromLogfont("Arial", -layout->fontHeight, plat::kFontWeightBold);
    const QFont normal = plat::FontFromLogfont("Arial", -layout->fontHeight, plat::kFontWeightNormal);
    const int lineHeight = layout->lineHeight;
    const auto drawCells = [&](int line, auto textOf) {
        for (std::size_t i = 0; i < layout->columns.size(); ++i) {
            // Line n starts at n times the line height, and each cell is inset by cellInset on
            // both sides.
            const QRect cell(layout->columnLeft[i] + layout->cellInset, line * lineHeight,
                             layout->columnWidth[i] - 2 * layout->cellInset, lineHeight);
            const int column = layout->columns[i];
            painter.drawText(cell,
                             static_cast<int>(ToQtAlignment(m_list.GetColumnAlign(column)) |
                                              Qt::AlignVCenter | Qt::TextSingleLine),
                             textOf(column));
        }
    };
    const auto rule = [&](int line) {
        // A black strip of ruleHeight across the whole page width, at the top of the line.
        plat::FillSolidRect(painter, 0, line * lineHeight, page.width, layout->ruleHeight, RGB(0, 0, 0));
    };

    for (int pageIndex = 0; pageIndex < layout->pageCount; ++pageIndex) {
        // A new page is needed before every page but the first; if it fails the job is aborted.
        if (pageIndex > 0 && !printer.newPage()) {
            printer.abort();
            return Result::PrinterFailed;
        }
        painter.setPen(Qt::black);
        painter.setFont(bold);
        drawCells(0, [&](int column) { return QString::fromStdString(m_list.GetColumnCaption(column)); });
        painter.setFont(normal);
        const int first = pageIndex * layout->rowsPerPage;
        const int last = std::min(rowCount, first + layout->rowsPerPage);
        for (int row = first; row < last; ++row) {
            const int line = row - first + 1;
            rule(line);
            drawCells(line,
                      [&](int column) { return QString::fromStdString(m_list.DisplayText(row, column)); });
        }
        rule(last - first + 1);

        // Two lines tall, starting at line linesPerPage + 2.
        const QRect footer(0, (layout->linesPerPage + 2) * lineHeight, page.width, 2 * lineHeight);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        // The title, page number and time share one rectangle, aligned left, centre and right.
        painter.drawText(footer, Qt::AlignLeft | flags, documentTitle);
        painter.drawText(footer, Qt::AlignHCenter | flags,
                         QString::fromStdString(PrintPageNumberText(pageIndex + 1, layout->pageCount)));
        painter.drawText(footer, Qt::AlignRight | flags, printedAt);
    }
    painter.end();
    return Result::Printed;
}
