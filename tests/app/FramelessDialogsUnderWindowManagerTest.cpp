// The program's frameless dialogs under a real window manager (openbox on a private display, given by
// tests/support/under_window_manager.py). Once the window manager has mapped one, Qt must know where
// it lies: the list of a combo opens at the combo, and a screen reader is told the dialog's true place.
// Qt lost the place in most showings, not in every one, so each dialog is opened, closed and opened
// again, as the operator does all day.
#include "app/shell/CAboutDlg.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/users/CProxyConverterDlg.h"
#include "tests/app/XServerWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace {

constexpr int kWaitMs = 10000;
constexpr int kShowings = 8;

struct FramelessDialog {
    const char* name;
    std::function<std::unique_ptr<plat::DialogBase>(QWidget& owner)> make;
};

// Names the case in gtest's messages.
void PrintTo(const FramelessDialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

std::string Where(const char* name, const QWidget& dialog) {
    const QPoint qt = dialog.mapToGlobal(QPoint(0, 0));
    const QPoint lies = OnScreen(dialog);
    return std::string(name) + ": Qt takes it for lying at " + std::to_string(qt.x()) + "," +
           std::to_string(qt.y()) + ", it lies at " + std::to_string(lies.x()) + "," +
           std::to_string(lies.y());
}

class FramelessDialogsUnderWindowManager : public ::testing::TestWithParam<FramelessDialog> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs a window manager: run through tests/support/under_window_manager.py";
        // Away from the screen's corner, so that a dialog Qt takes for lying there is told apart.
        owner.setGeometry(240, 180, 900, 600);
        owner.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Managed(owner) && owner.isActiveWindow(); }, kWaitMs));
    }

    QWidget owner;
};

TEST_P(FramelessDialogsUnderWindowManager, OpenedAgainItKnowsWhereItLiesAndOpensItsListsAtTheirCombos) {
    const FramelessDialog& kind = GetParam();
    for (int showing = 1; showing <= kShowings; ++showing) {
        const std::unique_ptr<plat::DialogBase> dialog = kind.make(owner);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Managed(*dialog) && dialog->isActiveWindow(); }, kWaitMs))
            << kind.name << " showing " << showing;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return dialog->mapToGlobal(QPoint(0, 0)) == OnScreen(*dialog); }, kWaitMs))
            << Where(kind.name, *dialog) << ", showing " << showing;
        if (auto* combo = dialog->findChild<QComboBox*>()) {
            if (combo->count() == 0)
                combo->addItems({QStringLiteral("Fürdő"), QStringLiteral("Látogató")});
            combo->showPopup();
            QWidget* list = combo->view()->window();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, kWaitMs));
            const QRect at = OnScreenRect(*combo);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return OnScreenRect(*list).intersects(at.adjusted(0, 0, 0, 4)); }, kWaitMs))
                << kind.name << "'s list opened at " << OnScreen(*list).x() << "," << OnScreen(*list).y()
                << ", its combo lies at " << at.x() << "," << at.y() << ", showing " << showing;
            combo->hidePopup();
        }
        dialog->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Managed(*dialog); }, kWaitMs)) << kind.name << " stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TheProgramsFramelessDialogs, FramelessDialogsUnderWindowManager,
    ::testing::Values(
        FramelessDialog{"DoorGroupSelector",
                        [](QWidget& owner) { return std::make_unique<CDoorGroupSelectorDlg>(&owner); }},
        // As the user editor opens it: a window of its own.
        FramelessDialog{"CardCodeConverter", [](QWidget&) { return std::make_unique<CProxyConverterDlg>(); }},
        FramelessDialog{"AboutBox", [](QWidget& owner) { return std::make_unique<CAboutDlg>(&owner); }}),
    [](const ::testing::TestParamInfo<FramelessDialog>& dialog) { return std::string(dialog.param.name); });

} // namespace
