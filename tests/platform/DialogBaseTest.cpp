/*
 * Tests DialogBase and TabRing. DialogBase maps registered ids to controls, emits Command with the
 * id of a clicked control, and turns Enter, Escape and the close box into kIdOk or kIdCancel
 * through OnOK and OnCancel. Translate replaces key texts with looked-up ones, but only inside the
 * dialog's own window. The Panel subclass records every Command and can decline to close, so the
 * tests can see the ids that keyboard input produces. TabRing moves focus between the shown
 * windows named by a provider given to SetWindows.
 */
#include "platform/qt/DialogBase.h"

#include "platform/qt/TabRing.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Arbitrary registered ids; 4711 stands for an id that is never registered.
constexpr int kSaveButton = 1017;
constexpr int kNameEdit = 1030;

// A panel in the manner of the docked ones: Enter and Escape do nothing, commands are recorded.
class Panel : public plat::DialogBase {
public:
    // When false, OnOK and OnCancel skip the base call, so the panel stays open while its commands
    // are still recorded.
    bool closes = true;
    std::vector<int> commands;

    Panel() {
        auto* layout = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("dialog_group"));
        auto* inner = new QVBoxLayout(group);
        name = new QLineEdit;
        inner->addWidget(name);
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText); // as the program's labels are (the test main checks)
        label->setText(QStringLiteral("dialog_label"));
        inner->addWidget(label);
        save = new QPushButton(QStringLiteral("dialog_save"));
        other = new QPushButton(QStringLiteral("dialog_more"));
        layout->addWidget(group);
        layout->addWidget(save);
        layout->addWidget(other);
        RegisterItem(kSaveButton, save);
        RegisterItem(kNameEdit, name);
        setWindowTitle(QStringLiteral("title_panel"));
        // Commands are appended in the order they are emitted, which lets the tests compare whole
        // sequences.
        connect(this, &plat::DialogBase::Command, this, [this](int id) { commands.push_back(id); });
    }

    QLineEdit* name;
    QPushButton* save;
    QPushButton* other;

protected:
    void OnOK() override {
        if (closes)
            plat::DialogBase::OnOK();
    }
    void OnCancel() override {
        if (closes)
            plat::DialogBase::OnCancel();
    }
};

// Key clicks reach only an active window. A failed ASSERT here returns only from this helper, not
// from the calling test.
void ShowActive(QWidget& widget) {
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
}

TEST(DialogBase, FindsControlsByIdAndTurnsClicksIntoCommands) {
    Panel panel;
    EXPECT_EQ(panel.ItemAs<QPushButton>(kSaveButton), panel.save);
    // ItemAs returns null when the control registered under the id is of another kind.
    EXPECT_EQ(panel.ItemAs<QPushButton>(kNameEdit), nullptr) << "wrong kind";
    EXPECT_EQ(panel.ItemId(panel.name), kNameEdit);
    EXPECT_EQ(panel.Item(4711), nullptr);
    panel.save->click();
    EXPECT_EQ(panel.commands, std::vector<int>{kSaveButton});
    // Deleting the control must be enough for the dialog to drop its entry; nothing is
    // unregistered by hand.
    delete panel.name;
    EXPECT_EQ(panel.Item(kNameEdit), nullptr) << "a destroyed control is forgotten";
}

TEST(DialogBase, EnterIsOkAndEscapeIsCancelUnlessTheDialogDeclines) {
    Panel panel;
    panel.closes = false;
    ShowActive(panel);
    panel.name->setFocus();
    QTest::keyClick(panel.name, Qt::Key_Return);
    QTest::keyClick(panel.name, Qt::Key_Escape);
    panel.close();
    // Return gives kIdOk, Escape gives kIdCancel, and the close box also gives kIdCancel.
    EXPECT_EQ(panel.commands, (std::vector<int>{plat::kIdOk, plat::kIdCancel, plat::kIdCancel}));
    EXPECT_TRUE(panel.isVisible()) << "Enter, Escape and the close box leave the panel open";

    panel.closes = true;
    QTest::keyClick(panel.name, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    // Once closing is allowed, Escape ends the dialog and its result is the cancel id.
    EXPECT_EQ(panel.result(), plat::kIdCancel);
}

TEST(DialogBase, EnterPressesTheFocusedOrTheDefaultButton) {
    Panel panel;
    panel.closes = false;
    ShowActive(panel);
    panel.name->setFocus();
    QTest::keyClick(panel.name, Qt::Key_Return);
    // With no default button, Enter falls back to kIdOk.
    EXPECT_EQ(panel.commands, std::vector<int>{plat::kIdOk}) << "no button became the default by itself";

    panel.commands.clear();
    // Registered after construction, so the button's id is known only from this point on.
    panel.RegisterItem(4711, panel.other);
    panel.other->setFocus();
    QTest::keyClick(panel.other, Qt::Key_Return);
    EXPECT_EQ(panel.commands, std::vector<int>{4711});

    panel.commands.clear();
    panel.save->setDefault(true);
    panel.name->setFocus();
    // The keypad Enter key, sent with its modifier, must act like Return.
    QTest::keyClick(panel.name, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(panel.commands, std::vector<int>{kSaveButton});
    panel.save->setEnabled(false);
    QTest::keyClick(panel.name, Qt::Key_Return);
    // Neither the save id nor kIdOk is added: Enter does nothing at all here.
    EXPECT_EQ(panel.commands, std::vector<int>{kSaveButton}) << "a disabled default button ignores Enter";
}

TEST(DialogBase, ExecReturnsTheIdTheDialogEndedWith) {
    Panel panel;
    // exec() blocks in its own event loop, so the key press is queued to run inside that loop.
    QTimer::singleShot(0, &panel, [&panel] {
        panel.name->setFocus();
        QTest::keyClick(panel.name, Qt::Key_Return);
    });
    EXPECT_EQ(panel.exec(), plat::kIdOk);
}

TEST(DialogBase, TranslatesEveryTextOfItsOwnWindowOnly) {
    const std::map<std::string, std::string> table = {
        {"title_panel", "Panel"},  {"dialog_group", "Csoport"}, {"dialog_label", "Név:"},
        {"dialog_save", "Mentés"}, {"dialog_other", "Másik"},   {"dialog_name", "Kovács"},
    };
    const plat::TextLookup lookup = [&table](std::string_view key) -> std::optional<std::string> {
        const auto found = table.find(std::string(key));
        if (found == table.end())
            return std::nullopt;
        return found->second;
    };
    Panel panel;
    panel.name->setText(QStringLiteral("dialog_name"));
    // Its key is missing from the table, so its text must stay unchanged.
    auto* unknown = new QCheckBox(QStringLiteral("dialog_missing"), &panel);
    // A child QDialog is a separate window: its label must keep its key even though it is a
    // descendant of the panel.
    auto* ownWindow = new QDialog(&panel);
    auto* foreign = new QLabel(ownWindow);
    foreign->setTextFormat(Qt::PlainText);
    foreign->setText(QStringLiteral("dialog_other"));

    panel.Translate(lookup);
    // A second pass must leave the texts exactly as the first pass set them.
    panel.Translate(lookup);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Panel"));
    EXPECT_EQ(panel.findChild<QGroupBox*>()->title(), QStringLiteral("Csoport"));
    EXPECT_EQ(panel.findChild<QLabel*>()->text(), QStringLiteral("Név:")) << "inside the group box";
    EXPECT_EQ(panel.save->text(), QStringLiteral("Mentés"));
    EXPECT_EQ(panel.name->text(), QStringLiteral("Kovács"));
    EXPECT_EQ(unknown->text(), QStringLiteral("dialog_missing")) << "a key without text shows itself";
    EXPECT_EQ(foreign->text(), QStringLiteral("dialog_other")) << "another window translates itself";
}

} // namespace

namespace {

// A window of two line edits, as a panel of the ring.
struct TwoFieldWindow {
    // With an owner the window becomes a Qt::Tool window of that owner; without one it is a
    // top-level window.
    explicit TwoFieldWindow(QWidget* owner = nullptr)
        : window(owner, owner != nullptr ? Qt::Tool : Qt::Window), first(new QLineEdit(&window)),
          second(new QLineEdit(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    // Declared before the two edits so it is constructed first and can be their parent.
    plat::DialogBase window;
    QLineEdit* first;
    QLineEdit* second;
};

// Tab leaves a window of the ring at its last control for the first control of the next shown window,
// Shift+Tab leaves at its first control for the last control of the one before; inside a window and
// without another shown window of the ring, Tab stays within the window.
TEST(TabRing, TabGoesOnFromAWindowsLastControlIntoTheNextWindow) {
    TwoFieldWindow main;
    TwoFieldWindow panel(&main.window);
    // The null entry in the list is passed over: Tab goes straight from the main window to the
    // panel.
    plat::TabRing::SetWindows([&] { return std::vector<QWidget*>{&main.window, nullptr, &panel.window}; });
    main.window.show();
    panel.window.show();
    // The panel must be on screen before focus can move into it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.window));

    main.window.activateWindow();
    main.first->setFocus();
    QTest::keyClick(main.first, Qt::Key_Tab);
    EXPECT_EQ(main.window.focusWidget(), main.second) << "within the window";
    QTest::keyClick(main.second, Qt::Key_Tab);
    EXPECT_EQ(panel.window.focusWidget(), panel.first) << "on into the panel";
    QTest::keyClick(panel.first, Qt::Key_Backtab);
    EXPECT_EQ(main.window.focusWidget(), main.second) << "back into the main window";
    QTest::keyClick(main.second, Qt::Key_Backtab);
    EXPECT_EQ(main.window.focusWidget(), main.first);
    // Backtab from the first control of the first window wraps around to the last control of the
    // last window.
    QTest::keyClick(main.first, Qt::Key_Backtab);
    EXPECT_EQ(panel.window.focusWidget(), panel.second) << "round the ring backwards";

    // A hidden window leaves the ring, so the main window is alone in it.
    panel.window.hide();
    main.window.activateWindow();
    main.second->setFocus();
    QTest::keyClick(main.second, Qt::Key_Tab);
    EXPECT_EQ(main.window.focusWidget(), main.first) << "alone, the window keeps Tab";
    // Cleared so that no later test reaches these windows after they are destroyed at the end of
    // this scope.
    plat::TabRing::SetWindows({});
}

} // namespace
