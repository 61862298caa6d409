/*
 * Exercises the seams through which the program opens modal UI: message boxes, popup menus, file
 * dialogs and key-state queries, each with a Qt implementation and a scripted one. The Qt versions
 * are driven by a timer that fires inside the nested event loop, finds the modal window or popup,
 * and presses keys or clicks buttons on it. The scripted versions answer from a queue and record
 * every request. Constructing a scripted object installs it as the current implementation, and
 * destroying it puts back the previous one. Calls such as plat::ShowMessage, CurrentMenuChooser
 * and CurrentFileChooser therefore reach it without being handed it.
 */
#include "platform/qt/QtFileChooser.h"
#include "platform/qt/QtKeyState.h"
#include "platform/qt/QtMenuChooser.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "platform/qt/ScriptedKeyState.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/TemporaryDirectory.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `step` every few milliseconds until it returns true: it acts on the modal window or popup
// that the code under test opens, which appears only inside the nested event loop. The test keeps
// the returned timer while the modal runs.
std::unique_ptr<QTimer> WhenModalShows(std::function<bool()> step) {
    // The returned pointer owns the timer. If the test drops it before the modal opens, the timer
    // is destroyed and nothing drives the dialog.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* raw = timer.get();
    // attempts lives in the mutable lambda. After 200 misses at 10 ms, about two seconds, the
    // timer stops, so a modal that never appears does not keep it firing forever.
    QObject::connect(raw, &QTimer::timeout, raw, [raw, step = std::move(step), attempts = 0]() mutable {
        if (step() || ++attempts > 200)
            raw->stop();
    });
    timer->start();
    return timer;
}

// Null when no modal is open or the modal is not a message box, so the step returns false and is
// tried again.
QMessageBox* ActiveMessageBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(QtMessageBox, EnterTakesTheDefaultButtonAndEscapeSaysNo) {
    plat::QtMessageBox box;
    // The last field is the zero-based default button. Index 1 of Yes/No is No, so Return answers
    // No.
    const plat::MessageRequest question{"Törli?", "Kérdés", plat::MessageButtons::YesNo,
                                        plat::MessageIcon::Question, 1};
    const auto driver = WhenModalShows([] {
        QMessageBox* shown = ActiveMessageBox();
        if (shown == nullptr)
            return false;
        QTest::keyClick(shown, Qt::Key_Return);
        return true;
    });
    // Show blocks in its own event loop, and the driver's timer fires inside that loop.
    EXPECT_EQ(box.Show(nullptr, question), plat::MessageAnswer::No) << "the second button is the default";

    const auto escapeDriver = WhenModalShows([] {
        QMessageBox* shown = ActiveMessageBox();
        if (shown == nullptr)
            return false;
        QTest::keyClick(shown, Qt::Key_Escape);
        return true;
    });
    // Escape on a Yes/No/Cancel box must give Cancel.
    EXPECT_EQ(box.Show(nullptr, {"?", "", plat::MessageButtons::YesNoCancel, plat::MessageIcon::None, 0}),
              plat::MessageAnswer::Cancel);
}

TEST(QtMessageBox, ShowsServerTextAsTyped) {
    plat::QtMessageBox box;
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    const auto driver = WhenModalShows([&] {
        QMessageBox* shown = ActiveMessageBox();
        if (shown == nullptr)
            return false;
        shownText = shown->text();
        format = shown->textFormat();
        shown->button(QMessageBox::Ok)->click();
        return true;
    });
    // Text with tags and an ampersand must reach the box unchanged and in plain-text format, so
    // the markup is not rendered.
    EXPECT_EQ(box.Show(nullptr,
                       {"<b>Név</b> & társa", "Hiba", plat::MessageButtons::Ok, plat::MessageIcon::Error, 0}),
              plat::MessageAnswer::Ok);
    EXPECT_EQ(shownText, QStringLiteral("<b>Név</b> & társa"));
    EXPECT_EQ(format, Qt::PlainText);
}

// A prompt that tells the operator which button to press names it in its own words, whatever the
// desktop's language; the button keeps its meaning.
TEST(QtMessageBox, ButtonsReadTheTextsGiven) {
    plat::QtMessageBox box;
    QStringList shownTexts;
    const auto driver = WhenModalShows([&] {
        QMessageBox* shown = ActiveMessageBox();
        if (shown == nullptr)
            return false;
        for (QAbstractButton* button : shown->buttons())
            shownTexts << button->text();
        for (QAbstractButton* button : shown->buttons()) {
            // Finds the button by the label the request gave it, not by its role.
            if (button->text() == QStringLiteral("Mégse"))
                button->click();
        }
        return true;
    });
    plat::MessageRequest request{"Kattintson a \"Mégse\" gombra!", "", plat::MessageButtons::OkCancel,
                                 plat::MessageIcon::Information, 1};
    // Labels are given in button order, OK then Cancel. The click on the relabelled second button
    // must still answer Cancel.
    request.buttonTexts = {"OK", "Mégse"};
    EXPECT_EQ(box.Show(nullptr, request), plat::MessageAnswer::Cancel);
    // Sorting makes the check independent of the order in which the box lays out its buttons.
    shownTexts.sort();
    EXPECT_EQ(shownTexts, (QStringList{QStringLiteral("Mégse"), QStringLiteral("OK")}));
}

TEST(ScriptedMessageBox, AnswersFromItsQueueThenLikeEnter) {
    plat::ScriptedMessageBox box;
    // Only one answer is queued. The next calls fall back to the default button as Enter would:
    // index 1 of Yes/No gives No, and index 7 is out of range and gives the first button, Ok.
    box.QueueAnswer(plat::MessageAnswer::Yes);
    EXPECT_EQ(plat::ShowMessage(nullptr, "a", "c", plat::MessageButtons::YesNo), plat::MessageAnswer::Yes);
    EXPECT_EQ(
        plat::ShowMessage(nullptr, "b", "c", plat::MessageButtons::YesNo, plat::MessageIcon::Question, 1),
        plat::MessageAnswer::No);
    EXPECT_EQ(
        plat::ShowMessage(nullptr, "c", "c", plat::MessageButtons::OkCancel, plat::MessageIcon::None, 7),
        plat::MessageAnswer::Ok)
        << "an out-of-range default falls back to the first button";
    // Every call is recorded, including those answered by the fallback.
    ASSERT_EQ(box.Shown().size(), 3U);
    EXPECT_EQ(box.Shown()[1].text, "b");
}

// Top level: command 1, the disabled command 2, a separator, then a submenu. The submenu holds the
// checked "*", Név with id 0x10001, and the disabled Kód. The third argument marks a check and a
// false fourth argument disables the entry.
plat::PopupMenu SampleMenu() {
    plat::PopupMenu columns;
    columns.AddCommand("*", 0x10000, true)
        .AddCommand("Név", 0x10001)
        .AddCommand("Kód", 0x10002, false, false);
    plat::PopupMenu menu;
    menu.AddCommand("Beszúrás", 1).AddCommand("Törlésre jelöl", 2, false, false).AddSeparator();
    menu.AddSubmenu("Oszlopok", std::move(columns));
    return menu;
}

TEST(QtMenuChooser, ReturnsTheIdOfTheCommandPicked) {
    plat::QtMenuChooser chooser;
    QStringList seen;
    bool checkedStar = false;
    const auto driver = WhenModalShows([&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr)
            return false;
        // On the first visit the step records the top-level texts and opens the submenu, then
        // returns false. The next tick finds the submenu as the active popup.
        if (seen.isEmpty()) {
            for (QAction* action : popup->actions())
                seen << action->text();
            // Into the submenu: down past the disabled entry and the separator, then right.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Right);
            return false;
        }
        // In the submenu the first action must be the checked "*". Down then Return picks Név,
        // whose id Choose must return.
        checkedStar = popup->actions().value(0) != nullptr && popup->actions().value(0)->isChecked();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        return true;
    });
    EXPECT_EQ(chooser.Choose(nullptr, SampleMenu(), QPoint(100, 100)), 0x10001U);
    // The separator appears as an action with empty text.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Beszúrás"), QStringLiteral("Törlésre jelöl"), QString(),
                                 QStringLiteral("Oszlopok")}));
    EXPECT_TRUE(checkedStar);

    const auto escapeDriver = WhenModalShows([] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return false;
        QTest::keyClick(popup, Qt::Key_Escape);
        return true;
    });
    // Choose returns 0 when the popup is dismissed with Escape.
    EXPECT_EQ(chooser.Choose(nullptr, SampleMenu(), QPoint(100, 100)), 0U) << "dismissed";
}

TEST(ScriptedMenuChooser, PicksLikeARealMenu) {
    plat::ScriptedMenuChooser chooser;
    // Each Choose call takes the next queued answer. A text is also found inside a submenu. A
    // disabled id, an id missing from the menu, an unknown text, and an empty queue all give 0, as
    // a dismissed menu would.
    chooser.QueueText("Név");
    chooser.QueueId(2);  // disabled
    chooser.QueueId(99); // not in the menu
    chooser.QueueText("Nincs ilyen");
    plat::IMenuChooser& current = plat::CurrentMenuChooser();
    EXPECT_EQ(current.Choose(nullptr, SampleMenu(), QPoint(5, 6)), 0x10001U);
    EXPECT_EQ(current.Choose(nullptr, SampleMenu(), QPoint()), 0U);
    EXPECT_EQ(current.Choose(nullptr, SampleMenu(), QPoint()), 0U);
    EXPECT_EQ(current.Choose(nullptr, SampleMenu(), QPoint()), 0U);
    EXPECT_EQ(current.Choose(nullptr, SampleMenu(), QPoint()), 0U) << "an empty queue dismisses";
    // All five calls are recorded, including the dismissed ones, together with the position that
    // was passed in.
    ASSERT_EQ(chooser.Shown().size(), 5U);
    EXPECT_EQ(chooser.Shown()[0].globalPosition, QPoint(5, 6));
}

TEST(ScriptedSeams, RestoreWhatWasInstalledBefore) {
    // Whatever implementation is installed when the test starts.
    plat::IMessageBox* qtBox = &plat::CurrentMessageBox();
    {
        // Each scripted box installs itself over the previous one, and its destructor puts back
        // exactly the one it replaced.
        plat::ScriptedMessageBox outer;
        {
            plat::ScriptedMessageBox inner;
            EXPECT_EQ(&plat::CurrentMessageBox(), &inner);
        }
        EXPECT_EQ(&plat::CurrentMessageBox(), &outer);
    }
    EXPECT_EQ(&plat::CurrentMessageBox(), qtBox);
}

TEST(FileFilters, ReadTheClassicFilterString) {
    // Entries come in pairs split by '|', a description and then its patterns, and a trailing "||"
    // ends the list. A final description without patterns is dropped, and an empty string gives no
    // filters.
    const auto filters = plat::ParseFileFilters("HTML fájlok (*.htm)|*.htm|CSV fájlok (*.csv)|*.csv||");
    ASSERT_EQ(filters.size(), 2U);
    EXPECT_EQ(filters[1].description, "CSV fájlok (*.csv)");
    EXPECT_EQ(filters[1].patterns, "*.csv");
    EXPECT_EQ(plat::ParseFileFilters("Képek|*.jpg;*.gif|Félbe").size(), 1U)
        << "a description without patterns";
    EXPECT_TRUE(plat::ParseFileFilters("").empty());

    // A description that already shows its patterns is kept as it is. "Képek" gets "(*.jpg *.gif)"
    // appended, with ';' turned into a space.
    EXPECT_EQ(plat::QtNameFilter(filters[0]), QStringLiteral("HTML fájlok (*.htm)"));
    EXPECT_EQ(plat::QtNameFilter({"Képek", "*.jpg;*.gif"}), QStringLiteral("Képek (*.jpg *.gif)"));
}

TEST(QtFileChooser, ReturnsTheNameAsTypedWithTheChosenFilter) {
    TemporaryDirectory folder;
    plat::QtFileChooser chooser;
    plat::FileDialogRequest request;
    request.title = "Mentés";
    request.filters = plat::ParseFileFilters("HTML fájlok (*.htm)|*.htm|CSV fájlok (*.csv)|*.csv||");
    request.directory = folder.Path();
    QString title;
    const auto driver = WhenModalShows([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return false;
        title = dialog->windowTitle();
        // Picks the second name filter and types a name with no extension. Choose reports filter
        // indexes counting from 1, so this one is 2, and it must not append ".csv".
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("jelentés"));
        QTest::keyClick(name, Qt::Key_Return);
        return true;
    });
    const auto choice = chooser.Save(nullptr, request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(title, QStringLiteral("Mentés"));
    // The path is the starting folder plus the name exactly as typed.
    EXPECT_EQ(choice->path, folder.Path() + "/jelentés") << "no extension is added";
    EXPECT_EQ(choice->filterIndex, 2);
}

// Without a folder of its own a dialog opens where the operator last chose a file, or in his home
// when that folder is gone: never in the program's working folder.
TEST(QtFileChooser, OpensInTheFolderLastUsedElseInTheHomeFolder) {
    plat::QtFileChooser chooser;
    plat::FileDialogRequest request;
    request.filters = plat::ParseFileFilters("HTML fájlok (*.htm)|*.htm||");
    QString openedIn;
    QString chosen;
    // Makes a fresh driver for each dialog. With chosen empty the dialog is rejected; otherwise
    // that path is typed and accepted. openedIn records the folder the dialog was showing.
    const auto answer = [&] {
        return WhenModalShows([&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return false;
            openedIn = dialog->directory().absolutePath();
            if (chosen.isEmpty()) {
                dialog->reject();
            } else {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                name->setText(chosen);
                QTest::keyClick(name, Qt::Key_Return);
            }
            return true;
        });
    };
    // Held in a unique_ptr so the folder can be removed partway through with reset.
    auto folder = std::make_unique<TemporaryDirectory>();
    chosen = QString::fromStdString(folder->FilePath("lista.htm"));
    {
        const auto driver = answer();
        // Saving into the temporary folder makes it the folder last used.
        ASSERT_TRUE(chooser.Save(nullptr, request).has_value());
    }
    chosen.clear();
    {
        const auto driver = answer();
        // The request names no folder, so Open must start in the folder just used. The dialog is
        // rejected, so there is no choice.
        EXPECT_FALSE(chooser.Open(nullptr, request).has_value());
        EXPECT_EQ(openedIn, QString::fromStdString(folder->Path()));
    }
    // Removes the folder, so the next dialog must fall back to the home folder.
    folder.reset();
    {
        const auto driver = answer();
        EXPECT_FALSE(chooser.Save(nullptr, request).has_value());
        EXPECT_EQ(openedIn, QDir::homePath());
    }
}

// With the operator's language installed for Qt, the buttons of a question speak it, and Enter takes
// the default the caller named (Cancel for the save question).
TEST(QtMessageBox, SpeaksTheLanguageOfTheInstalledTranslations) {
    // UseQtTranslations reports false when it cannot load the translations, and the test is then
    // skipped.
    if (!plat::UseQtTranslations(QLocale(QLocale::Hungarian)))
        GTEST_SKIP() << "Qt's Hungarian translations are not installed (qt6-translations-l10n)";
    plat::QtMessageBox box;
    QStringList shownTexts;
    const auto driver = WhenModalShows([&] {
        QMessageBox* shown = ActiveMessageBox();
        if (shown == nullptr)
            return false;
        for (QAbstractButton* button : shown->buttons())
            shownTexts << button->text().remove(QLatin1Char('&'));
        QTest::keyClick(shown, Qt::Key_Return);
        return true;
    });
    const plat::MessageAnswer answer =
        box.Show(nullptr, {"Menti a változásokat?", "", plat::MessageButtons::YesNoCancel,
                           plat::MessageIcon::Question, 2});
    // Puts back the system locale's translations before the checks, so the tests that follow see
    // the usual texts.
    plat::UseQtTranslations(QLocale::system());
    EXPECT_EQ(answer, plat::MessageAnswer::Cancel);
    shownTexts.sort();
    EXPECT_EQ(shownTexts,
              (QStringList{QStringLiteral("Igen"), QStringLiteral("Mégse"), QStringLiteral("Nem")}));
}

TEST(ScriptedFileChooser, RecordsRequestsAndCancelsWhenOutOfAnswers) {
    plat::ScriptedFileChooser chooser;
    // The queued path carries filter index 2. Save consumes it, and Open then finds the queue
    // empty and is cancelled. Both requests are recorded with their save flag.
    chooser.QueueChoice("/tmp/a.csv", 2);
    plat::FileDialogRequest request;
    request.title = "t";
    const auto first = plat::CurrentFileChooser().Save(nullptr, request);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->filterIndex, 2);
    EXPECT_FALSE(plat::CurrentFileChooser().Open(nullptr, request).has_value());
    ASSERT_EQ(chooser.Shown().size(), 2U);
    EXPECT_TRUE(chooser.Shown()[0].save);
    EXPECT_FALSE(chooser.Shown()[1].save);
}

// A widget that asks the key state while it handles a key, as the list's edit box does on focus loss.
class KeyProbe : public QLineEdit {
public:
    // Set while keyPressEvent runs, before the base class handles the key.
    bool escapeDownDuringPress = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Asks the installed key state from inside the handler, where the key being pressed must
        // already count as down.
        escapeDownDuringPress = plat::CurrentKeyState().IsKeyDown(Qt::Key_Escape);
        QLineEdit::keyPressEvent(event);
    }
};

TEST(QtKeyState, AKeyCountsAsHeldWhileItsPressIsHandled) {
    plat::QtKeyState keyState;
    // Installs the Qt key state and keeps whatever was there, to put it back at the end.
    plat::IKeyState* previous = plat::SetKeyState(&keyState);
    KeyProbe probe;
    probe.show();
    probe.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&probe));
    // A press with no release, so Escape stays down until keyRelease.
    QTest::keyPress(&probe, Qt::Key_Escape);
    EXPECT_TRUE(probe.escapeDownDuringPress);
    EXPECT_TRUE(keyState.IsKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&probe, Qt::Key_Escape);
    EXPECT_FALSE(keyState.IsKeyDown(Qt::Key_Escape));

    QTest::keyPress(&probe, Qt::Key_A);
    // When the application is deactivated, keys still held must be forgotten, because their
    // release goes elsewhere.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(keyState.IsKeyDown(Qt::Key_A)) << "a release the program never saw";
    plat::SetKeyState(previous);
}

TEST(ScriptedKeyState, ModifierKeysAndModifiersAgree) {
    plat::ScriptedKeyState keys;
    // Setting a modifier key down also raises its modifier flag. SetModifiers then replaces the
    // flags, and the key states follow: Control goes up and Shift stays down.
    keys.SetKeyDown(Qt::Key_Control, true);
    keys.SetKeyDown(Qt::Key_Shift, true);
    keys.SetKeyDown(Qt::Key_Escape, true);
    EXPECT_EQ(plat::CurrentKeyState().AsyncModifiers(), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(plat::CurrentKeyState().IsKeyDown(Qt::Key_Escape));
    keys.SetModifiers(Qt::ShiftModifier);
    EXPECT_FALSE(plat::CurrentKeyState().IsKeyDown(Qt::Key_Control));
    EXPECT_TRUE(plat::CurrentKeyState().IsKeyDown(Qt::Key_Shift));
}

} // namespace
