#include "editors/CUserEditDlg.h"
#include "guest/CGuestInfoDlg.h"
#include "ui/buttons/CDockedPanel.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A main window with its list where the start-up puts it, registered as control 1001.
class MainWindowWithList : public plat::DialogBase {
public:
    MainWindowWithList() {
        setGeometry(100, 80, 1200, 800);
        list = new QWidget(this);
        list->setGeometry(60, 110, 900, 520);
        RegisterItem(kMainListControlId, list);
    }
    QRect ListOnScreen() const { return QRect(list->mapToGlobal(QPoint(0, 0)), list->size()); }
    QWidget* list;
};

TEST(PanelDocking, PanelsMeetTheirCornerOfTheMainListWithoutResizing) {
    MainWindowWithList window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect list = window.ListOnScreen();

    CUserEditDlg editor(&window);
    const QSize editorSize = editor.size();
    editor.DockToMainList();
    EXPECT_EQ(editor.size(), editorSize);
    EXPECT_EQ(editor.frameGeometry().bottomRight(), list.bottomRight());

    CGuestInfoDlg payment(&window);
    payment.DockToMainList();
    EXPECT_EQ(payment.frameGeometry().bottomLeft(), list.bottomLeft());
    EXPECT_FALSE(payment.isVisible()) << "docking does not show a hidden panel";

    EXPECT_EQ(
        CDockedPanel::DockedPosition(DockCorner::TopRightUnderHeader, QRect(0, 0, 800, 600), QSize(200, 100)),
        QPoint(600, 24));
    EXPECT_EQ(CDockedPanel::DockedPosition(DockCorner::Centre, QRect(10, 20, 800, 600), QSize(200, 100)),
              QPoint(310, 270));
}

TEST(PanelDocking, ClosingOnlyHidesAndEnterOrEscapeDoNothing) {
    MainWindowWithList window;
    CUserEditDlg editor(&window);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_NE(editor.Item(CUserEditDlg::kIdFirmChoice), nullptr) << "the window itself lives on";
}

} // namespace
