// The id and name fields of the record editors, fitted to the texts of the first record the panel
// showed: a record opened later with a longer name shows the name's start, widened only into the room
// of its row, and the whole name as the field's tooltip and accessible description; a short name
// after it leaves neither behind, nor does a first name the fitting made room for.
#include "editors/departments/CDepartmentEditDlg.h"
#include "editors/doorgroups/CDoorGroupEditDlg.h"
#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"
#include "editors/frame/CRecordPanel.h"
#include "editors/weeks/CTimezoneEditDlg.h"
#include "editors/weeks/CWorkGroupEditDlg.h"
#include "platform/qt/ScriptedMessageBox.h"
#include "tests/app/MainWindowWithList.h"
#include "tests/ui/ReadOnlyFieldChecks.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace {

struct RecordPanel {
    const char* name;
    std::function<std::unique_ptr<CRecordPanel>(QWidget* mainWindow)> make;
};

template <typename Panel>
RecordPanel Made(const char* name) {
    return {name, [](QWidget* mainWindow) { return std::make_unique<Panel>(mainWindow); }};
}

class RecordPanelFields : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }
    // Opened as the main window opens a record: the fields filled and the panel shown (with no server
    // the panels load nothing, which the scripted boxes are told).
    static void Open(CRecordPanel& panel, const std::string& id, const std::string& name) {
        panel.OpenRecord(id, name);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    const plat::ScriptedMessageBox boxes;
    MainWindowWithList mainWindow;
};

std::vector<RecordPanel> RecordPanels() {
    return {
        Made<CDoorGroupEditDlg>("door group editor"),
        Made<CDoorGroupGuestEditDlg>("door group guest settings"),
        Made<CDepartmentEditDlg>("department editor"),
        Made<CTimezoneEditDlg>("time zone editor"),
        Made<CWorkGroupEditDlg>("work group editor"),
    };
}

constexpr const char* kShortName = "Raktár";
constexpr const char* kLongName = "Fürdő és szauna – Iskolai és egyesületi csoportok hétvégi délutáni jegye, "
                                  "bérletesek külön bejárata";

TEST_F(RecordPanelFields, ALongNameOpenedAfterAShortOneShowsItsStartAndIsToldWhole) {
    for (const RecordPanel& entry : RecordPanels()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<CRecordPanel> panel = entry.make(&mainWindow);
        auto& field = *panel->ItemAs<QLineEdit>(CRecordPanel::kIdRecordName);
        Open(*panel, "0000000003", kShortName);
        const int fittedWidth = field.width();
        panel->hide();

        Open(*panel, "0000000012", kLongName);
        EXPECT_EQ(field.text().toStdString(), kLongName);
        ASSERT_FALSE(ShowsWholeText(field))
            << "a name the row has room for shows nothing of this: lengthen it";
        EXPECT_GE(field.width(), fittedWidth);
        EXPECT_EQ(field.cursorPosition(), 0) << "the name's start shows, not its end";
        EXPECT_EQ(field.toolTip().toStdString(), kLongName);
        EXPECT_EQ(field.accessibleDescription().toStdString(), kLongName);
        EXPECT_EQ(field.accessibleName().toStdString(), "Név");
        EXPECT_EQ(FieldOutOfPlace(field), std::vector<std::string>{});
        const auto& id = *panel->ItemAs<QLineEdit>(CRecordPanel::kIdRecordId);
        EXPECT_TRUE(ShowsWholeText(id));
        EXPECT_EQ(panel->RecordIdText(), "0000000012");
        EXPECT_EQ(panel->RecordName(), kLongName);
        panel->hide();

        Open(*panel, "0000000003", kShortName);
        EXPECT_TRUE(ShowsWholeText(field));
        EXPECT_EQ(field.toolTip().toStdString(), "") << "no earlier name stays";
        EXPECT_EQ(field.accessibleDescription().toStdString(), "");
        panel->hide();
    }
}

TEST_F(RecordPanelFields, ANameTheFirstFittingMadeRoomForIsNoTooltip) {
    // The first record opens before the panel first shows, into the field's built width, which cuts a
    // long name; the fitting then widens the field to the whole name, which is then neither its
    // tooltip nor its description.
    for (const RecordPanel& entry : RecordPanels()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<CRecordPanel> panel = entry.make(&mainWindow);
        const auto& field = *panel->ItemAs<QLineEdit>(CRecordPanel::kIdRecordName);
        Open(*panel, "0000000012", kLongName);
        ASSERT_TRUE(ShowsWholeText(field)) << "the screen has room for the panel widened to the name";
        EXPECT_EQ(field.cursorPosition(), 0);
        EXPECT_EQ(field.toolTip().toStdString(), "");
        EXPECT_EQ(field.accessibleDescription().toStdString(), "");
        const auto& id = *panel->ItemAs<QLineEdit>(CRecordPanel::kIdRecordId);
        EXPECT_EQ(id.toolTip().toStdString(), "") << "the id shows whole";
        panel->hide();
    }
}

} // namespace
