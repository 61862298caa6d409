/*
 * Gives report code the main list's cell texts, each row arranged by column id rather than screen
 * position, and tells whether the event view is current.
 */
#include "app/mainwindow/CMainWindowReportHost.h"

#include "app/mainwindow/MainWindowGlobals.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/MainListView.h"

#include <algorithm>

bool CMainWindowReportHost::IsEventsViewActive() const {
    return g_currentView == kViewEventList;
}

std::vector<std::vector<std::string>> CMainWindowReportHost::ListRows() const {
    // By id, so that a column the operator moved is still found.
    int highestId = -1;
    for (int column = 0; column < m_list.GetColumnCount(); ++column)
        highestId = std::max(highestId, m_list.GetColumnIdAt(column));
    // There is one row per list item, and a negative count gives none. Each row holds the highest
    // column id plus one cells, and ids without a column stay empty. Example: columns with ids 0,
    // 3 and 1 give four cells, with cell 2 empty.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(std::max(m_list.GetItemCount(), 0)));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row].resize(static_cast<std::size_t>(highestId + 1));
        for (int column = 0; column < m_list.GetColumnCount(); ++column) {
            const int id = m_list.GetColumnIdAt(column);
            if (id >= 0)
                rows[row][static_cast<std::size_t>(id)] = m_list.GetItemText(static_cast<int>(row), column);
        }
    }
    return rows;
}
