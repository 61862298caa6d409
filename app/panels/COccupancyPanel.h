#pragma once

#include "app/monitor/MonitorJobs.h"
#include "app/panels/CLivePanel.h"
#include "ui/list/CListColumns.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CMyListCtrl;
class QLabel;

// A live panel of occupancy: a summary of one row over a list of rows. Only the monitor thread's
// results fill it; the panel keeps the monitor told whether it is shown, so that the thread reads
// the server only for a panel the operator sees.
class COccupancyPanel : public CLivePanel {
    Q_OBJECT

public:
    static constexpr int kIdSummary = 1080;

    struct Column {
        const char* caption;
        int width;
        ColumnAlign align;
    };
    struct Layout {
        int listId;
        std::vector<Column> columns;
        QString summaryCaption;
        QString listCaption;
        // The summary text of the rows with the selected one (-1 for none).
        std::function<std::string(const PanelRows&, int)> summary;
        // Set while the panel is shown.
        std::atomic<bool>* shown;
        StackOrder stackOrder;
    };

    COccupancyPanel(QWidget* owner, Layout layout);
    ~COccupancyPanel() override;

    CMyListCtrl* List() const { return m_list; }
    // The text the summary shows now.
    QString SummaryText() const;

protected:
    // Merges a result into the list's rows and refreshes the summary from them.
    void Refresh(const std::function<void(PanelRows&)>& merge);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PanelRows Rows() const;
    void Store(const PanelRows& rows);
    int SelectedRow() const;

    Layout m_layout;
    CMyListCtrl* m_list;
    QLabel* m_summary;
};
