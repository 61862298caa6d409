#pragma once

#include "common/SystemTime.h"

// The Monday (00:00:00.000) of ISO 8601 week `week` of `year`. Week 1 holds the year's first
// Thursday; the count goes on past it both ways, so week 0 is the week before week 1 and week 53 the
// one after week 52, whichever year they fall in (the week editors browse weeks 0 to 53, and the year
// generator asks for week 54 to find the end of week 53).
SYSTEMTIME MondayOfIsoWeek(int year, int week);
