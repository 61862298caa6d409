/*
 * Builds an occupancy panel from a Layout: a framed summary label over a framed list with the
 * layout's columns. It keeps the layout's shown flag in step with its visibility: set on show,
 * cleared on a hide the program causes and on destruction. A result reaches the list through
 * Refresh, which reads the list into rows, lets the caller's merge change them, writes back only
 * the cells that differ and recomputes the summary with the selected row.
 */
#include "app/panels/COccupancyPanel.h"

#include "app/shell/CAppObjects.h"
#include "ui/controls/PlainLabel.h"
#include "ui/list/CMyListCtrl.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>

namespace {

constexpr QSize kPanelSize(460, 330);
constexpr int kNoColumnId = -1;
// The list gives up this much of its width and height to the painted scroll bars.
constexpr int kScrollBarRoom = 12;

QGroupBox* Frame(const QString& caption, const QRect& place, QWidget* panel) {
    auto* frame = new QGroupBox(caption, panel);
    frame->setGeometry(place);
    frame->lower();
    return frame;
}

} // namespace

// layout.stackOrder is read for the base class before layout is moved into m_layout; the base is
// built first, so the value is still there.
COccupancyPanel::COccupancyPanel(QWidget* owner, Layout layout)
    : CLivePanel(owner, kPanelSize, layout.stackOrder), m_layout(std::move(layout)),
      m_list(new CMyListCtrl(this)), m_summary(new PlainLabel(this)) {
    Frame(m_layout.summaryCaption, QRect(6, 28, 448, 62), this);
    m_summary->setGeometry(14, 48, 432, 34);
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setAccessibleName(m_layout.summaryCaption);
    // Without a header font the summary keeps the panel's font.
    if (g_headerFont != nullptr)
        m_summary->setFont(*g_headerFont);
    QPalette white = m_summary->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_summary->setPalette(white);
    RegisterItem(kIdSummary, m_summary);

    Frame(m_layout.listCaption, QRect(6, 96, 448, 226), this);
    const QRect listPlace(14, 116, 444, 210);
    // The 444×210 place shrinks to 432×198 at (14, 116), leaving room for the painted scroll bars.
    m_list->setGeometry(listPlace.adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_list->setAccessibleName(m_layout.listCaption);
    RegisterItem(m_layout.listId, m_list);
    m_list->Reset(ListPopup());
    int index = 0;
    for (const Column& column : m_layout.columns) {
        m_list->InsertColumnWithId(index++, ListColumnDescription{column.caption, column.align, column.width},
                                   column.width, kNoColumnId);
    }
    // No rows and no selection (-1) give the summary's starting text.
    m_summary->setText(QString::fromStdString(m_layout.summary({}, -1)));
}

COccupancyPanel::~COccupancyPanel() {
    // Cleared so the monitor stops reading the server for a panel that no longer exists.
    if (m_layout.shown != nullptr)
        *m_layout.shown = false;
}

QString COccupancyPanel::SummaryText() const {
    return m_summary->text();
}

void COccupancyPanel::Refresh(const std::function<void(PanelRows&)>& merge) {
    // The merge works on a copy of every cell's text; the list changes only in Store.
    PanelRows rows = Rows();
    merge(rows);
    Store(rows);
    m_summary->setText(QString::fromStdString(m_layout.summary(rows, SelectedRow())));
}

PanelRows COccupancyPanel::Rows() const {
    // Each row starts empty and gets one text per column, in column order.
    PanelRows rows(static_cast<std::size_t>(m_list->GetItemCount()));
    const int columns = m_list->GetColumnCount();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            rows[static_cast<std::size_t>(row)].push_back(m_list->GetItemText(row, column));
    }
    return rows;
}

void COccupancyPanel::Store(const PanelRows& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int index = static_cast<int>(row);
        // Rows past the list's end are inserted with their first cell; an existing row keeps its
        // first cell, since only columns from 1 on are compared. Here rows are only added, never
        // removed.
        if (index >= m_list->GetItemCount())
            m_list->InsertItem(index, rows[row].empty() ? std::string() : rows[row][0]);
        for (std::size_t column = 1; column < rows[row].size(); ++column) {
            // Only cells whose text differs are written.
            if (m_list->GetItemText(index, static_cast<int>(column)) != rows[row][column])
                m_list->SetItemText(index, static_cast<int>(column), rows[row][column]);
        }
    }
}

int COccupancyPanel::SelectedRow() const {
    const std::vector<int> selected = m_list->GetSelectedRows();
    // The first selected row, or -1 when nothing is selected.
    return selected.empty() ? -1 : selected.front();
}

void COccupancyPanel::showEvent(QShowEvent* event) {
    // The base docks the panel first; then the monitor is told it is shown.
    CLivePanel::showEvent(event);
    if (m_layout.shown != nullptr)
        *m_layout.shown = true;
}

// A spontaneous hide comes from the window system, such as minimising with the owner, so only a
// hide the program causes clears the flag.
void COccupancyPanel::hideEvent(QHideEvent* event) {
    CLivePanel::hideEvent(event);
    // A panel minimised with its owner still counts as shown.
    if (m_layout.shown != nullptr && !event->spontaneous())
        *m_layout.shown = false;
}
