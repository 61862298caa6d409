/*
 * Holds the shared event list epoch and keeps the single pending loader request behind a mutex, so
 * setters and readers exchange whole copies.
 */
#include "views/events/EventListState.h"

#include <mutex>

std::atomic<std::uint64_t> g_eventListEpoch{0};

namespace {

std::mutex g_requestMutex;
EventListRequest g_request;

} // namespace

void SetEventListRequest(EventListRequest request) {
    const std::lock_guard lock(g_requestMutex);
    g_request = std::move(request);
}

EventListRequest CurrentEventListRequest() {
    const std::lock_guard lock(g_requestMutex);
    return g_request;
}
