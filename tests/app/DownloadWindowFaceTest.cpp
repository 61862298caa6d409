// The main window while a download runs: controls off and back as they were, the abort menu, the
// question after failures, and the node list's ticked rows.
#include "app/download/DownloadWindowFace.h"

#include "app/download/ControllerDownload.h"
#include "app/download/ControllerDownloadCalls.h"
#include "app/mainwindow/MainMenus.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "ui/LanguageTranslation.h"
#include "ui/controls/CMessageBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives the face a window whose children are a menu bar, a client area holding the message bar, a
// button and a check box switched off in advance. The test then checks that Begin turns off what
// was on and End turns back on only what had been on.
struct MainWindowStandIn {
    QWidget window;
    QMenuBar* menuBar = new QMenuBar(&window);
    QWidget* client = new QWidget(&window);
    QPushButton* button = new QPushButton(QStringLiteral("button"), &window);
    // Off before the download starts, so End can pass only by restoring the earlier state rather
    // than enabling everything.
    QCheckBox* disabledBox = new QCheckBox(&window);
    CMessageBar* messageBar = new CMessageBar(client);
    // Counts calls of the second loader. The first test expects End to make exactly one such call.
    int menuLoads = 0;

    MainWindowStandIn() {
        disabledBox->setEnabled(false);
        // A single file menu, so the test can see the bar replaced by the abort menu and later
        // reloaded.
        menuBar->addMenu(QStringLiteral("menu_file"))->addAction(QStringLiteral("menu_exit"));
    }
    // The window's own menu loaders, as the main window has them.
    DownloadMenus Menus() {
        // The first loader builds the download-time bar from the kMenuDownload template and
        // translates it through g_languageTable. The second loader restores a file menu and counts
        // itself. The third element is the command id that the abort action is expected to carry
        // as its data.
        return {[this] {
                    BuildMenuBar(*menuBar, MainMenuTemplate(kMenuDownload));
                    TranslateMenu(g_languageTable, menuBar);
                },
                [this] {
                    ++menuLoads;
                    menuBar->clear();
                    menuBar->addMenu(QStringLiteral("menu_file"));
                },
                kCommandAbortDownload};
    }
};

TEST(DownloadWindowFace, RunningDownloadShowsOnlyTheAbortMenu) {
    g_languageTable.Clear();
    g_languageTable.Add("menu_abortDownload", "Letöltés megszakítása");
    MainWindowStandIn main;
    CDownloadWindowFace face(main.window, *main.menuBar, main.messageBar, main.Menus());
    // Begin is expected to clear this stale flag along with setting g_downloadRunning.
    g_abortDownload = true; // left over from an earlier download

    face.Begin();
    EXPECT_TRUE(g_downloadRunning);
    EXPECT_FALSE(g_abortDownload);
    EXPECT_FALSE(main.client->isEnabled());
    EXPECT_FALSE(main.button->isEnabled());
    EXPECT_TRUE(main.menuBar->isEnabled()) << "the abort command stays reachable";
    ASSERT_EQ(main.menuBar->actions().size(), 1);
    const QMenu* popup = main.menuBar->actions().at(0)->menu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), QStringLiteral("Abort"));
    ASSERT_EQ(popup->actions().size(), 1);
    QAction* abort = popup->actions().at(0);
    EXPECT_EQ(abort->text(), QStringLiteral("Letöltés megszakítása"));
    EXPECT_EQ(abort->data().toInt(), kCommandAbortDownload);

    EXPECT_FALSE(face.AbortRequested());
    // The trigger is only queued, and the test never runs the event loop itself. So AbortRequested
    // can see the press only by handling pending events before it answers.
    QTimer::singleShot(0, abort, &QAction::trigger);
    EXPECT_TRUE(face.AbortRequested()) << "pending window messages are handled before the check";

    // A notice and an error both go to the message bar. Only ShowError sets its error flag.
    face.ShowNotice("BUS [001] ...");
    EXPECT_EQ(main.messageBar->GetText(), "BUS [001] ...");
    EXPECT_FALSE(main.messageBar->IsError());
    face.ShowError("Download error!");
    EXPECT_TRUE(main.messageBar->IsError());

    face.End();
    EXPECT_FALSE(g_downloadRunning);
    EXPECT_TRUE(main.client->isEnabled());
    EXPECT_TRUE(main.button->isEnabled());
    EXPECT_FALSE(main.disabledBox->isEnabled()) << "what was off before stays off";
    EXPECT_EQ(main.menuLoads, 1);
    EXPECT_EQ(main.menuBar->actions().at(0)->text(), QStringLiteral("menu_file"));
    g_languageTable.Clear();
}

TEST(DownloadWindowFace, QuestionAfterFailures) {
    MainWindowStandIn main;
    // No message bar and no menu loaders: the failure question needs neither.
    CDownloadWindowFace face(main.window, *main.menuBar, nullptr, {});
    // The scripted box answers each shown message with the next queued answer. The three calls
    // below therefore map Abort, Retry and Ignore in order, and the box records what was shown.
    plat::ScriptedMessageBox box;
    box.QueueAnswer(plat::MessageAnswer::Abort);
    box.QueueAnswer(plat::MessageAnswer::Retry);
    box.QueueAnswer(plat::MessageAnswer::Ignore);
    EXPECT_EQ(face.AskAfterFailures(), FailureChoice::Abort);
    EXPECT_EQ(face.AskAfterFailures(), FailureChoice::Retry);
    EXPECT_EQ(face.AskAfterFailures(), FailureChoice::Ignore);
    ASSERT_EQ(box.Shown().size(), 3u);
    EXPECT_EQ(box.Shown()[0].text, "Download error!");
    EXPECT_EQ(box.Shown()[0].buttons, plat::MessageButtons::AbortRetryIgnore);
    EXPECT_EQ(box.Shown()[0].icon, plat::MessageIcon::Warning);
    // Enter on the question answers its first button.
    EXPECT_EQ(face.AskAfterFailures(), FailureChoice::Abort);
}

// TickedDownloadNodes is expected to keep only checked rows, in list order. Each result carries
// the address stored under kDownloadNodeAddressRole and the row's text.
TEST(DownloadWindowFace, TickedRowsOfTheNodeList) {
    QTreeWidget list;
    const auto addRow = [&list](std::uint32_t address, const char* text, bool ticked) {
        auto* item = new QTreeWidgetItem(&list, QStringList{QString::fromUtf8(text)});
        item->setData(0, kDownloadNodeAddressRole, address);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    };
    addRow(PackDoorId(1, 0, 1, 0), "[0001/001/00] Főbejárat", true);
    // The unticked middle row must be skipped, which is why the second result is the third row.
    addRow(PackDoorId(2, 0, 1, 0), "[0001/002/00] Főbejárat kilépés", false);
    addRow(PackDoorId(12, 0, 2, 0), "[0002/012/00] Pénztári kártyakiadó", true);
    const std::vector<DownloadNode> nodes = TickedDownloadNodes(list);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].address, PackDoorId(1, 0, 1, 0));
    EXPECT_EQ(nodes[0].rowText, "[0001/001/00] Főbejárat");
    EXPECT_EQ(nodes[1].address, PackDoorId(12, 0, 2, 0));
}

} // namespace
