#include "app/mainwindow/CMainWindowReportHost.h"

#include "app/mainwindow/MainWindowGlobals.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/MainListView.h"

#include <algorithm>

bool CMainWindowReportHost::IsEventsViewActive() const {
    return g_currentView == kViewEventList;
}

std::vector<std::vector<std::string>> CMainWindowReportHost::ListRows() const {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(std::max(m_list.GetItemCount(), 0)));
    const int columns = m_list.GetColumnCount();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns; ++column)
            rows[row].push_back(m_list.GetItemText(static_cast<int>(row), column));
    }
    return rows;
}
