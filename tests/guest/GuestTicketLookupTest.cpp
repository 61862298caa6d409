// Which event rows lead to a guest's ticket, read from the cells and the row's guest mark.
#include "guest/ticket/GuestTicketLookup.h"

#include "ui/list/ListRowFlags.h"

#include <gtest/gtest.h>

namespace {

// A guest is found only for rows marked ROWFLAG_CHANGED with a nonzero door group. Two exceptions
// are also found: event 066, whose removed guest has no group, and an empty event cell. The user
// cell "[0000000345]" yields 345.
TEST(GuestTicketLookup, GuestOfAnEventRow) {
    const std::string group = "[0000000012] Uszoda";
    const std::string noGroup = "[0000000000] ";
    const std::string user = "[0000000345] Vendég 3";
    const std::string time = "2024-05-15 08:00:00";
    const struct {
        const char* why;
        const char* eventCell;
        std::string groupCell;
        std::uint32_t flags;
        bool found;
    } cases[] = {
        {"a guest's entry", "[065] Vendég belépett", group, ROWFLAG_CHANGED, true},
        {"a row the loader did not mark as a guest's", "[065] Vendég belépett", group, 0, false},
        {"a guest without door group", "[065] Vendég belépett", noGroup, ROWFLAG_CHANGED, false},
        {"a guest removed from a ticket has none", "[066] Vendég törölve", noGroup, ROWFLAG_CHANGED, true},
        {"an empty group cell", "[004] Belépés", "", ROWFLAG_CHANGED | ROWFLAG_GREEN, false},
        {"an empty event cell", "", group, ROWFLAG_CHANGED, true},
    };
    for (const auto& c : cases) {
        const std::optional<EventRowGuest> guest =
            GuestOfEventRow(c.eventCell, c.groupCell, time, user, c.flags);
        // ASSERT stops this case before the optional is dereferenced below.
        ASSERT_EQ(guest.has_value(), c.found) << c.why;
        if (!guest)
            continue;
        EXPECT_EQ(guest->userId, 345U) << c.why;
        EXPECT_EQ(guest->time, time) << c.why;
    }
}

// The quote in the time is backslash-escaped, so the appended text stays inside the literal. The
// statement picks user 7's latest door-group row at or before that time.
TEST(GuestTicketLookup, StatementsTakeTheEventTimeEscaped) {
    EXPECT_EQ(EventRowGuestStatement({"2024-05-15 08:00:00' OR '1", 7}),
              "SELECT `id`, `linkTo` FROM `guests` WHERE `time`<='2024-05-15 08:00:00\\' OR \\'1' AND "
              "`userId`='7' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1");
}

} // namespace
