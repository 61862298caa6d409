/*
 * Turns the loader's posted results into changes of the event list on the presenter's thread.
 * CPostedEventListSink queues each call on the presenter. Clear, Append and Finish push steps onto
 * a deque, and RunSlice drains them for about kSlice per turn of the event loop, scheduling itself
 * again while steps remain. Each step is checked against g_eventListEpoch, so rows of an older
 * fill are dropped. The first batch of a load records the list's state, and FinishNow uses it to
 * pick a guest ticket or payment refresh and to decide whether to follow the newest row.
 */
#include "views/events/CEventListPresenter.h"

#include "common/EventListFlags.h"
#include "common/OperatorSession.h"
#include "platform/core/Clock.h"
#include "platform/qt/ISoundPlayer.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/events/EventListState.h"
#include "views/events/EventRowIds.h"
#include "views/events/IEventGuestPanels.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/IViewNeighbours.h"
#include "views/frame/ListColumnIds.h"

#include <QItemSelectionModel>
#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>

namespace {

constexpr std::uint32_t kEventGuestIssued = 65;
constexpr std::uint32_t kEventGuestEntered = 66;

} // namespace

CEventListPresenter::CEventListPresenter(CMyListCtrl& list, Outputs outputs)
    : m_list(&list), m_outputs(std::move(outputs)) {}

// False also once the list is gone (the QPointer is null) or the query is no longer ready.
bool CEventListPresenter::IsCurrent(std::uint64_t epoch) const {
    return m_list != nullptr && g_eventQueryReady && epoch == g_eventListEpoch;
}

// A clear is not filtered on arrival; ClearNow checks the epoch when it runs.
void CEventListPresenter::Clear(std::uint64_t epoch) {
    Enqueue(ClearStep{epoch});
}

// Stale batches are dropped on arrival, before they take queue space; AppendNow checks again,
// because the epoch may move while a batch waits.
void CEventListPresenter::Append(EventRowBatch batch) {
    if (IsCurrent(batch.epoch))
        Enqueue(std::move(batch));
}

void CEventListPresenter::Finish(const EventLoadEnd& end) {
    Enqueue(end);
}

void CEventListPresenter::Enqueue(Step step) {
    m_steps.push_back(std::move(step));
    ScheduleSlice();
}

// At most one RunSlice is queued at a time; the flag is cleared as the slice starts, so steps
// enqueued during it schedule the next one.
void CEventListPresenter::ScheduleSlice() {
    if (m_sliceScheduled)
        return;
    m_sliceScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { RunSlice(); }, Qt::QueuedConnection);
}

void CEventListPresenter::RunSlice() {
    m_sliceScheduled = false;
    const plat::Clock& clock = plat::CurrentClock();
    // With kSlice at 5 ms, steps run until 5 ms have passed; the first step always runs, however
    // long it takes.
    const auto end = clock.Monotonic() + kSlice;
    while (!m_steps.empty()) {
        // Taken off first: a step may run the event loop (a sound, a panel) and come back here.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        Run(step);
        if (clock.Monotonic() >= end)
            break;
    }
    if (!m_steps.empty())
        ScheduleSlice();
}

void CEventListPresenter::Run(const Step& step) {
    if (const auto* clear = std::get_if<ClearStep>(&step))
        ClearNow(clear->epoch);
    else if (const auto* batch = std::get_if<EventRowBatch>(&step))
        AppendNow(*batch);
    else
        FinishNow(std::get<EventLoadEnd>(step));
}

void CEventListPresenter::ClearNow(std::uint64_t epoch) {
    if (m_list == nullptr || epoch != g_eventListEpoch)
        return;
    // The stored event row ids are reset together with the rows.
    m_list->DeleteAllItems();
    ResetEventRowIds();
}

void CEventListPresenter::HideNotice(const std::string& text) {
    if (m_outputs.hideNotice)
        m_outputs.hideNotice(text);
}

void CEventListPresenter::AppendNow(const EventRowBatch& batch) {
    if (!IsCurrent(batch.epoch))
        return;
    // Set by the load's first batch; a load that posts no batch never sets it, so FinishNow skips
    // the guest and follow handling.
    if (!m_loading) {
        m_loading = true;
        m_rowsBefore = m_list->GetItemCount();
        // Measured before this batch's rows go in, since they would move the last row off the
        // page.
        m_lastRowWasOnPage = WasLastRowOnPage();
        m_guestRow = -1;
        m_guestRowsLoaded = false;
    }
    // Repainting is held off while the batch is inserted, so the list repaints once per batch.
    m_list->setUpdatesEnabled(false);
    for (const EventRow& row : batch.rows)
        FillRow(row, m_list->InsertItem(m_list->GetItemCount(), {}));
    m_list->setUpdatesEnabled(true);
    // A sound replaces the one playing: the newest row's is the one heard.
    for (auto row = batch.rows.rbegin(); row != batch.rows.rend(); ++row) {
        if (!row->soundFile.empty()) {
            m_outputs.sounds.PlayFile(m_outputs.soundFolder + row->soundFile);
            break;
        }
    }
}

void CEventListPresenter::FillRow(const EventRow& row, int listRow) {
    // The index column shows a 1-based number with a dot: list row 0 shows "1.".
    m_list->SetItemTextById(listRow, EVENTLIST_COL_INDEX, std::to_string(listRow + 1) + ".");
    for (const auto& [columnId, text] : row.cells.cells)
        m_list->SetItemTextById(listRow, columnId, text);
    // Only the bits inside ROWFLAG_ALL_FLAGS are replaced; other bits of the item data stay. A row
    // with no flags leaves the item untouched.
    if (row.cells.flags != 0)
        m_list->SetRowFlags(listRow, (m_list->GetItemData(listRow) & ~ROWFLAG_ALL_FLAGS) | row.cells.flags);
    StoreEventRowId(*m_list, listRow, row.eventId);
    NoteGuestRow(row, listRow);
}

// A guest card issued at either issuer door closes the prompt. Any guest row marks guest rows as
// loaded. Only an unpaid issued or entered event can become the payment row, when pop-ups are
// allowed and the guest is the last ticket's or the door is the first issuer door. A later
// matching row overwrites an earlier one.
void CEventListPresenter::NoteGuestRow(const EventRow& row, int listRow) {
    IEventGuestPanels& panels = EventGuestPanels();
    const std::array<std::uint32_t, 2> issuerDoors = panels.IssuerDoors();
    if (row.event == kEventGuestIssued && row.doorId != 0 &&
        (row.doorId == issuerDoors[0] || row.doorId == issuerDoors[1]))
        panels.CloseGuestCardPrompt();
    if (row.guestId == 0)
        return;
    m_guestRowsLoaded = true;
    if (g_guestDontPopupPayInWindow || row.guestPaid)
        return;
    if (row.event != kEventGuestIssued && row.event != kEventGuestEntered)
        return;
    if (!panels.MayPopUpPayment())
        return;
    if (row.guestId == panels.LastTicketGuestId() || (row.doorId != 0 && row.doorId == issuerDoors[0]))
        m_guestRow = listRow;
}

// For example, with 20 rows per page, 100 rows and row 80 on top: 20 >= 100 - 80 - 1 = 19, so the
// last row is on the page. The height is clamped to 1 against division by zero, and a -1 from
// rowAt is taken as 0.
bool CEventListPresenter::WasLastRowOnPage() const {
    const int count = m_list->GetItemCount();
    if (count == 0)
        return true;
    const int rowHeight = std::max(1, m_list->RowHeight());
    const int perPage = m_list->viewport()->height() / rowHeight;
    const int top = std::max(0, m_list->rowAt(0));
    return perPage >= count - top - 1;
}

void CEventListPresenter::FinishNow(const EventLoadEnd& end) {
    // Reset even for a stale epoch, so the next load's first batch starts fresh.
    const bool loading = std::exchange(m_loading, false);
    if (!IsCurrent(end.epoch))
        return;
    // The vehicle count row is added even when the load brought no rows.
    if (end.vehicleCountRow) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), {});
        m_list->SetItemTextById(row, EVENTLIST_COL_NUM_VEHICLES_IN_PARKING_LOT,
                                std::to_string(end.highestVehicleCount));
    }
    if (!loading)
        return;
    // A guest ticket to show takes precedence over restarting the payment refresh.
    if (m_guestRow >= 0)
        ViewNeighbours().ShowGuestTicketForEventRow(*m_list, m_guestRow);
    else if (m_guestRowsLoaded)
        EventGuestPanels().RestartPaymentRefresh();
    const bool added = m_list->GetItemCount() > m_rowsBefore;
    // The list follows when it was empty before, or when new rows arrived while its last row was
    // on the page; an operator who scrolled up stays where they are.
    if (m_rowsBefore == 0 || (added && m_lastRowWasOnPage))
        FollowNewestRow();
}

void CEventListPresenter::FollowNewestRow() {
    const int last = m_list->GetItemCount() - 1;
    if (last < 0)
        return;
    m_list->EnsureRowVisible(last);
    m_list->DeselectAll();
    m_list->SetRowSelected(last, true);
    // NoUpdate moves the current index without touching the selection just set.
    m_list->selectionModel()->setCurrentIndex(m_list->model()->index(last, 0), QItemSelectionModel::NoUpdate);
    ViewNeighbours().ShowEventInfo(
        m_list->GetItemTextById(last, EVENTLIST_COL_NOTE), m_list->GetItemTextById(last, EVENTLIST_COL_USER),
        m_list->GetItemTextById(last, EVENTLIST_COL_FIRM),
        m_list->GetItemTextById(last, EVENTLIST_COL_DEPARTMENT), GetEventRowId(*m_list, last));
}

template <typename Call>
void CPostedEventListSink::Post(Call call) {
    QMetaObject::invokeMethod(m_presenter, std::move(call), Qt::QueuedConnection);
}

void CPostedEventListSink::ClearRows(std::uint64_t epoch) {
    CEventListPresenter* presenter = m_presenter;
    Post([presenter, epoch] { presenter->Clear(epoch); });
}

void CPostedEventListSink::AppendRows(EventRowBatch batch) {
    CEventListPresenter* presenter = m_presenter;
    // The lambda is mutable so that the captured batch can be moved again into Append.
    Post([presenter, batch = std::move(batch)]() mutable { presenter->Append(std::move(batch)); });
}

void CPostedEventListSink::FinishLoad(EventLoadEnd end) {
    CEventListPresenter* presenter = m_presenter;
    Post([presenter, end] { presenter->Finish(end); });
}

void CPostedEventListSink::ShowError(std::string text, int timeoutMs) {
    CEventListPresenter* presenter = m_presenter;
    Post(
        [presenter, text = std::move(text), timeoutMs] { presenter->Messages().ShowError(text, timeoutMs); });
}

void CPostedEventListSink::ShowNotice(std::string text, int timeoutMs) {
    CEventListPresenter* presenter = m_presenter;
    Post([presenter, text = std::move(text), timeoutMs] {
        presenter->Messages().ShowNotice(text, timeoutMs);
    });
}

void CPostedEventListSink::HideNotice(std::string text) {
    CEventListPresenter* presenter = m_presenter;
    Post([presenter, text = std::move(text)] { presenter->HideNotice(text); });
}
