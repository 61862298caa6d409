#include "common/IsoWeek.h"

#include "common/DateTime.h"

SYSTEMTIME MondayOfIsoWeek(int year, int week) {
    SYSTEMTIME firstOfJanuary;
    firstOfJanuary.wYear = static_cast<std::uint16_t>(year);
    firstOfJanuary.wMonth = 1;
    firstOfJanuary.wDay = 1;
    firstOfJanuary = AddDays(firstOfJanuary, 0); // fills the day of the week
    // Monday 1 ... Sunday 7.
    const int weekday = firstOfJanuary.wDayOfWeek == 0 ? 7 : firstOfJanuary.wDayOfWeek;
    // A year that begins on Friday to Sunday has its week 1 on the following Monday.
    const int toWeekOne = weekday >= 5 ? 8 - weekday : 1 - weekday;
    return AddDays(firstOfJanuary, toWeekOne + 7LL * (week - 1));
}
