#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <string>
#include <vector>

// What the event list's count and select statements are made of: the period, the doors ticked in the
// door filter, the operator's language table (whose event labels the rows show), the paging keys of
// the last row loaded (time and id) and the filter condition.
struct EventListQuery {
    SYSTEMTIME from;
    SYSTEMTIME to;
    std::vector<std::uint32_t> doorIds;
    std::string languageTableName;
    std::string lastTime = "0000-00-00 00:00:00";
    std::string lastId = "0";
    std::string filterSql;
};

// "e.doorId IN (5, 9)" for the ticked doors, "0" (no row) when none is ticked.
std::string BuildEventDoorCondition(const std::vector<std::uint32_t>& doorIds);
// The language table name as it may stand in a table's name; "lang_eng" when it holds anything but
// letters, digits and '_'.
std::string EventLabelTableOf(const std::string& languageTableName);

// The tables of the event list's rows under the aliases its filter rules name ("FROM `eventlist` e ..."),
// with the guest row the list shows: other statements over events take it so that the same rules
// select the same events.
std::string BuildEventListJoins(const std::string& languageTableName);

// The count of the rows after the paging keys (the legacy road's progress total) and the page of at
// most 10000 rows after them.
std::string BuildEventCountStatement(const EventListQuery& query);
std::string BuildEventSelectStatement(const EventListQuery& query);
