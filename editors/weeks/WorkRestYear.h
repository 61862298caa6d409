#pragma once

#include "editors/frame/EditorSavers.h"
#include "editors/weeks/WorkGroupWeek.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The work group editor's year generator: from the Monday of the shown week, a cycle of N work days
// and M rest days carried back to the Monday of week 0 and forward to the Sunday of week 53, every
// work day with the Monday row's schedule and every rest day with zeros. The year is replaced in one
// transaction, its days inserted in batches that the legacy road of the server link takes.
class WorkRestYear {
public:
    struct Day {
        std::string date;
        bool work = false;

        bool operator==(const Day&) const = default;
    };

    static constexpr const char* kInvalidParameterText = "Hibás paraméter!";
    // The most days the range can hold (54 weeks); a longer work or rest run changes nothing.
    static constexpr long long kMaxRunDays = 54 * 7;
    // The digits the day counts are typed with.
    static constexpr int kMaxDigits = 3;
    // At most this many days go into one INSERT.
    static constexpr std::size_t kMaxTuplesPerInsert = 32;

    // The days from the Monday of week 0 to the Sunday of week 53 of `year`, with the cycle's day 0
    // on the Monday of `week`; nothing when N or M is below 1. Any N or M is taken: a run longer than
    // the range counts as long as the range.
    static std::optional<std::vector<Day>> Days(int year, int week, long long workDays, long long restDays);
    // The first and last day of the range.
    static std::string FirstDay(int year);
    static std::string LastDay(int year);

    // Tuples joined after `head` into statements of at most kMaxTuplesPerInsert tuples each, a
    // statement ended before the next tuple would make `fits` false for it.
    static std::vector<std::string> BatchInserts(std::string_view head,
                                                 const std::vector<std::string>& tuples,
                                                 const std::function<bool(const std::string&)>& fits);
    // True when the legacy road takes the statement and its audit row.
    static bool LegacyRoadTakes(const std::string& statement);

    // The group's rules of the range deleted and the generated days inserted.
    static SetReplacement Replacement(std::uint32_t groupId, int year, const std::vector<Day>& days,
                                      const WorkGroupWeek::DayValues& workDay);
};
