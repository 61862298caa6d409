#include "app/download/ControllerDownload.h"

#include "app/download/DownloadServerLink.h"
#include "app/download/DownloadUserSource.h"
#include "app/download/DownloadWindowFace.h"
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowGlobals.h"
#include "common/CLanguageTable.h"
#include "net/ServerConnections.h"

#include <QTreeWidget>

static_assert(kDownloadNodeAddressRole == Qt::UserRole);

std::vector<DownloadNode> TickedDownloadNodes(const QTreeWidget& nodeList) {
    std::vector<DownloadNode> nodes;
    for (int row = 0; row < nodeList.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = nodeList.topLevelItem(row);
        if (item->checkState(0) != Qt::Checked)
            continue;
        nodes.push_back({item->data(0, kDownloadNodeAddressRole).toUInt(), item->text(0).toStdString()});
    }
    return nodes;
}

DownloadResult StartControllerDownload(QWidget& mainWindow, QMenuBar& menuBar, const QTreeWidget* nodeList,
                                       DownloadMenus menus) {
    const std::vector<DownloadNode> nodes =
        nodeList != nullptr ? TickedDownloadNodes(*nodeList) : std::vector<DownloadNode>{};
    CDownloadServerLink link(g_serverConnection);
    CDownloadUserSource users(g_serverConnection);
    CDownloadWindowFace face(mainWindow, menuBar, g_messageBar, std::move(menus));
    CControllerDownload download(link, users, face, g_languageTable);
    return download.Run(g_downloadUserIds, nodes);
}
