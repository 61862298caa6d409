#pragma once

#include "views/events/EventListState.h"
#include "views/events/EventListStatements.h"
#include "views/events/EventRowRules.h"

#include <functional>
#include <string>

class CFilterBarState;
class IEventListSink;
class ISqlSession;

// How the link answers: with the extended protocol the select's result tells its row count and no
// count statement is sent.
struct EventLoadLink {
    std::function<bool()> isExtended = [] { return false; };
    std::function<int()> extendedRowCount = [] { return 0; };
};

// Loads the event list page by page: each load fetches at most 10000 rows after the last (time, id)
// loaded and hands them to the list. Whoever calls Load holds the monitor connection's lock, so
// that one load runs at a time; its state (the query, the paging keys, the vehicle count) is the
// lock's to guard.
class CEventListLoader {
public:
    CEventListLoader(IEventListSink& sink, const CFilterBarState& filterBar);

    // One load on an unopened session of the monitor slot: true when the select's result was read.
    bool Load(ISqlSession& session, const EventLoadLink& link);

    const EventListQuery& Query() const { return m_query; }

private:
    // With `mayKeepRows` (a reload, not a new fill) Ctrl keeps the rows and the paging keys.
    void Rebuild(bool mayKeepRows);
    int ReadCount(ISqlSession& session);
    void TellWaitNotice(bool afterRebuild);

    IEventListSink& m_sink;
    const CFilterBarState& m_filterBar;

    EventListQuery m_query;
    EventRowContext m_context;
    CVehicleCounter m_vehicles;
    std::uint64_t m_epoch = 0;
    int m_lastTotal = 0;
};
