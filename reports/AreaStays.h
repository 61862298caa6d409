#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How long a user stayed in each area, day by day, worked out from the user's access events and the
// areas each door leads from and into.

struct ReportArea {
    std::uint32_t id = 0;
    std::string name;
};

// An access event of the user, in time order.
struct AreaEvent {
    std::string date;
    bool weekend = false;
    std::uint32_t secondsOfDay = 0;
    std::uint32_t areaFrom = 0;
    std::uint32_t areaTo = 0;
};

// The figure of an area rests on incomplete data: the user left it without a recorded entry (or had
// been inside since before midnight), or was still inside at the day's end.
enum AreaMark : unsigned { kAreaNotArrived = 0x1, kAreaNotLeft = 0x2 };

struct AreaStay {
    std::uint32_t seconds = 0;
    unsigned marks = 0;

    bool operator==(const AreaStay&) const = default;
};

// A day with events: a stay per area, in the order of the areas, and the day's sum.
struct AreaDay {
    std::string date;
    bool weekend = false;
    std::vector<AreaStay> areas;
    std::uint32_t total = 0;
};

struct AreaStays {
    std::vector<AreaDay> days;
    std::vector<AreaStay> period;
    std::uint32_t total = 0;

    // The marks set on any area over the period.
    unsigned Marks() const;
};

// The time in an area runs from the event that entered it to the event that leaves it, within a day;
// a stay across midnight is not counted and is marked on both days.
AreaStays ComputeAreaStays(const std::vector<ReportArea>& areas, const std::vector<AreaEvent>& events);
