/*
 * Turns one user's time-ordered access events into per-day and whole-period stays per area.
 * AreaStayWalk takes the events one by one, tracking the area the user is in and the previous
 * event's time. It counts the time between entering and leaving an area on the same day, and marks
 * areas where an entry or exit is missing. ComputeAreaStays feeds every event and then calls
 * Finish, which closes the last day.
 */
#include "reports/AreaStays.h"

namespace {

class AreaStayWalk {
public:
    explicit AreaStayWalk(const std::vector<ReportArea>& areas) : m_areas(areas) {
        m_stays.period.resize(areas.size());
    }

    void Add(const AreaEvent& event) {
        const bool newDay = m_stays.days.empty() || event.date != m_currentDay;
        if (newDay) {
            // The previous day is closed before the new one is pushed, because Mark and CloseDay
            // work on days.back().
            CloseDay();
            m_stays.days.push_back({event.date, event.weekend, std::vector<AreaStay>(m_areas.size()), 0});
        }
        for (std::size_t a = 0; a < m_areas.size(); ++a) {
            const std::uint32_t id = m_areas[a].id;
            // Here the event leaves the area the user was in. On the same day the gap is counted:
            // entering area 5 at 28800 s and leaving at 43200 s adds 14400 s. On a new day the
            // stay began before midnight, so it is marked instead of counted.
            if (m_currentArea == event.areaFrom) {
                if (id != event.areaFrom)
                    continue;
                if (newDay)
                    Mark(a, kAreaNotArrived);
                else
                    Count(a, event.secondsOfDay > m_previousTime ? event.secondsOfDay - m_previousTime : 0);
            } else {
                if (id == m_currentArea)
                    Mark(a, kAreaNotLeft);
                if (id == event.areaFrom)
                    Mark(a, kAreaNotArrived);
            }
        }
        m_currentArea = event.areaTo;
        m_currentDay = event.date;
        m_previousTime = event.secondsOfDay;
    }

    AreaStays Finish() {
        CloseDay();
        return std::move(m_stays);
    }

private:
    // The user still inside at the day's end marks the area.
    void CloseDay() {
        if (m_stays.days.empty())
            return;
        AreaDay& day = m_stays.days.back();
        for (std::size_t a = 0; a < m_areas.size(); ++a) {
            if (m_areas[a].id == m_currentArea)
                Mark(a, kAreaNotLeft);
            day.total += day.areas[a].seconds;
        }
        m_stays.total += day.total;
    }

    void Mark(std::size_t area, unsigned mark) {
        m_stays.days.back().areas[area].marks |= mark;
        m_stays.period[area].marks |= mark;
    }

    void Count(std::size_t area, std::uint32_t seconds) {
        m_stays.days.back().areas[area].seconds += seconds;
        m_stays.period[area].seconds += seconds;
    }

    const std::vector<ReportArea>& m_areas;
    AreaStays m_stays;
    std::uint32_t m_currentArea = 0;
    std::uint32_t m_previousTime = 0;
    std::string m_currentDay;
};

} // namespace

unsigned AreaStays::Marks() const {
    unsigned marks = 0;
    for (const AreaStay& stay : period)
        marks |= stay.marks;
    return marks;
}

AreaStays ComputeAreaStays(const std::vector<ReportArea>& areas, const std::vector<AreaEvent>& events) {
    AreaStayWalk walk(areas);
    for (const AreaEvent& event : events)
        walk.Add(event);
    return walk.Finish();
}
