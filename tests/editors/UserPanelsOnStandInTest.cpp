// The user editor and the user info panel against the stand-in: a photo uploaded, shown in both panels,
// opened for the viewer (or told where it was written) and deleted; a PIN drawn that no user holds and
// written into the row; a pass paid with its validity stored and audited; a door group picked in the
// selector.
#include "common/CColumnChangeMasks.h"
#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"
#include "editors/users/CUserEditDlg.h"
#include "editors/users/CUserInfoDlg.h"
#include "editors/users/UserEditorActions.h"
#include "net/ServerConnections.h"
#include "platform/core/UserPaths.h"
#include "platform/qt/ScriptedDialogRunner.h"
#include "platform/qt/ScriptedFileChooser.h"
#include "platform/qt/ScriptedMenuChooser.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "platform/qt/ScriptedShellOpener.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/StatementsAtExit.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListPopupSettings.h"
#include "ui/list/ListRowFlags.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ListColumnIds.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The list columns SetUp creates, in this order: an entry's place in the array is its column
// position and its value is the column id, so every cell below is addressed by id and does not
// depend on this order.
constexpr int kColumns[] = {USERS_COL_ID,      USERS_COL_NAME,        USERS_COL_DOORGROUP,
                            USERS_COL_PINCODE, USERS_COL_ACCESS_MODE, USERS_COL_VALID_FROM,
                            USERS_COL_VALID_TO};

// Each test gets its own server process, a unique operator name, and a user row and a door group
// row whose deletes are queued in m_cleanup. The scripted menu chooser, message box, file chooser
// and shell opener record what the panels show and answer from the queues the tests fill.
class UserPanelsOnStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageTable.Clear();
        // Each key is its own text, so a message built from the table compares equal to its key,
        // e.g. "dialog_userEdit_uploadFailed".
        for (const char* key : {"dialog_userEdit_uploadPicture", "dialog_userEdit_deletePicture",
                                "dialog_userEdit_uploadSucceeded", "dialog_userEdit_uploadFailed",
                                "dialog_userEdit_sureToDeletePicture", "dialog_userEdit_deleteSucceeded",
                                "message_areYouSure", "message_saveSucceeded"})
            g_languageTable.Add(key, key);
        m_server.Start();
        // Disconnecting first keeps the link from staying on a server that an earlier test started
        // on another port.
        g_serverConnection.Disconnect();
        AimAtStandIn(g_serverConnection, m_info, m_server.Port());
        g_operatorName = DevServerDatabase::UniqueName("upo");
        // Audit rows are counted by this unique operator name, so they belong to this test alone;
        // this statement removes them at exit.
        m_cleanup.Add("DELETE FROM `clientqueries` WHERE `user`='" + g_operatorName + "'");
        m_key = DevServerDatabase::UniqueName("upu");
        m_database.Execute("INSERT INTO `users` (`name`) VALUES ('" + m_key + "')");
        // The id is read back by the unique name and kept as text, as the queries and the list
        // cell take it.
        m_userId = m_database.QueryValue("SELECT `id` FROM `users` WHERE `name`='" + m_key + "'");
        m_cleanup.Add("DELETE FROM `users` WHERE `id`=" + m_userId);
        // The pass test depends on these two values: 12000 is the amount booked, and 24 units give
        // an end one day after the start.
        m_database.Execute("INSERT INTO `doorgroups` (`name`, `monthlyPrice`, `guestBaseUnits`) VALUES ('" +
                           m_key + "', 12000, 24)");
        // The reference text made from the group's id and name is both the list cell and an editor
        // choice, so the row's group is found among the choices.
        m_doorGroup = IdReferenceText(static_cast<std::uint32_t>(std::stoul(m_database.QueryValue(
                                          "SELECT `id` FROM `doorgroups` WHERE `name`='" + m_key + "'"))),
                                      m_key);
        m_cleanup.Add("DELETE FROM `doorgroups` WHERE `name`='" + m_key + "'");

        // Each column's header is its id as text, and each is 80 wide. Row 0's item text is the
        // user id.
        list.Reset(ListPopupSettings::ForPanel("Felhasználók"));
        int index = 0;
        for (const int column : kColumns)
            list.InsertColumnWithId(index++, {std::to_string(column)}, 80, column);
        list.InsertItem(0, m_userId);
        list.SetItemTextById(0, USERS_COL_NAME, m_key);
        list.SetItemTextById(0, USERS_COL_DOORGROUP, m_doorGroup);
        list.SetItemTextById(0, USERS_COL_ACCESS_MODE, "[1] Határozott idejű");
        list.SetItemTextById(0, USERS_COL_VALID_FROM, "2024-03-01 00:00:00");
        // No flags at the start, so every ROWFLAG_CHANGED check reflects only what the test did.
        // PINCODE and VALID_TO are left empty, and the tests read "" as "not written".
        list.SetRowFlags(0, 0);
        editor.SetList(&list);
        // The fifth list offers the door groups and the sixth the access modes; each holds the
        // row's current value. The door group test shows that a group missing from this fill is
        // not taken.
        editor.RefillChoices({{},
                              {},
                              {},
                              {},
                              {"[0000000000] Nincs megadva", m_doorGroup},
                              {"[0] Tiltott", "[1] Határozott idejű"}});
        // Every edit right bit is set, so no editor action is refused for rights.
        g_editRights = 0xFFFFFFFFu;
    }
    // Resets the globals that outlive a test, g_viewRights included, because the pass test sets
    // it.
    void TearDown() override {
        g_serverConnection.Disconnect();
        g_operatorName.clear();
        g_editRights = 0;
        g_viewRights = 0;
        g_languageTable.Clear();
    }
    std::string Photo() const { return m_folder.path().toStdString() + "/photo.jpg"; }
    // The store name the info panel requests: the id zero-padded to 10 digits, e.g. id "42" gives
    // ".\0000000042.jpg". The min keeps the pad count from wrapping for an id longer than 10
    // digits.
    std::string PhotoInStore() const {
        return ".\\" + std::string(10 - std::min<std::size_t>(10, m_userId.size()), '0') + m_userId + ".jpg";
    }
    // The highest PIN from `highest` down to `lowest` (exclusive) that no user holds; empty when none.
    std::string FreePin(int highest, int lowest) {
        // One COUNT query per candidate, counting down; with (9999, 1000) the value 1000 itself is
        // never tried.
        for (int pin = highest; pin > lowest; --pin) {
            if (m_database.QueryValue("SELECT COUNT(*) FROM `users` WHERE `pinCode`=" +
                                      std::to_string(pin)) == "0")
                return std::to_string(pin);
        }
        return {};
    }

    // Members are built in declaration order: m_database needs m_info and m_cleanup needs
    // m_database. They are destroyed in reverse, so the panels go before window, and m_cleanup
    // runs its deletes while m_database still exists.
    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    StatementsAtExit m_cleanup{m_database};
    DevServerProcess m_server{m_info};
    QTemporaryDir m_folder;
    std::string m_key;
    std::string m_userId;
    std::string m_doorGroup;
    plat::ScriptedMenuChooser menus;
    plat::ScriptedMessageBox boxes;
    plat::ScriptedFileChooser files;
    plat::ScriptedShellOpener opener;
    MainWindowWithList window;
    CMyListCtrl list{&window};
    CUserEditDlg editor{&window};
    // Held by pointer so the photo test can destroy the panel mid-test and check that the files it
    // wrote are gone.
    std::unique_ptr<CUserInfoDlg> info = std::make_unique<CUserInfoDlg>(&window);
};

TEST_F(UserPanelsOnStandIn, APhotoIsUploadedShownInBothPanelsOpenedPrivatelyAndDeleted) {
    // The 40 by 20 size is what each copy opened for the viewer is checked against.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(Photo()), "JPEG"));
    const std::string notAPicture = m_folder.path().toStdString() + "/notes.jpg";
    // Text with a picture's extension, so only its content can tell it apart.
    std::ofstream(notAPicture) << "not a picture";

    editor.LoadListRow(0);
    editor.LoadPhoto();
    EXPECT_FALSE(editor.HasPhoto());

    // A file that is no picture is refused before it reaches the store.
    menus.QueueId(CUserEditDlg::kCommandUpload);
    files.QueueChoice(notAPicture);
    // The queued id chooses upload from the menu and the queued path answers the file chooser. One
    // message box must follow, the refusal.
    editor.OnPhotoMenu(QPoint(10, 10));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "dialog_userEdit_uploadFailed");
    ASSERT_EQ(menus.Shown().size(), 1u);
    EXPECT_EQ(menus.Shown()[0].menu.Items().size(), 1u) << "nothing to delete yet";

    menus.QueueId(CUserEditDlg::kCommandUpload);
    files.QueueChoice(Photo());
    editor.OnPhotoMenu(QPoint(10, 10));
    EXPECT_EQ(boxes.Shown().back().text, "dialog_userEdit_uploadSucceeded");
    EXPECT_TRUE(editor.HasPhoto());

    // The panel takes the user from the reference text's id; the requested store name must match
    // PhotoInStore.
    info->ShowEventInfo("", IdReferenceText(static_cast<std::uint32_t>(std::stoul(m_userId)), m_key), "Cég",
                        "Osztály", 0);
    EXPECT_EQ(info->RequestedPhoto(), PhotoInStore());
    info->LoadRequestedPictures();
    EXPECT_TRUE(info->HasUserPhoto());
    EXPECT_FALSE(info->HasEventImage());
    // The picture is written once, under a random name in the user's private folder, and opened again
    // from there.
    const QPoint onPhoto = info->Item(CUserInfoDlg::kIdUserPhoto)->geometry().center();
    const std::size_t boxesBefore = boxes.Shown().size();
    info->OpenPictureAt(onPhoto);
    info->OpenPictureAt(onPhoto);
    // Two opens record one path: the copy is written once and reused.
    ASSERT_EQ(opener.OpenedPaths().size(), 2u);
    EXPECT_EQ(opener.OpenedPaths()[0], opener.OpenedPaths()[1]);
    const std::string written = opener.OpenedPaths()[0];
    // rfind from position 0 returning 0 is a prefix test on the written path.
    EXPECT_EQ(written.rfind(plat::UserTempDir() + "/UserEventImage-", 0), 0u) << written;
    EXPECT_TRUE(QImage(QString::fromStdString(written)).size() == QSize(40, 20)) << written;
    EXPECT_EQ(boxes.Shown().size(), boxesBefore) << "an opened picture tells nothing";
    // A desktop without a picture viewer: the operator is told where the picture was written.
    opener.SetSucceeds(false);
    info->OpenPictureAt(onPhoto);
    opener.SetSucceeds(true);
    ASSERT_EQ(opener.OpenedPaths().size(), 3u);
    ASSERT_EQ(boxes.Shown().size(), boxesBefore + 1);
    EXPECT_EQ(boxes.Shown().back().text,
              "A kép elmentve, de nincs olyan program, amely megnyitná a fájlt:\n" + written);
    EXPECT_EQ(boxes.Shown().back().icon, plat::MessageIcon::Warning);
    // No event picture: a double click on its frame opens nothing.
    info->OpenPictureAt(info->Item(CUserInfoDlg::kIdEventImage)->geometry().center());
    EXPECT_EQ(opener.OpenedPaths().size(), 3u);
    // The same picture read again is another file, and both go with the panel at the program's end.
    info->ShowEventInfo("", "", "", "", 0);
    info->LoadRequestedPictures();
    info->ShowEventInfo("", IdReferenceText(static_cast<std::uint32_t>(std::stoul(m_userId)), m_key), "Cég",
                        "Osztály", 0);
    info->LoadRequestedPictures();
    info->OpenPictureAt(onPhoto);
    ASSERT_EQ(opener.OpenedPaths().size(), 4u);
    const std::string rewritten = opener.OpenedPaths()[3];
    EXPECT_NE(rewritten, written);
    EXPECT_TRUE(std::filesystem::exists(written)) << "a viewer may still be showing it";
    // Where the picture cannot be written for the viewer (no private folder can be made), the operator
    // is told so, and nothing opens.
    info->ShowEventInfo("", "", "", "", 0);
    // The picture is loaded again so no copy exists yet, and the open below must try to write one.
    info->LoadRequestedPictures();
    info->ShowEventInfo("", IdReferenceText(static_cast<std::uint32_t>(std::stoul(m_userId)), m_key), "Cég",
                        "Osztály", 0);
    info->LoadRequestedPictures();
    {
        // Both variables point to a regular file, so no folder can be made under them. They hold
        // only inside this block.
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", notAPicture);
        const ScopedEnvironment temporary("TMPDIR", notAPicture);
        info->OpenPictureAt(onPhoto);
    }
    EXPECT_EQ(opener.OpenedPaths().size(), 4u);
    EXPECT_EQ(boxes.Shown().back().text,
              "A képet nem sikerült elmenteni a megnyitáshoz a felhasználó ideiglenes mappájába.");
    // A picture cut as its bytes are written out when the file closes (here by a file size limit, as on
    // a full disk) is removed, neither opened nor given again, and told as well; the next double click
    // writes it whole.
    const auto viewerFiles = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(plat::UserTempDir())) {
            if (entry.path().filename().string().rfind("UserEventImage-", 0) == 0)
                found.push_back(entry.path().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> filesBefore = viewerFiles();
    const auto pictureSize = std::filesystem::file_size(written);
    // A picture this small sits whole in the file's buffer, so the size limit cuts it only when
    // the file is closed, the case under test.
    ASSERT_LT(pictureSize, 16384u) << "a picture as large as the file's buffer is cut by its write already";
    {
        // Half the picture's size: for example, a 1000-byte picture is cut at 500. The limit holds
        // only inside the block.
        const FileSizeLimit limit(pictureSize / 2);
        ASSERT_TRUE(limit.IsSet());
        info->OpenPictureAt(onPhoto);
    }
    EXPECT_EQ(opener.OpenedPaths().size(), 4u);
    EXPECT_EQ(boxes.Shown().back().text,
              "A képet nem sikerült elmenteni a megnyitáshoz a felhasználó ideiglenes mappájába.");
    EXPECT_EQ(viewerFiles(), filesBefore) << "the cut file is removed";
    // With the limit gone, the same open writes a new, whole file that was not among the earlier
    // ones.
    info->OpenPictureAt(onPhoto);
    ASSERT_EQ(opener.OpenedPaths().size(), 5u);
    const std::string whole = opener.OpenedPaths()[4];
    EXPECT_EQ(std::find(filesBefore.begin(), filesBefore.end(), whole), filesBefore.end());
    EXPECT_EQ(std::filesystem::file_size(whole), pictureSize) << whole;
    EXPECT_TRUE(QImage(QString::fromStdString(whole)).size() == QSize(40, 20)) << whole;
    // Destroying the panel removes both earlier copies; each is checked as gone.
    info.reset();
    EXPECT_FALSE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(rewritten));

    menus.QueueId(CUserEditDlg::kCommandDelete);
    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    // The queued Yes answers the delete confirmation. Afterwards, downloading the store name must
    // fail.
    editor.OnPhotoMenu(QPoint(10, 10));
    EXPECT_EQ(boxes.Shown().back().text, "dialog_userEdit_deleteSucceeded");
    EXPECT_FALSE(editor.HasPhoto());
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(g_serverConnection.DownloadServerFile(PhotoInStore(), bytes));
}

TEST_F(UserPanelsOnStandIn, APinIsNeverOneAUserHoldsThoughStoredWithoutItsLeadingZero) {
    // The fixture user holds 123, so the first candidate is taken.
    m_database.Execute("UPDATE `users` SET `pinCode`=123 WHERE `id`=" + m_userId);
    const std::string free = FreePin(9999, 1000);
    ASSERT_FALSE(free.empty());
    // Shared so both lambdas of the draw read and pop the same queue: 123 first, then the free
    // PIN.
    auto candidates = std::make_shared<std::deque<std::uint32_t>>(
        std::deque<std::uint32_t>{123, static_cast<std::uint32_t>(std::stoul(free))});
    // The draw gives the next candidate and tells when the queue is empty. Its third function
    // always answers false. DrawUnusedPin must skip 123 and return the second candidate.
    const PinDraw draw{[candidates]() -> std::optional<std::uint32_t> {
                           const std::uint32_t next = candidates->front();
                           candidates->pop_front();
                           return next;
                       },
                       [candidates] { return candidates->empty(); }, [](std::uint32_t) { return false; }};
    CServerSqlSession session(g_serverConnection, 2);
    EXPECT_EQ(DrawUnusedPin(session, draw), std::stoul(free));
}

TEST_F(UserPanelsOnStandIn, APaidPassIsStoredAuditedAndLeavesTheRowUnchanged) {
    g_viewRights = 0x00100000; // pass editor
    std::vector<std::pair<std::uint32_t, std::int32_t>> booked;
    // Records each booking and reports success, so the save goes on to the database.
    editor.SetPaymentBooking([&booked](std::uint32_t userId, std::int32_t amount) {
        booked.emplace_back(userId, amount);
        return true;
    });
    editor.LoadListRow(0);
    // 24 units of 60 minutes from the start, as the user has no end yet.
    auto* to = editor.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidTo);
    // 2024-03-01 00:00 plus 24 units of 60 minutes is 2024-03-02 00:00.
    EXPECT_EQ(to->text(), QStringLiteral("2024-03-02 00:00:00"));
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_VALID_TO), "") << "a proposal writes no cell";
    EXPECT_TRUE(editor.Item(CUserEditDlg::kIdPassPayButton)->isEnabled());

    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.OnClickedPassPay();
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].second, 12000);
    // Two boxes in order: the price question answered by the queued Yes, then the success message.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, m_doorGroup + " -> 12000 HUF\n\nmessage_areYouSure");
    EXPECT_EQ(boxes.Shown()[1].text, "message_saveSucceeded");
    EXPECT_EQ(m_database.Query("SELECT `validFrom`, `validTo` FROM `users` WHERE `id`=" + m_userId),
              (std::vector<std::vector<std::string>>{{"2024-03-01 00:00:00", "2024-03-02 00:00:00"}}));
    // Exactly one audit row mentions validTo for this operator.
    EXPECT_EQ(m_database.QueryValue("SELECT COUNT(*) FROM `clientqueries` WHERE `user`='" + g_operatorName +
                                    "' AND `query` LIKE '%validTo%'"),
              "1");
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_VALID_TO), "2024-03-02 00:00:00");
    // The pass is stored directly, so the cell is updated but the row is not marked changed.
    EXPECT_EQ(list.GetItemData(0) & ROWFLAG_CHANGED, 0u);
    // The next period is proposed from the new end.
    EXPECT_EQ(to->text(), QStringLiteral("2024-03-03 00:00:00"));
}

// The door group button runs the selector on the server's groups: the group picked level by level
// goes into the row's door group cell with the proposed validity end beside it; Cancel, or a group the
// users view does not offer, leaves the row as it was.
TEST_F(UserPanelsOnStandIn, TheDoorGroupPickedInTheSelectorGoesIntoTheRowWithItsProposedEnd) {
    const std::string gate = m_key + "/Kapu";
    // Named under the fixture group with "/", these become the second level of the selector.
    // Gate's 2 units give the 02:00 end checked below.
    m_database.Execute("INSERT INTO `doorgroups` (`name`, `guestBaseUnits`) VALUES ('" + gate + "', 2), ('" +
                       m_key + "/Raktár', 1)");
    m_cleanup.Add("DELETE FROM `doorgroups` WHERE `name` LIKE '" + m_key + "/%'");
    const std::string gateText = IdReferenceText(
        static_cast<std::uint32_t>(
            std::stoul(m_database.QueryValue("SELECT `id` FROM `doorgroups` WHERE `name`='" + gate + "'"))),
        gate);
    // The gate's text must be offered, or the pick is not taken, as the last part shows.
    editor.RefillChoices({{}, {}, {}, {}, {"[0000000000] Nincs megadva", m_doorGroup, gateText}, {}});
    editor.LoadListRow(0);
    const std::uint32_t userId = static_cast<std::uint32_t>(std::stoul(m_userId));
    // Sized so that entry userId exists. It is released with Allocate(0) at the end.
    g_columnChangeMasks.Allocate(userId + 1);

    // Works the selector as the operator does: the test's groups on the first level, then the gate.
    const auto pickGate = [this, &gate](plat::DialogBase& dialog, int button) {
        auto& selector = static_cast<CDoorGroupSelectorDlg&>(dialog);
        QComboBox* first = selector.Level(0);
        const int mine = first->findText(QString::fromStdString(m_key));
        ASSERT_GE(mine, 0);
        first->setCurrentIndex(mine);
        // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so it
        // is emitted by hand to load the next level.
        Q_EMIT first->activated(mine);
        QComboBox* second = selector.Level(1);
        ASSERT_EQ(second->count(), 3) << "the group itself, Kapu and Raktár";
        // The empty first entry stands for the group itself.
        EXPECT_EQ(second->itemText(0), QString());
        second->setCurrentIndex(1);
        Q_EMIT second->activated(1);
        EXPECT_EQ(selector.Level(2)->count(), 1);
        EXPECT_EQ(selector.Chosen()->name, gate);
        selector.ItemAs<QAbstractButton>(button)->click();
    };
    // While this runner exists, each dialog run takes the next queued step instead of waiting for
    // the operator. Runs counts the runs.
    plat::ScriptedDialogRunner runner;
    runner.QueueStep(
        [&pickGate](plat::DialogBase& dialog) { pickGate(dialog, CDoorGroupSelectorDlg::kIdClose); });
    // Closing leaves the cell, the row flag and the change mask untouched.
    editor.OnClickedDoorGroup();
    EXPECT_EQ(runner.Runs(), 1);
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_DOORGROUP), m_doorGroup) << "cancelled";
    EXPECT_EQ(list.GetItemData(0) & ROWFLAG_CHANGED, 0u);

    runner.QueueStep(
        [&pickGate](plat::DialogBase& dialog) { pickGate(dialog, CDoorGroupSelectorDlg::kIdAccept); });
    editor.OnClickedDoorGroup();
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_DOORGROUP), gateText);
    EXPECT_EQ(editor.ItemAs<QComboBox>(CUserEditDlg::kIdDoorGroup)->currentText().toStdString(), gateText);
    EXPECT_NE(list.GetItemData(0) & ROWFLAG_CHANGED, 0u);
    // Only this bit of the user's change mask is set by the door group pick.
    EXPECT_EQ(g_columnChangeMasks.GetEntry(userId), 1u << 8);
    // Two units of an hour from the start, shown but not written.
    EXPECT_EQ(editor.ItemAs<QDateTimeEdit>(CUserEditDlg::kIdValidTo)->text(),
              QStringLiteral("2024-03-01 02:00:00"));
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_VALID_TO), "");

    // A group the users view does not offer (added after its fill) takes nothing away.
    editor.RefillChoices({{}, {}, {}, {}, {"[0000000000] Nincs megadva", m_doorGroup}, {}});
    runner.QueueStep(
        [&pickGate](plat::DialogBase& dialog) { pickGate(dialog, CDoorGroupSelectorDlg::kIdAccept); });
    editor.OnClickedDoorGroup();
    // The selector ran a third time, yet the cell keeps the text of the previous accept.
    EXPECT_EQ(runner.Runs(), 3);
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_DOORGROUP), gateText);
    g_columnChangeMasks.Allocate(0);
}

TEST_F(UserPanelsOnStandIn, TheRandomPinGoesIntoTheRowWithItsLeadingZerosAfterYes) {
    // A PIN from 101 to 999 has three digits, so the row stores it with one leading zero.
    const std::string free = FreePin(999, 100);
    ASSERT_FALSE(free.empty());
    const std::uint32_t pin = static_cast<std::uint32_t>(std::stoul(free));
    // Every draw returns this PIN, so the cell's value is known in advance.
    editor.SetPinSource([pin]() -> std::optional<std::uint32_t> { return pin; });
    editor.LoadListRow(0);
    const std::uint32_t userId = static_cast<std::uint32_t>(std::stoul(m_userId));
    g_columnChangeMasks.Allocate(userId + 1);

    // Answering No to the question leaves the cell empty.
    boxes.QueueAnswer(plat::MessageAnswer::No);
    editor.OnClickedRandomPin();
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_PINCODE), "");

    boxes.QueueAnswer(plat::MessageAnswer::Yes);
    editor.OnClickedRandomPin();
    EXPECT_EQ(list.GetItemTextById(0, USERS_COL_PINCODE), "0" + free);
    EXPECT_NE(list.GetItemData(0) & ROWFLAG_CHANGED, 0u);
    // Only this bit of the user's change mask marks the PIN column.
    EXPECT_EQ(g_columnChangeMasks.GetEntry(userId), 1u << 15);
    g_columnChangeMasks.Allocate(0);
}

} // namespace
