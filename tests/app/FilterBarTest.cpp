/*
 * Drives CFilterBar, the row of per-view controls under the main list, and reads the results back
 * through the CFilterBarState it writes to. The fixture builds the bar in a 1024-pixel host under
 * access rights set in globals and restored afterwards, with a TestClock standing in for the time
 * the bar's dates follow. The tests check several things in turn: that each control changes only
 * its own snapshot field, and that fill requests sample modifier keys from ScriptedKeyState. They
 * also check that date set-ups follow the clock, that operator gestures on a picker untick "auto",
 * that a reader thread never sees half a change, and that each view places its widgets in rows
 * with a matching tab order.
 */
#include "app/mainwindow/CFilterBar.h"
#include "common/CFilterBarState.h"
#include "common/OperatorSession.h"
#include "platform/qt/ScriptedKeyState.h"
#include "tests/support/TestClock.h"

#include <atomic>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

// Every expected date is derived from this value through QDateTime::fromSecsSinceEpoch, the same
// local-time conversion on both sides, so the expectations do not depend on the machine's time
// zone.
constexpr std::int64_t kClockStart = 1'718'000'000; // a June afternoon of 2024

// Copies a QDateTime into SYSTEMTIME fields so expectations can be compared with the snapshot's
// dateFrom and dateTo.
SYSTEMTIME SystemTimeOf(const QDateTime& time) {
    SYSTEMTIME result;
    result.wYear = static_cast<std::uint16_t>(time.date().year());
    result.wMonth = static_cast<std::uint16_t>(time.date().month());
    // Qt numbers weekdays 1 (Monday) to 7 (Sunday), while SYSTEMTIME has Sunday as 0. The % 7 maps
    // 7 to 0 and leaves 1 to 6 unchanged.
    result.wDayOfWeek = static_cast<std::uint16_t>(time.date().dayOfWeek() % 7);
    result.wDay = static_cast<std::uint16_t>(time.date().day());
    result.wHour = static_cast<std::uint16_t>(time.time().hour());
    result.wMinute = static_cast<std::uint16_t>(time.time().minute());
    result.wSecond = static_cast<std::uint16_t>(time.time().second());
    result.wMilliseconds = static_cast<std::uint16_t>(time.time().msec());
    return result;
}

// Keeps the date and replaces the time of day, for bounds such as 00:00:00 and 23:59:59.
SYSTEMTIME AtTime(SYSTEMTIME date, int hour, int minute, int second) {
    date.wHour = static_cast<std::uint16_t>(hour);
    date.wMinute = static_cast<std::uint16_t>(minute);
    date.wSecond = static_cast<std::uint16_t>(second);
    // Zeroed, so an expected bound equals the snapshot only if the bar's bounds also carry no
    // milliseconds.
    date.wMilliseconds = 0;
    return date;
}

// A bar under a 1024-pixel wide list, for an operator with the rights the test gives.
class FilterBarTest : public ::testing::Test {
protected:
    // The host is as wide as the list the layout tests assume. Rights are set before the bar is
    // constructed, so it is built under them.
    FilterBarTest() {
        m_host.resize(1024, 700);
        SetRights(kSupervisorRights, 0xFFFFFFFF, 3);
        // The bar is a Qt child of m_host and is deleted with it. m_bar is only a pointer to it.
        m_bar = new CFilterBar(m_state, m_host.font(), m_host.font(), &m_host);
    }
    // Puts the globals back so one test's rights never reach the next.
    ~FilterBarTest() override {
        g_viewRights = m_savedViewRights;
        g_editRights = m_savedEditRights;
        g_operatorDoorGroupId = m_savedDoorGroup;
    }
    static void SetRights(std::uint32_t viewRights, std::uint32_t editRights, std::uint32_t doorGroup) {
        g_viewRights = viewRights;
        g_editRights = editRights;
        g_operatorDoorGroupId = doorGroup;
    }
    // Finds a control by object name anywhere under the host. If there is none it records a
    // failure naming it and returns null.
    template <typename Widget = QWidget>
    Widget* Control(const char* name) const {
        auto* found = m_host.findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QDateTime Local(int year, int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }

    // Members are initialised in declaration order before the constructor body runs, so the saved
    // rights below are the globals as they stood before SetRights. m_state is declared before
    // m_host, so it is destroyed after the host and its child bar, which writes into it.
    TestClock m_clock{kClockStart};
    std::uint32_t m_savedViewRights = g_viewRights;
    std::uint32_t m_savedEditRights = g_editRights;
    std::uint32_t m_savedDoorGroup = g_operatorDoorGroupId;
    CFilterBarState m_state;
    QWidget m_host;
    CFilterBar* m_bar;
};

TEST_F(FilterBarTest, EachControlChangesItsOwnValueInTheSnapshotAndNothingElse) {
    // Added before the baseline is read, so the starting snapshot already lists this node as
    // ticked.
    CFilterBar::AddCheckRow(m_bar->DownloadNodeList(), QStringLiteral("[0001/004/00] Node"), 0x804, true);
    // A placeholder at index 0 with data 0. Selecting index 1 must store both the index and this
    // item's data.
    m_bar->CardLearningReaderCombo()->addItem(QStringLiteral("<reader>"), 0u);
    m_bar->CardLearningReaderCombo()->addItem(QStringLiteral("[0002/003/01] Kapu"), 0x40601u);
    // act changes the bar and expect makes the same change to the expected snapshot. Because the
    // whole snapshot is compared after each step, a control that also altered another field would
    // fail.
    struct Change {
        const char* what;
        std::function<void(CFilterBar&)> act;
        std::function<void(FilterBarSnapshot&)> expect;
    };
    // The changes run in order on one bar and build on each other: "door ticked" and "door rows
    // emptied" act on the rows added by "door rows".
    const std::vector<Change> changes = {
        // A picker changed from outside the bar is the operator's choice: "auto" goes with it.
        {"from picker",
         [](CFilterBar& bar) { bar.DateFromPicker()->setDateTime(Local(2024, 2, 29, 6, 30, 0)); },
         [](FilterBarSnapshot& s) {
             s.dateFrom = SystemTimeOf(Local(2024, 2, 29, 6, 30, 0));
             s.autoDate = false;
         }},
        {"to picker", [](CFilterBar& bar) { bar.DateToPicker()->setDateTime(Local(2024, 3, 1, 18, 0, 5)); },
         [](FilterBarSnapshot& s) { s.dateTo = SystemTimeOf(Local(2024, 3, 1, 18, 0, 5)); }},
        {"auto", [](CFilterBar& bar) { bar.AutoDateCheck()->setChecked(true); },
         [](FilterBarSnapshot& s) { s.autoDate = true; }},
        {"start id", [](CFilterBar& bar) { bar.PageStartEdit()->setText(QStringLiteral("500")); },
         [](FilterBarSnapshot& s) { s.pageStart = 500; }},
        {"empty start id", [](CFilterBar& bar) { bar.PageStartEdit()->setText(QString()); },
         [](FilterBarSnapshot& s) { s.pageStart = 0; }},
        {"start id past int",
         [](CFilterBar& bar) { bar.PageStartEdit()->setText(QStringLiteral("9999999999")); },
         [](FilterBarSnapshot& s) { s.pageStart = INT_MAX; }},
        {"page size ALL", [](CFilterBar& bar) { bar.PageSizeCombo()->setCurrentIndex(6); },
         [](FilterBarSnapshot& s) { s.pageSize = 0; }},
        {"page size 10", [](CFilterBar& bar) { bar.PageSizeCombo()->setCurrentIndex(1); },
         [](FilterBarSnapshot& s) { s.pageSize = 10; }},
        {"duplicates", [](CFilterBar& bar) { bar.ShowDuplicatesCheck()->setChecked(true); },
         [](FilterBarSnapshot& s) { s.showDuplicates = true; }},
        {"door rows",
         [](CFilterBar& bar) {
             // The first row's id is 0 and it is ticked. The expectation keeps that 0, so a zero
             // id still counts as a ticked door.
             CFilterBar::AddCheckRow(bar.DoorFilterList(), QStringLiteral("System"), 0, true);
             CFilterBar::AddCheckRow(bar.DoorFilterList(), QStringLiteral("[0001/001/00] A"), 0x201, false);
             CFilterBar::AddCheckRow(bar.DoorFilterList(), QStringLiteral("[0001/002/00] B"), 0x202, true);
         },
         [](FilterBarSnapshot& s) {
             s.tickedDoorIds = {0, 0x202};
         }},
        {"door ticked",
         [](CFilterBar& bar) { bar.DoorFilterList()->topLevelItem(1)->setCheckState(0, Qt::Checked); },
         [](FilterBarSnapshot& s) {
             // Ticking row 1 puts its id between the others, so the list follows row order and is
             // not appended to.
             s.tickedDoorIds = {0, 0x201, 0x202};
         }},
        {"door rows emptied", [](CFilterBar& bar) { bar.DoorFilterList()->clear(); },
         [](FilterBarSnapshot& s) { s.tickedDoorIds.clear(); }},
        {"node unticked",
         [](CFilterBar& bar) { bar.DownloadNodeList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked); },
         [](FilterBarSnapshot& s) { s.tickedNodeIds.clear(); }},
        {"learning mode", [](CFilterBar& bar) { bar.CardLearningModeCombo()->setCurrentIndex(5); },
         [](FilterBarSnapshot& s) { s.cardLearningMode = 5; }},
        {"reader", [](CFilterBar& bar) { bar.CardLearningReaderCombo()->setCurrentIndex(1); },
         [](FilterBarSnapshot& s) {
             s.cardLearningReader = 1;
             s.cardLearningReaderDoorId = 0x40601;
         }},
    };

    // The baseline is read before any change, so the three checks below test the bar's starting
    // values.
    FilterBarSnapshot expected = m_state.Read();
    EXPECT_TRUE(expected.autoDate) << "the period is taken and \"auto\" ticked from the start";
    EXPECT_EQ(expected.pageSize, 100);
    EXPECT_EQ(expected.tickedNodeIds, std::vector<std::uint32_t>{0x804});
    for (const Change& change : changes) {
        change.act(*m_bar);
        change.expect(expected);
        EXPECT_EQ(m_state.Read(), expected) << change.what;
    }
}

TEST_F(FilterBarTest, AFillRequestNotesTheModifiersOfThatMomentAndTheStartIdAsRead) {
    plat::ScriptedKeyState keys;
    // From now on the scripted keys report Shift as held.
    keys.SetModifiers(Qt::ShiftModifier);
    m_bar->PageStartEdit()->setText(QStringLiteral("007"));
    EXPECT_FALSE(m_state.Read().shiftHeld) << "only a fill request samples the keys";

    // The request returns the snapshot and also stores it in the state. The start id "007" is read
    // as 7, and the edit is rewritten to match.
    const FilterBarSnapshot requested = m_bar->RecordFillRequest();
    EXPECT_TRUE(requested.shiftHeld);
    EXPECT_FALSE(requested.ctrlHeld);
    EXPECT_EQ(requested.pageStart, 7);
    EXPECT_EQ(m_bar->PageStartEdit()->text(), QStringLiteral("7"));
    EXPECT_EQ(m_state.Read(), requested);

    // Ctrl replaces Shift, but only a new request samples it. Changing "auto" in between leaves
    // the last request's keys in the state.
    keys.SetModifiers(Qt::ControlModifier);
    m_bar->AutoDateCheck()->setChecked(false);
    EXPECT_TRUE(m_state.Read().shiftHeld) << "the keys of the last request stay";
    EXPECT_TRUE(m_bar->RecordFillRequest().ctrlHeld);
    // The second request sampled Ctrl alone, so Shift is no longer recorded.
    EXPECT_FALSE(m_state.Read().shiftHeld);
}

TEST_F(FilterBarTest, DateSetUpsFollowTheProgramClock) {
    // The constructor's dates come from the TestClock, not the machine's clock.
    const SYSTEMTIME now = SystemTimeOf(QDateTime::fromSecsSinceEpoch(kClockStart));
    EXPECT_EQ(m_state.Read().dateFrom, now) << "the pickers start at the program clock's now";
    EXPECT_EQ(m_bar->StoredDateFrom(), now);

    // view is the index passed to ShowViewWidgets, and clockAt is where the clock is moved.
    // fromNow says whether the expected start keeps the current time of day or is midnight.
    struct Case {
        int view;
        std::int64_t clockAt;
        bool fromNow;
    };
    // View 0 one day and 125 seconds on expects the period to start at that moment and end at
    // 23:59:59 the same day. View 5 three days on expects the period to run from 00:00:00 to
    // 23:59:59.
    for (const Case& c :
         {Case{0, kClockStart + 86'400 + 125, true}, Case{5, kClockStart + 3 * 86'400, false}}) {
        m_clock.SetEpochSeconds(c.clockAt);
        // Unticked first, so the autoDate check below shows that showing view 0 ticks it again and
        // showing view 5 does not.
        m_bar->AutoDateCheck()->setChecked(false);
        // Hiding and then showing is how the test switches views. The dates are set up on show.
        m_bar->HideViewWidgets();
        m_bar->ShowViewWidgets(c.view);
        const SYSTEMTIME day = SystemTimeOf(QDateTime::fromSecsSinceEpoch(c.clockAt));
        const SYSTEMTIME from =
            c.fromNow ? AtTime(day, day.wHour, day.wMinute, day.wSecond) : AtTime(day, 0, 0, 0);
        const FilterBarSnapshot snapshot = m_state.Read();
        EXPECT_EQ(snapshot.dateFrom, from) << c.view;
        EXPECT_EQ(snapshot.dateTo, AtTime(day, 23, 59, 59)) << c.view;
        // Only the event view takes the period as its own and ticks "auto".
        EXPECT_EQ(snapshot.autoDate, c.view == 0) << c.view;
        // Only view 0 also stores its period: the stored start matches the new start only there.
        EXPECT_EQ(m_bar->StoredDateFrom() == from, c.view == 0) << c.view;
    }
}

// However the operator changes a picker (a day of its calendar, the wheel, the arrow keys), the period
// becomes his: "auto" is unticked and the readings are the stored period. The program's own settings
// of the pickers leave "auto" as it is.
TEST_F(FilterBarTest, EveryOperatorChangeOfAPickerUnticksAuto) {
    struct Gesture {
        const char* what;
        std::function<void(QDateTimeEdit&)> act;
    };
    // Three ways an operator moves a picker: the calendar's clicked signal emitted three days
    // back, one 120-unit wheel step sent to a point inside, and a Down key press.
    const Gesture gestures[] = {
        {"a day of the calendar",
         [](QDateTimeEdit& picker) { Q_EMIT picker.calendarWidget()->clicked(picker.date().addDays(-3)); }},
        {"the wheel",
         [](QDateTimeEdit& picker) {
             const QPointF inside(5, 5);
             QWheelEvent wheel(inside, picker.mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&picker, &wheel);
         }},
        {"an arrow key", [](QDateTimeEdit& picker) { QTest::keyClick(&picker, Qt::Key_Down); }},
    };
    for (QDateTimeEdit* picker : {m_bar->DateFromPicker(), m_bar->DateToPicker()}) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(gesture.what);
            // Re-ticks "auto" and stores the range before every gesture, so each one starts from
            // the same state.
            m_bar->SaveDateRangeAndCheckAuto();
            const QDateTime before = picker->dateTime();
            gesture.act(*picker);
            // If a gesture left the value unchanged, the checks below would prove nothing, so the
            // test stops here.
            ASSERT_NE(picker->dateTime(), before);
            EXPECT_FALSE(m_bar->IsAutoDate());
            EXPECT_FALSE(m_state.Read().autoDate);
            // After an operator change, the stored period is expected to equal what the pickers
            // now read.
            EXPECT_EQ(m_bar->StoredDateFrom(), m_bar->PeriodFrom());
            EXPECT_EQ(m_bar->StoredDateTo(), m_bar->PeriodTo());
        }
    }

    // SetPeriod and SetEventDateRangeToToday(false) are the program's own moves, so "auto" ticked
    // here must stay ticked.
    m_bar->SaveDateRangeAndCheckAuto();
    m_bar->SetPeriod(AtTime(SystemTimeOf(Local(2024, 1, 2, 0, 0, 0)), 0, 0, 0),
                     AtTime(SystemTimeOf(Local(2024, 1, 2, 0, 0, 0)), 23, 59, 59));
    m_bar->SetEventDateRangeToToday(false);
    EXPECT_TRUE(m_bar->IsAutoDate()) << "the program moved the pickers, not the operator";
}

TEST_F(FilterBarTest, ReadersOnAnotherThreadSeeOnlyWholeChanges) {
    // The row starts unticked and is toggled below while another thread reads.
    QTreeWidgetItem* door =
        CFilterBar::AddCheckRow(m_bar->DoorFilterList(), QStringLiteral("A"), 0x201, false);
    // Both bounds start on one day, and every later change keeps them on one day. A snapshot whose
    // bounds fall on different days must therefore have caught a change half made.
    m_bar->SetDateRange(Local(2024, 1, 1, 0, 0, 0), Local(2024, 1, 1, 23, 59, 59));
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    // Counts torn snapshots: bounds on different days, or a door list that is neither empty nor
    // exactly {0x201}.
    std::thread reader([&] {
        while (!stop.load()) {
            const FilterBarSnapshot snapshot = m_state.Read();
            const bool sameDay = snapshot.dateFrom.wYear == snapshot.dateTo.wYear &&
                                 snapshot.dateFrom.wMonth == snapshot.dateTo.wMonth &&
                                 snapshot.dateFrom.wDay == snapshot.dateTo.wDay;
            const bool doorsWhole =
                snapshot.tickedDoorIds.empty() || snapshot.tickedDoorIds == std::vector<std::uint32_t>{0x201};
            if (!sameDay || !doorsWhole)
                ++torn;
            ++reads;
        }
    });
    const QDate first(2024, 1, 1);
    // 1500 changes, each moving both bounds to the next day and ticking the door on odd days and
    // unticking it on even ones.
    for (int day = 1; day <= 1500; ++day) {
        const QDate date = first.addDays(day);
        m_bar->SetDateRange(QDateTime(date, QTime(0, 0)), QDateTime(date, QTime(23, 59, 59)));
        door->setCheckState(0, day % 2 != 0 ? Qt::Checked : Qt::Unchecked);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    // The last range must be the one held, confirming the writer's final change landed.
    EXPECT_EQ(m_state.Read().dateTo, SystemTimeOf(QDateTime(first.addDays(1500), QTime(23, 59, 59))));
}

// Places in the host (the main window's client) of a view's widgets under a 1024-pixel wide list whose
// bottom edge is at y 600: rows of 25 pixels stack upward, the first one 192 + 12 pixels short.
struct Place {
    // A control's object name and its expected top-left corner in the host's coordinates.
    const char* name;
    QPoint at;
};
// One view's case: the rights to grant, the view index, whether a node row exists, the bar's
// expected height, and the visible controls in tab order with their places.
struct ViewLayout {
    const char* what;
    std::uint32_t viewRights;
    std::uint32_t editRights;
    int view;
    bool nodeRows;
    int height;
    std::vector<Place> places;
};

// With the list's bottom at y 600, a height of 50 puts the first row at y 550 and the second at
// 575, while a height of 25 leaves one row at 575.
TEST_F(FilterBarTest, ViewsShowTheirWidgetsInRowsUnderTheList) {
    const std::vector<ViewLayout> layouts = {
        {"events with parking",
         kSupervisorRights,
         0,
         0,
         false,
         50,
         {{"saveAndReloadButton", {0, 550}},
          {"dateFromPicker", {166, 550}},
          {"dateToPicker", {296, 550}},
          {"autoDateCheck", {430, 550}},
          {"todayButton", {476, 550}},
          {"todayBackButton", {532, 550}},
          {"todayForwardButton", {555, 550}},
          {"filterButton", {582, 550}},
          {"doorFilterButton", {636, 550}},
          {"openEntranceButton", {0, 575}},
          {"openExitButton", {94, 575}},
          {"printTicketButton", {192, 575}}}},
        {"events without parking",
         0x1,
         0,
         0,
         false,
         25,
         {{"saveAndReloadButton", {0, 575}},
          {"dateFromPicker", {166, 575}},
          {"dateToPicker", {296, 575}},
          {"autoDateCheck", {430, 575}},
          {"todayButton", {476, 575}},
          {"todayBackButton", {532, 575}},
          {"todayForwardButton", {555, 575}},
          {"filterButton", {582, 575}},
          {"doorFilterButton", {636, 575}}}},
        {"users with controller nodes",
         kSupervisorRights,
         0,
         10,
         true,
         50,
         {{"saveAndReloadButton", {0, 550}},
          {"pageStartEdit", {166, 550}},
          {"pageSizeCombo", {234, 550}},
          {"filterButton", {290, 550}},
          {"showDuplicatesCheck", {344, 550}},
          {"doorFilterButton", {550, 550}},
          {"downloadUsersButton", {656, 550}},
          {"downloadSelectedUsersButton", {0, 575}},
          {"cardLearningModeCombo", {206, 575}}}},
        {"users without nodes: the reader and counter keep their room",
         kSupervisorRights,
         0,
         10,
         false,
         50,
         {{"saveAndReloadButton", {0, 550}},
          {"pageStartEdit", {166, 550}},
          {"pageSizeCombo", {234, 550}},
          {"filterButton", {290, 550}},
          {"showDuplicatesCheck", {344, 550}},
          {"cardLearningModeCombo", {550, 550}}}},
        {"operators with the editing right",
         kSupervisorRights,
         0x4,
         15,
         false,
         25,
         {{"saveAndReloadButton", {0, 575}},
          {"filterButton", {166, 575}},
          {"editRightTemplatesButton", {220, 575}},
          {"editBusServicesButton", {406, 575}}}},
        {"time attendance",
         kSupervisorRights,
         0,
         5,
         false,
         50,
         {{"saveAndReloadButton", {0, 550}},
          {"dateFromPicker", {166, 550}},
          {"dateToPicker", {296, 550}},
          {"todayButton", {430, 550}},
          {"todayBackButton", {486, 550}},
          {"todayForwardButton", {509, 550}},
          {"lastClosedMonthButton", {536, 550}},
          {"lastClosedBackButton", {702, 550}},
          {"lastClosedForwardButton", {725, 550}},
          {"filterButton", {752, 550}},
          {"computationButton", {0, 575}}}}, // 806 + 71 passes the first row's 820
        {"a view without widgets",
         kSupervisorRights,
         0xFFFFFFFF,
         2,
         false,
         25,
         {{"saveAndReloadButton", {0, 575}}}},
    };
    m_host.show();
    for (const ViewLayout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // The door group is 0 in every case, which is what the check after the loop relies on.
        SetRights(layout.viewRights, layout.editRights, 0);
        // Users views differ only in whether a node row exists, which decides whether the download
        // buttons appear.
        m_bar->DownloadNodeList()->clear();
        if (layout.nodeRows)
            CFilterBar::AddCheckRow(m_bar->DownloadNodeList(), QStringLiteral("[0001/004/00] Node"), 0x804,
                                    false);
        // Hiding everything first keeps a previous case's widgets from staying visible.
        m_bar->HideViewWidgets();
        m_bar->ShowViewWidgets(layout.view);
        // Layout takes the left x, the bottom y and the width, and returns the height. For height
        // 50 the bar must occupy (0, 550, 1024, 50).
        EXPECT_EQ(m_bar->Layout(0, 600, 1024), layout.height);
        EXPECT_EQ(m_bar->geometry(), QRect(0, 600 - layout.height, 1024, layout.height));

        std::vector<QString> shown;
        // Visible controls are compared with the table as sorted name lists, so any visible
        // control missing from the table fails the case.
        for (QWidget* control : m_bar->ControlsInIdOrder()) {
            if (control->isVisibleTo(&m_host))
                shown.push_back(control->objectName());
        }
        std::vector<QString> expected;
        for (const Place& place : layout.places) {
            expected.push_back(QString::fromUtf8(place.name));
            EXPECT_EQ(Control(place.name)->mapTo(&m_host, QPoint(0, 0)), place.at) << place.name;
        }
        // Tab visits them as they read, row by row and left to right: the table's order.
        std::vector<QString> tabbed;
        // Filtered to visible controls, the tab order must equal the table's order exactly.
        for (QWidget* control : m_bar->TabOrder()) {
            if (control->isVisibleTo(&m_host))
                tabbed.push_back(control->objectName());
        }
        EXPECT_EQ(tabbed, expected);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
    // The ticket button is laid out in the first case but stays disabled without a door group.
    EXPECT_FALSE(Control("printTicketButton")->isEnabled()) << "no door group, no ticket buttons to press";
}

TEST_F(FilterBarTest, TheDoorListsOpenJustAboveTheDoorFilterButton) {
    m_host.show();
    m_bar->HideViewWidgets();
    m_bar->ShowViewWidgets(0);
    // The bar is placed at x 48 and bottom 650, so the positions checked below are relative to
    // that placement.
    m_bar->Layout(48, 650, 976);
    const QPoint button = Control("doorFilterButton")->mapTo(&m_host, QPoint(0, 0));
    for (QTreeWidget* list : {m_bar->DoorFilterList(), m_bar->DownloadNodeList()}) {
        // The lists are children of the host rather than of the bar.
        EXPECT_EQ(list->parentWidget(), &m_host) << "the lists open over the main list, outside the rows";
        // Each list's bottom-left corner sits 2 pixels above the door filter button's top-left
        // corner.
        EXPECT_EQ(list->geometry().bottomLeft(), button + QPoint(0, -2));
    }
    // The clock's limit is measured from the bar's left x of 48, so it moves with the bar.
    EXPECT_EQ(m_bar->ClockMinX(), 48 + 290) << "after the ticket buttons of the second row";
}

} // namespace
