/*
 * Connects the window to the widget-free download. The ticked rows of the node list become
 * DownloadNode entries, and StartControllerDownload puts the server connection, user source and
 * window face into one CControllerDownload. It runs that download to the end on the calling
 * thread.
 */
#include "app/download/ControllerDownload.h"

#include "app/download/DownloadServerLink.h"
#include "app/download/DownloadUserSource.h"
#include "app/download/DownloadWindowFace.h"
#include "common/CLanguageTable.h"
#include "net/ServerConnections.h"

#include <QTreeWidget>

// The header gives the role as a number; this check keeps it equal to Qt::UserRole at compile
// time.
static_assert(kDownloadNodeAddressRole == Qt::UserRole);

std::vector<DownloadNode> TickedDownloadNodes(const QTreeWidget& nodeList) {
    std::vector<DownloadNode> nodes;
    for (int row = 0; row < nodeList.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = nodeList.topLevelItem(row);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // Rows are kept in list order. The address is the row's column-0 data under that role, and
        // it is 0 when the data is missing or not a number.
        nodes.push_back({item->data(0, kDownloadNodeAddressRole).toUInt(), item->text(0).toStdString()});
    }
    return nodes;
}

DownloadResult StartControllerDownload(DownloadWindow window, const std::vector<std::uint32_t>& userIds) {
    const std::vector<DownloadNode> nodes =
        window.nodeList != nullptr ? TickedDownloadNodes(*window.nodeList) : std::vector<DownloadNode>{};
    CDownloadServerLink link(g_serverConnection);
    CDownloadUserSource users(g_serverConnection);
    CDownloadWindowFace face(window.window, window.menuBar, window.messageBar, std::move(window.menus));
    CControllerDownload download(link, users, face, g_languageTable);
    return download.Run(userIds, nodes);
}
