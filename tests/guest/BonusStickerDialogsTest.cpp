// The sticker print dialog and the sheet's settings dialog on the offscreen platform, and the menu
// command through them on a recording session and page.
#include "guest/bonus/BonusPrintForm.h"
#include "guest/bonus/BonusStickerMenu.h"
#include "guest/bonus/BonusStickerSheet.h"
#include "guest/bonus/BonusStickerStatements.h"
#include "guest/bonus/CBonusPrintDlg.h"
#include "guest/bonus/CBonusStickerConfig.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/PrivateSettings.h"
#include "tests/guest/PrintRecordText.h"
#include "tests/guest/PrintTestTargets.h"
#include "tests/support/TestClock.h"
#include "tests/views/support/FakeSqlSession.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Lines = std::vector<std::string>;

// 2024-03-30 12:00:00 UTC: the same day in every time zone the tests run in.
constexpr std::int64_t kSaturdayNoon = 1711800000;

// Writes the text straight into the line edit with setText, without key presses, so whatever the
// dialog does with the field afterwards sees the text as if it had been typed in one go.
void Type(plat::DialogBase& dialog, int id, const char* text) {
    dialog.ItemAs<QLineEdit>(id)->setText(QString::fromUtf8(text));
}

// QAbstractButton::click() emits clicked before it returns, so the dialog's handler has already
// run and the caller can read the result on the next line.
void Click(plat::DialogBase& dialog, int id) {
    dialog.ItemAs<QPushButton>(id)->click();
}

// Members are built in declaration order: the private settings, the fixed clock and the scripted
// message box already exist when the dialog is constructed and when the constructor body calls
// OnInitDialog. The dialog is destroyed first.
class BonusPrintDlgTest : public testing::Test {
protected:
    BonusPrintDlgTest() {
        // Columns, rows and server names are set before OnInitDialog because the first quantity
        // shown comes from them: 4 × 12 = 48. The combo box is filled from the two names.
        dialog.columns = 4;
        dialog.rows = 12;
        dialog.serverNames = {"parkolo-1", "parkolo-2"};
        dialog.OnInitDialog();
    }

    // Fills name and quantity and presses Print; the dialog's result (0 while it stays open).
    int Print(const char* name, const char* quantity) {
        // Clears any result left by an earlier Print in the same test, so a refused or unconfirmed
        // request reads as 0 and not as a stale OK.
        dialog.setResult(0);
        Type(dialog, CBonusPrintDlg::kIdName, name);
        Type(dialog, CBonusPrintDlg::kIdQuantity, quantity);
        Click(dialog, CBonusPrintDlg::kIdPrint);
        return dialog.result();
    }

    PrivateSettings settings;
    TestClock clock{kSaturdayNoon};
    plat::ScriptedMessageBox messages;
    CBonusPrintDlg dialog;
};

// Expiry: 2024-03-30 plus 60 days is 2024-05-29 (1 day left in March, 30 in April, 29 in May),
// pushed to 23:59:59 and shown as the date alone. The combo box holds the all-servers entry plus
// the two names, 3 items, with the all-servers entry chosen.
TEST_F(BonusPrintDlgTest, StartsWithAFullSheetOneUnitAndSixtyDaysToTheDaysEnd) {
    EXPECT_EQ(dialog.ItemAs<QLineEdit>(CBonusPrintDlg::kIdQuantity)->text(), QStringLiteral("48"));
    EXPECT_EQ(dialog.ItemAs<QLineEdit>(CBonusPrintDlg::kIdUnits)->text(), QStringLiteral("1"));
    const auto* expiry = dialog.ItemAs<QDateTimeEdit>(CBonusPrintDlg::kIdExpiry);
    EXPECT_EQ(expiry->dateTime(), QDateTime(QDate(2024, 5, 29), QTime(23, 59, 59)));
    EXPECT_EQ(expiry->text(), QStringLiteral("2024-05-29"));
    const auto* servers = dialog.ItemAs<QComboBox>(CBonusPrintDlg::kIdServer);
    ASSERT_EQ(servers->count(), 3);
    EXPECT_EQ(servers->itemText(0), QStringLiteral("[Összes szerver]"));
    EXPECT_EQ(servers->currentIndex(), 0);
    EXPECT_EQ(dialog.serverDisplayText, kAllServersText);
}

// Blank or oversized requests are refused with a warning. The limit is only an upper bound: 48
// still reaches the question, and so does 0. The question defaults to No, and answering No leaves
// the dialog open with result 0.
TEST_F(BonusPrintDlgTest, ChecksTheRequestBeforeAskingToPrint) {
    const struct {
        const char* what;
        const char* name;
        const char* quantity;
        std::optional<plat::MessageAnswer> confirmation;
        int result;
        std::string message;
    } cases[] = {
        {"no name", "   ", "5", std::nullopt, 0, kBonusNoNameMessage},
        {"more than a sheet", "Duna", "49", std::nullopt, 0, "Egyszerre maximum 48 db címke nyomtatható!"},
        {"a full sheet", "Duna", "48", plat::MessageAnswer::Yes, plat::kIdOk, kBonusConfirmPrintQuestion},
        {"none at all", "Duna", "0", plat::MessageAnswer::Yes, plat::kIdOk, kBonusConfirmPrintQuestion},
        {"not confirmed", "Duna", "10", plat::MessageAnswer::No, 0, kBonusConfirmPrintQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its own scripted box. The single message checked below lands in it, so
        // Shown() holds that case's message alone.
        plat::ScriptedMessageBox answers;
        // Warnings get no queued answer; only the confirming cases need one, and their answer
        // decides the result.
        if (c.confirmation)
            answers.QueueAnswer(*c.confirmation);
        EXPECT_EQ(Print(c.name, c.quantity), c.result);
        // Exactly one message per case: a failed check shows its warning and stops, and a valid
        // request shows only the question.
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_EQ(answers.Shown()[0].text, c.message);
        if (c.confirmation) {
            EXPECT_EQ(answers.Shown()[0].buttons, plat::MessageButtons::YesNo);
            EXPECT_EQ(plat::DefaultAnswer(answers.Shown()[0]), plat::MessageAnswer::No);
        } else {
            EXPECT_EQ(answers.Shown()[0].icon, plat::MessageIcon::Warning);
        }
    }
}

// Changing the combo box updates serverName and serverDisplayText at once. Index 0 gives an empty
// name with the all-servers text, and each later index gives the server of that position.
TEST_F(BonusPrintDlgTest, ResultsHoldTheTrimmedNameTheExpiryAndTheServer) {
    auto* servers = dialog.ItemAs<QComboBox>(CBonusPrintDlg::kIdServer);
    // Index 2 is the second server, "parkolo-2", because index 0 is taken by the all-servers
    // entry.
    servers->setCurrentIndex(2);
    EXPECT_EQ(dialog.serverName, "parkolo-2");
    EXPECT_EQ(dialog.serverDisplayText, "parkolo-2");
    servers->setCurrentIndex(0); // back to every server
    EXPECT_EQ(dialog.serverName, "");
    EXPECT_EQ(dialog.serverDisplayText, "[Összes szerver]");
    // Ends on the first real server, so the serverName checked after printing shows that the last
    // choice made in the combo box is the one kept.
    servers->setCurrentIndex(1);

    // Units are typed here because Print fills only the name and the quantity.
    Type(dialog, CBonusPrintDlg::kIdUnits, "3");
    messages.QueueAnswer(plat::MessageAnswer::Yes);
    // The surrounding spaces must be gone from the stored name. Quantity and units come back as
    // numbers, and the expiry as the full date and time of the day's end.
    ASSERT_EQ(Print("  Duna Logisztika Zrt.  ", "12"), plat::kIdOk);
    EXPECT_EQ(dialog.name, "Duna Logisztika Zrt.");
    EXPECT_EQ(dialog.quantity, 12u);
    EXPECT_EQ(dialog.units, 3u);
    EXPECT_EQ(dialog.expiryText, "2024-05-29 23:59:59");
    EXPECT_EQ(dialog.serverName, "parkolo-1");
}

// The settings opened from the dialog's menu change the sheet that the quantity is checked against.
TEST_F(BonusPrintDlgTest, SettingsFromTheMenuChangeTheSheet) {
    // The runner takes the next dialog run modally and plays this step on it. The step types 3
    // columns and rejects, yet the later refusal quotes 36 = 3 × 12, so the typed columns count
    // even without OK.
    plat::ScriptedDialogRunner runner;
    runner.QueueStep([](plat::DialogBase& config) {
        Type(config, CBonusStickerConfig::kIdColumns, "3");
        config.reject();
    });
    QAction* settingsItem = nullptr;
    // The menu action is found by its visible text. If several actions carried that text, the last
    // one found would be used.
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Nyomtatási beállítások"))
            settingsItem = action;
    }
    ASSERT_NE(settingsItem, nullptr);
    settingsItem->trigger();
    EXPECT_EQ(runner.Runs(), 1);
    // 37 is one more than the new 36-sticker sheet, so the request is refused with a warning into
    // the fixture's message box, and the dialog stays open with result 0.
    EXPECT_EQ(Print("Duna", "37"), 0);
    EXPECT_EQ(messages.Shown().back().text, "Egyszerre maximum 36 db címke nyomtatható!");
}

// The settings store is declared before the dialog, so OnInitDialog reads the sheet from it and
// every save lands where Stored can read it.
class BonusStickerConfigTest : public testing::Test {
protected:
    BonusStickerConfigTest() { config.OnInitDialog(); }

    // Returns "<missing>" when nothing is stored under the name, which keeps "never saved" apart
    // from any saved text.
    std::string Stored(const char* name) const {
        const auto raw = settings.Raw("Software\\Korvanta", name);
        return raw ? raw->text : "<missing>";
    }

    PrivateSettings settings;
    plat::ScriptedMessageBox messages;
    CBonusStickerConfig config;
};

// Fields show three decimals. "9,85" with a comma is saved as 9.850, and the unparseable word as
// 0.000. Columns never typed are still saved, as their default 4, because every field is saved.
TEST_F(BonusStickerConfigTest, ShowsTheSheetAndSavesOnEveryWayOut) {
    EXPECT_EQ(config.ItemAs<QLineEdit>(CBonusStickerConfig::kIdLeftMargin)->text(), QStringLiteral("9.850"));
    EXPECT_EQ(config.ItemAs<QLineEdit>(CBonusStickerConfig::kIdVerticalGap)->text(), QStringLiteral("0.000"));
    EXPECT_EQ(config.ItemAs<QLineEdit>(CBonusStickerConfig::kIdRows)->text(), QStringLiteral("12"));

    Type(config, CBonusStickerConfig::kIdLeftMargin, "9,85");
    Type(config, CBonusStickerConfig::kIdReferenceTopMargin, "18,7");
    Type(config, CBonusStickerConfig::kIdTopMargin, "húsz");
    // Enter does nothing: no OK button, nothing saved.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // With no OK button, Enter neither closes the dialog nor saves: the result stays 0 and the
    // store stays empty.
    QApplication::sendEvent(&config, &enter);
    EXPECT_EQ(config.result(), 0);
    EXPECT_EQ(Stored("BonusStickerLeftMargin"), "<missing>");

    // Escape (the close box alike) saves and closes with OK.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&config, &escape);
    EXPECT_EQ(config.result(), plat::kIdOk);
    EXPECT_EQ(Stored("BonusStickerLeftMargin"), "9.850");
    EXPECT_EQ(Stored("BonusStickerReferenceTopMargin"), "18.700");
    EXPECT_EQ(Stored("BonusStickerTopMargin"), "0.000");
    EXPECT_EQ(Stored("BonusStickerCols"), "4");

    // A second, shown dialog is closed through close() rather than a key; it too saves, as the
    // stored rows value of 8 shows.
    CBonusStickerConfig again;
    again.OnInitDialog();
    again.show();
    Type(again, CBonusStickerConfig::kIdRows, "8");
    again.close();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(Stored("BonusStickerRows"), "8");
}

// The recording page is 210 × 297 mm at 4 pixels a millimetre. Each print button saves the fields
// before its job is recorded.
TEST_F(BonusStickerConfigTest, PrintsTheReferenceGridAtTheRealValuesAndTestStickersCalibrated) {
    RecordingPrintTarget target(210, 297, 4);
    Type(config, CBonusStickerConfig::kIdReferenceLeftMargin, "8.85");
    Type(config, CBonusStickerConfig::kIdReferenceRightMargin, "8.85");
    Click(config, CBonusStickerConfig::kIdPrintReferenceGrid);
    Click(config, CBonusStickerConfig::kIdPrintTestStickers);
    ASSERT_EQ(target.JobNames(), (Lines{"BonusStickerReferenceGrid", "TestBonusStickers"}));
    EXPECT_EQ(Stored("BonusStickerReferenceLeftMargin"), "8.850"); // saved before printing

    const Lines grid = RecordLines(target.Records()[0], 4, 1);
    // 48 cells of the 4 × 12 sheet, each drawn as four lines.
    ASSERT_EQ(grid.size(), 48u * 4u);
    // Cell 0 from (9.85, 19.5), 45.7 x 21.5 mm, at 4 pixels a millimetre truncated to whole pixels.
    EXPECT_EQ(Lines(grid.begin(), grid.begin() + 4),
              (Lines{"line 9.75,19.5 55.5,19.5", "line 55.5,19.5 55.5,41", "line 55.5,41 9.75,41",
                     "line 9.75,41 9.75,19.5"}));
    // The test job prints the same sample code, caption and expiry line on all 48 stickers.
    const Lines texts = RecordTexts(target.Records()[1]);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1234567890"), 48);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Teszt matrica"), 48);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Felhasználható: 2000-01-01"), 48);

    // A sheet without columns prints nothing, but its values are saved all the same.
    Type(config, CBonusStickerConfig::kIdColumns, "0");
    Click(config, CBonusStickerConfig::kIdPrintReferenceGrid);
    Click(config, CBonusStickerConfig::kIdPrintTestStickers);
    EXPECT_EQ(target.JobNames().size(), 2u);
    EXPECT_EQ(Stored("BonusStickerCols"), "0");
}

// The guide is shown as an information box, and its text must equal BonusStickerUsageGuide().
TEST_F(BonusStickerConfigTest, UsageGuideSeparatesItsParagraphs) {
    Click(config, CBonusStickerConfig::kIdUsageGuide);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].icon, plat::MessageIcon::Information);
    const std::string& guide = messages.Shown()[0].text;
    EXPECT_EQ(guide, BonusStickerUsageGuide());
    // Each fragment spans the end of one paragraph and the start of the next, pinning whether two
    // or three newlines separate them.
    for (const char* join :
         {"folyamatot!\n\n\n1. Mérje le", "\"Valós értékek\" oszlopban!\n\n2. Adja meg",
          "(oszlopok, sorok)!\n\n3. Mérje", "\"Térközök\" beviteli mezőkben!\n\n4. Helyezzen",
          "\"Referenciaháló nyomtatása\" gombot!\n\n5**. Mérje", "\"Referencianyomat\" oszlopban!\n\n6. A",
          "\"Tesztmatricák nyomtatása\" gomb", "sikerességét!\n\n\nAmennyiben", "4. ponttól!\n\nKisebb",
          "használhatóságában.\n\n\n* Kizárólag", "(210×297mm)", "támogatottak.\n\n** Előfordulhat"}) {
        EXPECT_NE(guide.find(join), std::string::npos) << join;
    }
    EXPECT_TRUE(guide.ends_with("érintett margó leméréséhez!")) << guide;
}

// The menu command end to end: the accounts in the list, the dialog answered, a page printed.
TEST(BonusStickerMenu, PrintsWhatTheDialogAskedForOnTheSession) {
    PrivateSettings settings;
    plat::ScriptedMessageBox messages;
    messages.QueueAnswer(plat::MessageAnswer::Yes);
    RecordingPrintTarget target(210, 297, 4);
    FakeSqlSession session;
    session.AnswerRows(kBonusServerAccountsStatement, {{"parkolo-1"}, {"parkolo-2"}});
    plat::ScriptedDialogRunner runner;
    QStringList offered;
    // The step records every offered entry, picks "parkolo-2", fills the request and presses
    // Print. The Yes queued earlier answers the confirmation.
    runner.QueueStep([&](plat::DialogBase& dialog) {
        auto* servers = dialog.ItemAs<QComboBox>(CBonusPrintDlg::kIdServer);
        for (int i = 0; i < servers->count(); ++i)
            offered << servers->itemText(i);
        servers->setCurrentIndex(2);
        Type(dialog, CBonusPrintDlg::kIdName, "Duna Logisztika Zrt.");
        Type(dialog, CBonusPrintDlg::kIdQuantity, "2");
        Click(dialog, CBonusPrintDlg::kIdPrint);
    });
    RunBonusStickers(nullptr, session, "Kovács Anna");

    EXPECT_EQ(offered, (QStringList{QStringLiteral("[Összes szerver]"), QStringLiteral("parkolo-1"),
                                    QStringLiteral("parkolo-2")}));
    const Lines sent = session.Statements();
    ASSERT_EQ(sent.size(), 1u + 2u * 3u + 1u);
    EXPECT_EQ(sent.front(), kBonusServerAccountsStatement);
    // sent[2] is the first sticker's insert, after its code lookup at sent[1]. It carries the
    // name, the default 1 unit and the chosen server.
    EXPECT_NE(sent[2].find("'Duna Logisztika Zrt.', '1', "), std::string::npos) << sent[2];
    EXPECT_NE(sent[2].find(", 'parkolo-2')"), std::string::npos) << sent[2];
    EXPECT_NE(
        sent.back().find("Nyomtatta: Kovács Anna; Előfizető neve: Duna Logisztika Zrt.; Mennyiség: 2 db; "
                         "Egységek: 1; Érvényesség: "),
        std::string::npos)
        << sent.back();
    EXPECT_EQ(target.JobNames(), Lines{"BonusStickers"});
    EXPECT_EQ(messages.Shown().size(), 1u); // the confirmation alone

    // Cancelled: nothing is printed and only the accounts are read.
    RunBonusStickers(nullptr, session, "Kovács Anna");
    EXPECT_EQ(session.Statements().size(), sent.size() + 1);
    EXPECT_EQ(target.JobNames().size(), 1u);
}

} // namespace
