// The worktime figures and record types as the worktime view, the exports and the reports show them.
#include "common/AbsenceCodes.h"
#include "common/WorktimeDuration.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(WorktimeDuration, SignedMinutesAsHoursAndMinutes) {
    struct Case {
        std::int32_t minutes;
        const char* duration;
        const char* dutyTime;
    };
    const Case cases[] = {
        {0, "0:00", "0:00"},
        {75, "1:15", "1:15"},
        {480, "8:00", "8:00"},
        {1439, "23:59", "23:59"},
        {1500, "25:00", "25:00"},
        // Below zero the division truncates toward zero and the sign stands apart.
        {-30, "-0:30", "-0:30"},
        {-90, "-1:30", "-1:30"},
        {-1, "-0:01", ""}, // a missing stamp empties only the duty times
        {-2, "-0:02", "-0:02"},
        {std::numeric_limits<std::int32_t>::min(), "-35791394:08", "-35791394:08"},
        {std::numeric_limits<std::int32_t>::max(), "35791394:07", "35791394:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWorktimeDuration(c.minutes), c.duration) << c.minutes;
        EXPECT_EQ(FormatWorktimeDutyTime(c.minutes), c.dutyTime) << c.minutes;
    }
}

TEST(WorktimeRecordType, NamesAndTheirReadBack) {
    EXPECT_EQ(g_absenceCodeNames.size(), 42u);
    struct Case {
        int code;
        const char* name;
        int readBack;
    };
    const Case cases[] = {
        {-2, "[-2] Fizetett ünnep", -2},
        {-1, "[-1] Hibás bélyegzés", -1},
        {0, "[ 0] Nem munkanap", 0},
        {4, "[ 4] Fizetett szabadság", 4},
        {9, "[ 9] Igazolatlan távollét", 9},
        {29, "[29] Egyéb ledolgozott idő", 29},
        {32, "[32] Felmentés a munkavégzés alól", 32},
        {39, "[39] Csúsztatás", 39},
        // The unused codes have no text: choosing one stores 0.
        {30, "", 0},
        {31, "", 0},
        {33, "", 0},
        // A code the table does not know keeps its number through the cell.
        {-3, "[-3]", -3},
        {40, "[40]", 40},
        {45, "[45]", 45},
        {-100, "[-100]", -100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetWorktimeRecordTypeName(c.code), c.name) << c.code;
        EXPECT_EQ(ParseWorktimeRecordType(c.name), c.readBack) << c.code;
    }
    // Every text of the table reads back as its own code.
    for (int code = kFirstAbsenceCode; code <= kLastAbsenceCode; ++code) {
        if (!g_absenceCodeNames[static_cast<std::size_t>(code - kFirstAbsenceCode)].empty()) {
            EXPECT_EQ(ParseWorktimeRecordType(GetWorktimeRecordTypeName(code)), code);
        }
    }
    // Texts typed by hand or damaged.
    EXPECT_EQ(ParseWorktimeRecordType("12"), 0);
    EXPECT_EQ(ParseWorktimeRecordType("["), 0);
    EXPECT_EQ(ParseWorktimeRecordType("[x] szöveg"), 0);
}

} // namespace
