/*
 * Tests the hex edit's key filter as a function and in a live dialog. It also tests the rule that
 * Enter opens a combo box's list, both as a function over item texts and on a shown CMyComboBox.
 * The widget tests wait for their window to be active, so the simulated keys reach the focused
 * widget.
 */
#include "platform/qt/DialogBase.h"
#include "ui/controls/CHexEdit.h"
#include "ui/controls/CMyComboBox.h"

#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

TEST(HexEditInput, OnlyHexDigitsAreTyped) {
    struct Case {
        const char16_t* typed;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
    };
    // Expected: one hex digit of either case passes, as do backspace, CR, empty text and Ctrl
    // combinations. Other characters fail, and text of several characters passes only if every one
    // is a hex digit ("ab" against "a-").
    const Case cases[] = {
        {u"0", Qt::NoModifier, true},    {u"9", Qt::NoModifier, true},   {u"a", Qt::NoModifier, true},
        {u"F", Qt::ShiftModifier, true}, {u"g", Qt::NoModifier, false},  {u"G", Qt::ShiftModifier, false},
        {u"ö", Qt::NoModifier, false},   {u" ", Qt::NoModifier, false},  {u"\b", Qt::NoModifier, true},
        {u"\r", Qt::NoModifier, true},   {u"", Qt::NoModifier, true},    {u"v", Qt::ControlModifier, true},
        {u"ab", Qt::NoModifier, true},   {u"a-", Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(IsHexEditInputAccepted(typed, c.modifiers), c.accepted) << typed.toStdString();
    }
}

class HexDialog : public plat::DialogBase {
public:
    HexDialog() {
        auto* layout = new QVBoxLayout(this);
        edit = new CHexEdit;
        layout->addWidget(edit);
        // Every Command id the dialog emits is kept, so the test can check what Enter produced.
        connect(this, &plat::DialogBase::Command, this, [this](int id) { commands.push_back(id); });
    }

    CHexEdit* edit;
    std::vector<int> commands;

protected:
    void OnOK() override {}
};

TEST(CHexEdit, TypingIsFilteredButPasteAndEnterPass) {
    HexDialog dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.edit->setFocus();
    // Trace: g, -, Z and space are refused, leaving "1aF0". Backspace removes 0, Left moves before
    // F and Delete removes F, giving "1a".
    QTest::keyClicks(dialog.edit, QStringLiteral("1aFg-Z 0"));
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("1aF0"));
    QTest::keyClick(dialog.edit, Qt::Key_Backspace);
    QTest::keyClick(dialog.edit, Qt::Key_Left);
    QTest::keyClick(dialog.edit, Qt::Key_Delete);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("1a"));

    QGuiApplication::clipboard()->setText(QStringLiteral("xyz!"));
    QTest::keyClick(dialog.edit, Qt::Key_End);
    // The pasted "xyz!" is not filtered, unlike typed keys.
    QTest::keyClick(dialog.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("1axyz!"));

    QTest::keyClick(dialog.edit, Qt::Key_Return);
    EXPECT_EQ(dialog.commands, std::vector<int>{plat::kIdOk}) << "Enter still reaches the dialog";
}

TEST(ComboListOnEnter, PrefixSearchStartsAfterTheFirstItem) {
    const QStringList items = {QStringLiteral("Körte"), QStringLiteral("Alma"), QStringLiteral("alfa")};
    // With items Körte, Alma and alfa, "AL" and "alm" match later items without regard to case,
    // while "Kö" matches only the first, which is not searched.
    EXPECT_TRUE(EnterOpensComboList(items, QStringLiteral("AL")));
    EXPECT_TRUE(EnterOpensComboList(items, QStringLiteral("alm")));
    EXPECT_FALSE(EnterOpensComboList(items, QStringLiteral("Kö"))) << "only the first item matches";
    EXPECT_FALSE(EnterOpensComboList(items, QStringLiteral("x")));
    EXPECT_TRUE(EnterOpensComboList(items, QString())) << "an empty text begins every item";
    // A one-item list has no item after the first, so even empty text is refused.
    EXPECT_FALSE(EnterOpensComboList({QStringLiteral("Egy")}, QString()));
}

class ComboWidget : public ::testing::Test {
protected:
    ComboWidget() {
        QCursor::setPos(1800, 1000);
        combo.setEditable(true);
        combo.addItems({QStringLiteral("Körte"), QStringLiteral("Alma"), QStringLiteral("Barack")});
        combo.show();
        combo.activateWindow();
    }

    // Only key releases are sent; the tests expect the list to react on release.
    void Release(Qt::Key key) { QTest::keyRelease(&combo, key); }

    CMyComboBox combo;
};

TEST_F(ComboWidget, UpOrDownReleasedOpensTheList) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    Release(Qt::Key_Down);
    EXPECT_TRUE(combo.IsListShown());
    EXPECT_TRUE(combo.DroppedByKey());
    combo.hidePopup();
    // After hidePopup, the Return release must not reopen the list and must clear the
    // keyboard-opened mark.
    Release(Qt::Key_Return);
    EXPECT_FALSE(combo.IsListShown()) << "the Enter that closed a list the keyboard opened";
    EXPECT_FALSE(combo.DroppedByKey());
}

TEST_F(ComboWidget, EnterOpensTheListOnlyForAPrefixOfALaterItem) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    // "Kör" begins only the first item, Körte, so Return leaves the list shut. "bar" begins
    // Barack, the third item, if case is ignored.
    combo.setEditText(QStringLiteral("Kör"));
    Release(Qt::Key_Return);
    EXPECT_FALSE(combo.IsListShown()) << "only the first item begins with it";

    combo.setEditText(QStringLiteral("bar"));
    Release(Qt::Key_Enter);
    EXPECT_TRUE(combo.IsListShown());
    EXPECT_TRUE(combo.DroppedByKey());
    combo.hidePopup();

    // The release of a plain letter opens nothing.
    Release(Qt::Key_A);
    EXPECT_FALSE(combo.IsListShown());
}

} // namespace
