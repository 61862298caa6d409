#pragma once

#include <string>
#include <vector>

// The rows of a week list as a week editor loads them: each day's date and its rule cells (columns
// 1 and up), Monday first. A load that failed holds the days read so far and is not complete: such a
// week is shown but never stored, so that a partial week cannot replace the stored one.
struct WeekRows {
    struct Day {
        std::string date;
        std::vector<std::string> cells;

        bool operator==(const Day&) const = default;
    };

    bool complete = false;
    std::vector<Day> days;
};
