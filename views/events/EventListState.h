#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The list the loader's rows belong to: the UI thread starts a new one at every fill of the event
// view, the loader at every rebuild; rows of an older one are dropped where they arrive.
extern std::atomic<std::uint64_t> g_eventListEpoch;

// What the UI thread decides for the loader's next rebuild when the view is filled: the operator's
// language table and firm, whether the operator is the administrator, and the filter condition.
struct EventListRequest {
    std::string languageTableName;
    std::string filterSql;
    std::uint32_t operatorFirmId = 0;
    bool isAdminOperator = false;
};

// Any thread; each call sees a whole request.
void SetEventListRequest(EventListRequest request);
EventListRequest CurrentEventListRequest();
