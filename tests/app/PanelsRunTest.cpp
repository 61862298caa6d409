// The door opening panel, the operator's note and the plate popup against the stand-in server: what
// reaches the server's tables, and what the operator sees when the link fails.
#include "app/mainwindow/MainWindowControls.h"
#include "app/mainwindow/MainWindowScreens.h"
#include "app/panels/CDoorOpenDlg.h"
#include "app/panels/CRecordMessageDlg.h"
#include "app/panels/CUnknownLicensePlatePopupDlg.h"
#include "common/CLanguageTable.h"
#include "common/DoorAddress.h"
#include "net/ServerConnections.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "tests/support/TestClock.h"
#include "ui/controls/CMessageBar.h"
#include "ui/list/CMyListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr unsigned kVirtualBus = 255;
// A camera no test ever puts a row in for: outside the ranges the tests claim cameras from.
constexpr unsigned kCameraWithoutRow = 799999;
const std::string kPerson = "Próba O'Brien";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// Works the note dialog: the note typed, then OK.
plat::ScriptedDialogRunner::Step TypeNoteAndConfirm(const std::string& note) {
    return [note](plat::DialogBase& dialog) {
        dialog.ItemAs<QLineEdit>(CRecordMessageDlg::kIdNote)->setText(QString::fromStdString(note));
        dialog.ItemAs<QPushButton>(plat::kIdOk)->click();
    };
}

class PanelsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectTo(m_info.port);
        g_messageBar = new CMessageBar(&m_barOwner);
    }
    void TearDown() override {
        g_serverConnection.Disconnect();
        delete g_messageBar;
        for (const std::uint32_t door : m_doors) {
            m_database.Execute("DELETE FROM `doors` WHERE `id`=" + std::to_string(door));
            m_database.Execute("DELETE FROM `eventlist` WHERE `doorId`=" + std::to_string(door));
        }
        for (const unsigned camera : m_cameras)
            m_database.Execute("DELETE FROM `lastlicenseplates` WHERE `camId`=" + std::to_string(camera));
    }

    void ConnectTo(std::uint16_t port) {
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info, port);
    }
    struct DoorAt {
        unsigned channel;
        unsigned type;
        std::string name;
    };
    // Doors of the virtual bus at one node that no test running beside this one holds: the rows go
    // in with one statement, so a controller's two doors are claimed together. Their ids in order.
    std::vector<std::uint32_t> AddDoors(const std::vector<DoorAt>& doors) {
        const auto idAt = [](std::uint64_t node, const DoorAt& door) {
            return PackDoorId(static_cast<unsigned>(node), door.channel, kVirtualBus, 0);
        };
        const std::uint64_t node = m_database.ClaimFree(200, 55, [&](std::uint64_t candidate) {
            std::string values;
            for (const DoorAt& door : doors)
                values += std::string(values.empty() ? "" : ", ") + "(" +
                          std::to_string(idAt(candidate, door)) + ", " + Quoted(door.name) + ", " +
                          std::to_string(door.type) + ")";
            return "INSERT INTO `doors` (`id`, `name`, `type`) VALUES " + values;
        });
        std::vector<std::uint32_t> ids;
        for (const DoorAt& door : doors) {
            ids.push_back(idAt(node, door));
            m_doors.push_back(ids.back());
        }
        return ids;
    }
    std::uint32_t AddDoor(unsigned channel, unsigned type, const std::string& name) {
        return AddDoors({{channel, type, name}}).front();
    }
    std::string OpenRequest(std::uint32_t door) {
        return m_database.QueryValue("SELECT `openRequest` FROM `doors` WHERE `id`=" + std::to_string(door));
    }
    std::vector<std::string> EventNotes(unsigned code, std::uint32_t door) {
        std::vector<std::string> notes;
        for (const auto& row :
             m_database.Query("SELECT `note` FROM `eventlist` WHERE `event`=" + std::to_string(code) +
                              " AND `doorId`=" + std::to_string(door) + " ORDER BY `id`"))
            notes.push_back(row.at(0));
        return notes;
    }
    // A camera no test running beside this one holds; its row waits for nothing until a plate comes.
    // Above the cameras of the main window's plate test, whose window looks up the lowest one.
    unsigned ClaimCamera() {
        const auto camera = static_cast<unsigned>(m_database.ClaimFree(700200, 100, [](std::uint64_t id) {
            return "INSERT INTO `lastlicenseplates` (`camId`, `popup`) VALUES (" + std::to_string(id) +
                   ", 0)";
        }));
        m_cameras.push_back(camera);
        return camera;
    }
    // A plate of this test's camera waiting at the door.
    UnknownPlate WaitingPlate(unsigned camera, const std::string& plateText, std::uint32_t door,
                              const std::string& snapshot) {
        m_database.Execute("UPDATE `lastlicenseplates` SET `licensePlate`=" + Quoted(plateText) +
                           ", `time`='2024-03-05 08:00:00', `path`=" + Quoted(snapshot) +
                           ", `doorId`=" + std::to_string(door) + ", `openDoorId`=" + std::to_string(door) +
                           ", `popup`=1, `result`='' WHERE `camId`=" + std::to_string(camera));
        return UnknownPlate{camera, plateText, "2024-03-05 08:00:00", snapshot, door, door, "Sorompó be"};
    }
    std::string Popup(unsigned camera) {
        return m_database.QueryValue(
            "SELECT CONCAT(`popup`, '|', `result`) FROM `lastlicenseplates` WHERE `camId`=" +
            std::to_string(camera));
    }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    QWidget m_barOwner;
    std::vector<std::uint32_t> m_doors;
    std::vector<unsigned> m_cameras;
};

// A double click on a door's row asks for the note with the row as the one choice, and the door is
// opened as its controller understands it: the second door of a two-door controller through the
// controller's row with request 2, any other door on its own row; the event keeps the door's address.
TEST_F(PanelsRunTest, ADoorOpenedFromThePanelRequestsItAndLogsTheNote) {
    const std::vector<std::uint32_t> twoDoors =
        AddDoors({{0, 16, "Kétajtós vezérlő"}, {1, 16, "Kétajtós második"}});
    const std::uint32_t controller = twoDoors[0];
    const std::uint32_t secondDoor = twoDoors[1];
    const std::uint32_t plainDoor = AddDoor(1, 2, "Egyszerű ajtó");
    CDoorOpenDlg panel;
    panel.SetNoteName(kPerson);
    panel.PrepareDoorList("[BUS/ID/CH] Ajtó", {FormatDoorText(secondDoor, "Kétajtós második"),
                                               FormatDoorText(plainDoor, "Egyszerű ajtó")});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    plat::ScriptedDialogRunner runner;
    std::vector<std::string> offered;
    for (int row = 0; row < 2; ++row) {
        runner.QueueStep([&offered](plat::DialogBase& dialog) {
            auto* choices = dialog.ItemAs<QComboBox>(CRecordMessageDlg::kIdChoices);
            EXPECT_TRUE(choices->isEnabled());
            EXPECT_EQ(choices->count(), 1);
            offered.push_back(choices->currentText().toStdString());
            TypeNoteAndConfirm("  vendég's \"autó\" \\ ")(dialog);
        });
        CMyListCtrl* list = panel.DoorList();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(runner.Runs(), 2);
    EXPECT_EQ(offered, (std::vector<std::string>{FormatDoorText(secondDoor, "Kétajtós második"),
                                                 FormatDoorText(plainDoor, "Egyszerű ajtó")}));
    EXPECT_EQ(OpenRequest(controller), "2");
    EXPECT_EQ(OpenRequest(secondDoor), "0");
    EXPECT_EQ(OpenRequest(plainDoor), "1");
    const std::string note = "Nyitott: " + kPerson + "; Megjegyzés: vendég's \"autó\" \\";
    EXPECT_EQ(EventNotes(28, secondDoor), std::vector<std::string>{note});
    EXPECT_EQ(EventNotes(28, plainDoor), std::vector<std::string>{note});
    EXPECT_TRUE(EventNotes(28, controller).empty());
    EXPECT_EQ(g_messageBar->GetText(), "");
}

// The empty area of the list, a single click, a cancelled dialog and a blank note open nothing.
TEST_F(PanelsRunTest, NothingOpensWithoutARowAndANote) {
    const std::uint32_t door = AddDoor(0, 0, "Csendes ajtó");
    CDoorOpenDlg panel;
    panel.SetNoteName(kPerson);
    panel.PrepareDoorList("Ajtó", {FormatDoorText(door, "Csendes ajtó")});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    CMyListCtrl* list = panel.DoorList();
    const QRect cell = list->visualRect(list->model()->index(0, 0));

    plat::ScriptedDialogRunner runner;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.center().x(), cell.bottom() + 40));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(runner.Runs(), 0);

    int stillOpen = -1;
    runner.QueueStep([&stillOpen](plat::DialogBase& dialog) {
        TypeNoteAndConfirm("   \t ")(dialog);
        stillOpen = dialog.result();
    });
    runner.QueueStep([](plat::DialogBase& dialog) {
        dialog.ItemAs<QLineEdit>(CRecordMessageDlg::kIdNote)->setText(QStringLiteral("megírt, de elvetett"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    panel.OpenDoorAtRow(0);
    panel.OpenDoorAtRow(0);
    EXPECT_EQ(runner.Runs(), 2);
    EXPECT_EQ(stillOpen, 0) << "a blank note keeps the dialog open";
    EXPECT_EQ(OpenRequest(door), "0");
    EXPECT_TRUE(EventNotes(28, door).empty());
}

// The actions menu's note: no choice offered, the person and the note stored as typed.
TEST_F(PanelsRunTest, AnOperatorsNoteIsStoredAsTyped) {
    const std::string typed = "it's a \"note\" \\ $5 " + DevServerDatabase::UniqueName("n");
    plat::ScriptedDialogRunner runner;
    bool choiceEnabled = true;
    runner.QueueStep([&](plat::DialogBase& dialog) {
        choiceEnabled = dialog.ItemAs<QComboBox>(CRecordMessageDlg::kIdChoices)->isEnabled();
        TypeNoteAndConfirm(" " + typed + "\n")(dialog);
    });
    const std::string note = "Rögzítette: " + kPerson + "; Üzenet: " + typed;
    const StatementsAtExit cleanup(m_database,
                                   "DELETE FROM `eventlist` WHERE `event`=37 AND `note`=" + Quoted(note));
    RunEventNote(nullptr, kPerson);
    EXPECT_FALSE(choiceEnabled);
    EXPECT_EQ(
        m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `event`=37 AND `note`=" + Quoted(note)),
        "1");
}

// The manual entrance button's note: a door must be chosen; without doors OK stays disabled.
TEST_F(PanelsRunTest, TheButtonsDoorNoteNeedsADoor) {
    plat::ScriptedDialogRunner runner;
    bool okEnabled = true;
    runner.QueueStep([&okEnabled](plat::DialogBase& dialog) {
        okEnabled = dialog.ItemAs<QPushButton>(plat::kIdOk)->isEnabled();
        TypeNoteAndConfirm("nincs ajtó")(dialog);
    });
    EXPECT_FALSE(AskDoorNote(nullptr, DoorNoteRequest{}));
    EXPECT_FALSE(okEnabled);

    runner.QueueStep([](plat::DialogBase& dialog) {
        dialog.ItemAs<QComboBox>(CRecordMessageDlg::kIdChoices)->setCurrentIndex(1);
        TypeNoteAndConfirm(" futár ")(dialog);
    });
    const auto answer = AskDoorNote(nullptr, DoorNoteRequest{{11, 12}, {"első", "második"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->doorId, 12u);
    EXPECT_EQ(answer->note, "futár");
}

// A link that cannot be made shows its message in the message bar, and nothing is written.
TEST_F(PanelsRunTest, ALinkThatFailsShowsItsMessageAndWritesNothing) {
    const std::uint32_t door = AddDoor(0, 0, "Elérhetetlen");
    ConnectTo(UnusedLoopbackPort());
    const std::string typed = DevServerDatabase::UniqueName("lost");
    plat::ScriptedDialogRunner runner;
    runner.QueueStep(TypeNoteAndConfirm(typed));
    RunEventNote(nullptr, kPerson);
    EXPECT_EQ(g_messageBar->GetText(), g_languageTable.GetText("message_errorConnect"));
    EXPECT_TRUE(g_messageBar->IsError());

    g_messageBar->Show("", false, 10);
    CDoorOpenDlg panel;
    panel.SetNoteName(kPerson);
    panel.PrepareDoorList("Ajtó", {FormatDoorText(door, "Elérhetetlen")});
    runner.QueueStep(TypeNoteAndConfirm(typed));
    panel.OpenDoorAtRow(0);
    EXPECT_EQ(g_messageBar->GetText(), g_languageTable.GetText("message_errorConnect"));

    EXPECT_EQ(OpenRequest(door), "0");
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `eventlist` WHERE `note` LIKE " +
                                    Quoted("%" + typed + "%")),
              "0");
}

// Opening the barrier goes to the server's procedure with the typed plate and note; its answer closes
// the popup and is marked done, and a refusal key chosen by the server is shown.
TEST_F(PanelsRunTest, TheBarrierDecisionReachesTheServer) {
    const std::uint32_t barrier = AddDoor(0, 0, "Sorompó be");
    struct Case {
        unsigned camera;
        const char* plate;
        const char* resultKey;
        const char* requested;
    };
    const Case cases[] = {
        {ClaimCamera(), "ABC123", "", "1"},
        {ClaimCamera(), "KKK666", "message_lprPlateBlackListed", "0"},
    };
    for (const Case& c : cases) {
        m_database.Execute("UPDATE `doors` SET `openRequest`=0 WHERE `id`=" + std::to_string(barrier));
        const UnknownPlate plate = WaitingPlate(c.camera, "XXX000", barrier, ".\\lpr\\cam0001.jpg");
        plat::ScriptedMessageBox boxes;
        plat::ScriptedDialogRunner runner;
        bool pictureShown = false;
        runner.QueueStep([&](plat::DialogBase& dialog) {
            pictureShown = static_cast<CUnknownLicensePlatePopupDlg&>(dialog).HasPicture();
            auto* plateEdit = dialog.ItemAs<QLineEdit>(CUnknownLicensePlatePopupDlg::kIdPlate);
            EXPECT_EQ(plateEdit->text(), QStringLiteral("XXX000"));
            plateEdit->setText(QString::fromLatin1(c.plate));
            dialog.ItemAs<QPlainTextEdit>(CUnknownLicensePlatePopupDlg::kIdNote)
                ->setPlainText(QStringLiteral("  Beszállító, előre jelezte "));
            dialog.ItemAs<QPushButton>(CUnknownLicensePlatePopupDlg::kIdOpenBarrier)->click();
        });
        EXPECT_FALSE(ShowUnknownLicensePlatePopup(plate)) << c.plate;
        EXPECT_TRUE(pictureShown) << "the demo camera's snapshot";
        EXPECT_EQ(runner.Runs(), 1);
        EXPECT_EQ(Popup(c.camera), std::string("0|") + c.resultKey) << c.plate;
        EXPECT_EQ(OpenRequest(barrier), c.requested) << c.plate;
        if (*c.resultKey == '\0') {
            EXPECT_TRUE(boxes.Shown().empty());
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, g_languageTable.GetText(c.resultKey));
        }
    }
    const auto notes = EventNotes(28, barrier);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Rendszám: ABC123; Kamera: " + std::to_string(cases[0].camera) +
                            "; Megjegyzés: Beszállító, előre jelezte;"),
              std::string::npos)
        << notes[0];
}

// A note of four characters is refused before anything is sent; refusing entry asks first; "×"
// asks whether further popups are wanted. Each answer either keeps the popup or closes it.
TEST_F(PanelsRunTest, ThePopupsAnswersKeepOrCloseIt) {
    const std::uint32_t barrier = AddDoor(0, 0, "Sorompó ki");
    struct Case {
        const char* what;
        int button;
        const char* note;
        plat::MessageAnswer answer;
        bool closes;
        bool popupsOff;
        const char* row; // the camera's row afterwards
        const char* askedKey;
    };
    const Case cases[] = {
        {"short note", CUnknownLicensePlatePopupDlg::kIdOpenBarrier, " abcd ", plat::MessageAnswer::Ok, false,
         false, "1|", "dialog_unknownLicensePlatePopup_noteTooShort"},
        {"short accented note", CUnknownLicensePlatePopupDlg::kIdOpenBarrier, "őűáé", plat::MessageAnswer::Ok,
         false, false, "1|", "dialog_unknownLicensePlatePopup_noteTooShort"},
        {"refuse, no", CUnknownLicensePlatePopupDlg::kIdRefuse, "", plat::MessageAnswer::No, false, false,
         "1|", "dialog_unknownLicensePlatePopup_sureToNotEnter"},
        {"refuse, yes", CUnknownLicensePlatePopupDlg::kIdRefuse, "", plat::MessageAnswer::Yes, true, false,
         "0|", "dialog_unknownLicensePlatePopup_sureToNotEnter"},
        {"close, cancel", CUnknownLicensePlatePopupDlg::kIdClose, "", plat::MessageAnswer::Cancel, false,
         false, "1|", "dialog_unknownLicensePlatePopup_disablePopupsForThisSession"},
        {"close, no", CUnknownLicensePlatePopupDlg::kIdClose, "", plat::MessageAnswer::No, true, false, "1|",
         "dialog_unknownLicensePlatePopup_disablePopupsForThisSession"},
        {"close, yes", CUnknownLicensePlatePopupDlg::kIdClose, "", plat::MessageAnswer::Yes, true, true, "1|",
         "dialog_unknownLicensePlatePopup_disablePopupsForThisSession"},
    };
    const unsigned camera = ClaimCamera();
    for (const Case& c : cases) {
        // A snapshot that is not in the file store leaves the picture empty; the popup still decides.
        const UnknownPlate plate = WaitingPlate(camera, "QWE123", barrier, ".\\lpr\\nincs-ilyen.jpg");
        plat::ScriptedMessageBox boxes;
        boxes.QueueAnswer(c.answer);
        CUnknownLicensePlatePopupDlg popup(plate);
        popup.OnInitDialog();
        EXPECT_FALSE(popup.HasPicture());
        popup.ItemAs<QPlainTextEdit>(CUnknownLicensePlatePopupDlg::kIdNote)
            ->setPlainText(QString::fromUtf8(c.note));
        popup.setResult(0);
        popup.ItemAs<QPushButton>(c.button)->click();
        EXPECT_EQ(popup.result() == plat::kIdCancel, c.closes) << c.what;
        EXPECT_EQ(popup.PopupsOff(), c.popupsOff) << c.what;
        EXPECT_EQ(Popup(camera), c.row) << c.what;
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.what;
        EXPECT_EQ(boxes.Shown()[0].text, g_languageTable.GetText(c.askedKey)) << c.what;
    }
    EXPECT_TRUE(EventNotes(28, barrier).empty());
    EXPECT_EQ(OpenRequest(barrier), "0");
}

// The plate takes letters and digits only, typed or pasted; the note takes no quotes.
TEST_F(PanelsRunTest, ThePlateAndTheNoteRefuseCharacters) {
    CUnknownLicensePlatePopupDlg popup(UnknownPlate{700221, "AB-12", "", "", 0, 0, "Kapu"});
    popup.OnInitDialog();
    auto* plate = popup.ItemAs<QLineEdit>(CUnknownLicensePlatePopupDlg::kIdPlate);
    EXPECT_EQ(plate->text(), QStringLiteral("AB12"));
    plate->clear();
    QTest::keyClicks(plate, QStringLiteral("rx-4 5."));
    EXPECT_EQ(plate->text(), QStringLiteral("rx45"));
    QApplication::clipboard()->setText(QStringLiteral("Z 9-9"));
    plate->paste();
    EXPECT_EQ(plate->text(), QStringLiteral("rx45Z99"));
    auto* note = popup.ItemAs<QPlainTextEdit>(CUnknownLicensePlatePopupDlg::kIdNote);
    QTest::keyClicks(note, QStringLiteral("it's \"ok\""));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("its ok"));
}

// No answer from the server within the wait: the popup stays, nothing is marked done.
TEST_F(PanelsRunTest, ABarrierWithoutAnswerWaitsThreeSeconds) {
    const std::uint32_t barrier = AddDoor(0, 0, "Néma sorompó");
    // A camera without a row (no test puts one in for it): the procedure answers nobody.
    UnknownPlate plate{kCameraWithoutRow, "ASD111", "2024-03-05 08:00:00", "",
                       barrier,           barrier,  "Sorompó be"};
    TestClock clock;
    int pauses = 0;
    LicensePlateDecision decision(g_serverConnection, plate, [&](std::chrono::milliseconds pause) {
        ++pauses;
        clock.Advance(pause);
    });
    const BarrierAnswer answer = decision.OpenBarrier("ASD111", "Senki sem válaszol");
    EXPECT_EQ(answer.write, ServerWrite::Done);
    EXPECT_FALSE(answer.decided);
    EXPECT_EQ(pauses, 30);
}

} // namespace
