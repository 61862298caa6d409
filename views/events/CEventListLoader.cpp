/*
 * Runs one paged load of the event list and reports it through an IEventListSink. Load first
 * decides whether the query must be rebuilt: a new fill of the view, seen as a changed
 * g_eventListEpoch, or a reload request. It then opens the session and, without the extended
 * protocol, counts the rows. Next it streams the select: each row advances the paging keys, and
 * each shown row is batched and posted, while notices report percent done and time left.
 * g_eventListEpoch, g_eventListReload and g_eventQueryReady are shared with the UI side and decide
 * whether rows are still wanted.
 */
#include "views/events/CEventListLoader.h"

#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/DateTime.h"
#include "common/EventListFlags.h"
#include "common/SafeFormat.h"
#include "platform/core/Clock.h"
#include "views/events/EventListProgress.h"
#include "views/events/EventListState.h"
#include "views/events/IEventListSink.h"
#include "views/frame/ISqlSession.h"

#include <chrono>

namespace {

// TellWaitNotice compares the previous load's total with this: a load that came back with a full
// page shows the wait notice again.
constexpr int kPageRows = 10000;
constexpr int kMessageMs = 3000;
constexpr int kPleaseWaitMs = 60000;
// Rows handed to the list at a time: small enough that the UI thread adds them without a stall.
constexpr std::size_t kBatchRows = 100;

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

// A zero year marks an unset picker, so an empty date bound means the current local date and time.
SYSTEMTIME PickerOrNow(const SYSTEMTIME& picker) {
    if (picker.wYear != 0)
        return picker;
    SYSTEMTIME now;
    GetLocalDateTime(now);
    return now;
}

// Once this turns false, the rest of the select's result is still read, but its rows are ignored.
bool StillWanted() {
    return !g_eventListReload && g_eventQueryReady;
}

} // namespace

CEventListLoader::CEventListLoader(IEventListSink& sink, const CFilterBarState& filterBar)
    : m_sink(sink), m_filterBar(filterBar) {}

// Shift held turns vehicle count mode on for the load that follows; it is cleared again at the end
// of Load.
void CEventListLoader::Rebuild(bool mayKeepRows) {
    const FilterBarSnapshot bar = m_filterBar.Read();
    const EventListRequest request = CurrentEventListRequest();
    m_context.vehicleCountMode = bar.shiftHeld;
    m_context.isAdminOperator = request.isAdminOperator;
    m_context.operatorFirmId = request.operatorFirmId;
    // The epoch moves before the clear is posted, so the presenter drops any batch still queued
    // from the older list.
    m_epoch = ++g_eventListEpoch;
    // Without Ctrl, or on a new fill, the paging keys go back to id "0" and the zero time, so the
    // next select starts from the first event.
    if (!(mayKeepRows && bar.ctrlHeld)) {
        m_vehicles.Reset();
        m_query.lastId = "0";
        m_query.lastTime = "0000-00-00 00:00:00";
        m_sink.ClearRows(m_epoch);
    }
    // The dates, doors and filter are refreshed even when rows are kept, so a kept list goes on
    // under the new filter.
    m_query.from = PickerOrNow(bar.dateFrom);
    m_query.to = PickerOrNow(bar.dateTo);
    m_query.doorIds = bar.tickedDoorIds;
    m_query.languageTableName = request.languageTableName;
    m_query.filterSql = request.filterSql;
}

// Only the first row's first column is taken; a failed read or an empty result gives 0.
int CEventListLoader::ReadCount(ISqlSession& session) {
    int total = 0;
    bool first = true;
    const ISqlSession::ReadResult result =
        session.Read(BuildEventCountStatement(m_query), [&](const ResultRow& row) {
            if (first)
                total = row.Signed(0);
            first = false;
        });
    return result == ISqlSession::ReadResult::kRead ? total : 0;
}

// The notice shows for 60 s after a rebuild or after a load that filled a whole page; otherwise it
// is hidden, and only if it still shows this text.
void CEventListLoader::TellWaitNotice(bool afterRebuild) {
    if (m_lastTotal == kPageRows || afterRebuild)
        m_sink.ShowNotice(Text("message_pleaseWait"), kPleaseWaitMs);
    else
        m_sink.HideNotice(Text("message_pleaseWait"));
}

bool CEventListLoader::Load(ISqlSession& session, const EventLoadLink& link) {
    bool afterRebuild = false;
    // The flag is cleared as it is read, so one reload request leads to one rebuild.
    const bool reload = g_eventListReload.exchange(false);
    // Epoch 0 means this loader has not built a query yet.
    if (m_epoch == 0 || m_epoch != g_eventListEpoch) {
        // The view was filled anew since the last load here: its list starts empty.
        Rebuild(false);
        afterRebuild = true;
    } else if (reload) {
        Rebuild(true);
        afterRebuild = true;
    }
    const ISqlSession::OpenResult opened = session.Open();
    if (opened == ISqlSession::OpenResult::kNoConnection) {
        m_sink.ShowError(Text("message_errorConnect"), kMessageMs);
        return false;
    }
    // Open results other than kOpen and kNoConnection end the load without a message.
    if (opened != ISqlSession::OpenResult::kOpen)
        return false;
    const SqlSessionCloser closer(session);

    // With the extended protocol no count statement is sent; the total stays 0 until the first row
    // brings the count.
    int total = link.isExtended() ? 0 : ReadCount(session);
    TellWaitNotice(afterRebuild);
    // Stored only after TellWaitNotice, so the notice is decided by the previous load's total.
    m_lastTotal = total;

    m_vehicles.StartLoad();
    const auto started = plat::CurrentClock().Monotonic();
    CEventListProgress progress(total);
    EventRowBatch batch{m_epoch, {}};
    int counted = 0;
    bool first = true;
    bool stopped = false;
    const ISqlSession::ReadResult result =
        session.Read(BuildEventSelectStatement(m_query), [&](const ResultRow& fields) {
            // The count is taken at the first row and the progress restarts with it; an empty
            // result leaves the total at 0.
            if (first && link.isExtended()) {
                total = link.extendedRowCount();
                m_lastTotal = total;
                progress = CEventListProgress(total);
            }
            first = false;
            // Sticky: once the list is no longer wanted, every later row of this result is
            // skipped, even if the flags change back.
            stopped = stopped || !StillWanted();
            if (stopped)
                return;
            EventRow row = MapEventRow(fields, m_context, m_vehicles);
            // Every row moves the paging keys, also the ones not shown: a page of rows the operator
            // may not see must not be fetched again on every pass.
            m_query.lastId = fields.Text(0);
            m_query.lastTime = fields.Text(1);
            if (row.fate == EventRowFate::kHidden)
                return;
            // Rows that are neither hidden nor shown still count toward progress, but they are not
            // added to the list.
            ++counted;
            if (row.fate == EventRowFate::kShown) {
                // After a rebuild the list is loaded from its start, so these rows play no sound;
                // only rows that continue a kept list do.
                if (afterRebuild)
                    row.soundFile.clear();
                batch.rows.push_back(std::move(row));
                // For example, 250 shown rows go out as 100 and 100 here, and the last 50 after
                // the read ends.
                if (batch.rows.size() >= kBatchRows)
                    m_sink.AppendRows(std::exchange(batch, EventRowBatch{m_epoch, {}}));
            }
            if (const std::optional<int> percent = progress.AfterRow(counted)) {
                const double elapsed =
                    std::chrono::duration<double>(plat::CurrentClock().Monotonic() - started).count();
                m_sink.ShowNotice(
                    FormatText(Text("message_loadingPercent"),
                               {*percent, elapsed, progress.RemainingSeconds(counted, elapsed)}),
                    kMessageMs);
            }
        });
    // A failed result still flushes the batch and finishes the load, so the presenter leaves its
    // loading state.
    if (result == ISqlSession::ReadResult::kResultFailed)
        m_sink.ShowError(Text("message_errorSQLGetResult"), kMessageMs);
    if (!batch.rows.empty())
        m_sink.AppendRows(std::move(batch));
    // Vehicle count mode lasts one load: it travels in the end step and is then cleared until the
    // next Rebuild sets it.
    EventLoadEnd end{m_epoch, m_context.vehicleCountMode, m_vehicles.Highest()};
    m_context.vehicleCountMode = false;
    m_sink.FinishLoad(end);
    return result == ISqlSession::ReadResult::kRead;
}
