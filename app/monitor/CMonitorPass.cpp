/*
 * Runs one pass of the monitor thread's database checks and hands what they find to
 * IMonitorResults. Run keeps a copy of the inputs for the jobs, decides up front which jobs are
 * due, and calls them in a fixed order, checking before each one whether the thread should stop.
 * Most jobs go through OnSlot, which holds the shared lock, opens the session and closes it when
 * the job returns. The worktime count is kept between passes so that a notice can be decided on.
 */
#include "app/monitor/CMonitorPass.h"

#include "app/monitor/CardLearning.h"
#include "app/monitor/IMonitorResults.h"
#include "app/monitor/MonitorJobs.h"
#include "common/RightFlags.h"
#include "views/events/CEventListLoader.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"
#include "views/frame/MainListView.h"

void CMonitorPass::Run(const MonitorInputs& inputs) {
    m_inputs = inputs;
    const bool eventsShown = inputs.currentView == kViewEventList;
    const bool panelsFree = !inputs.viewSwitching;
    // Each entry pairs whether the job is due with the member to call. All conditions are
    // evaluated once, from the inputs as they arrived, before any job runs.
    const std::pair<bool, void (CMonitorPass::*)()> jobs[] = {
        {inputs.currentView == kViewUsers && inputs.learningMode != 0 && inputs.learningReader != 0,
         &CMonitorPass::LearnCards},
        {eventsShown && inputs.eventQueryReady && m_link.eventLoader != nullptr, &CMonitorPass::LoadEvents},
        {inputs.currentView == kViewWorktime, &CMonitorPass::CheckWorktime},
        {eventsShown && HasRight(inputs.viewRights, RightMask::kTickets), &CMonitorPass::CheckEventAlerts},
        {panelsFree && HasRight(inputs.viewRights, RightMask::kAntiPassback),
         &CMonitorPass::CheckAntiPassback},
        {panelsFree && inputs.areaPanelShown, &CMonitorPass::ReadAreaOccupancy},
        {panelsFree && inputs.firmPanelShown, &CMonitorPass::ReadFirmVehicles},
    };
    for (const auto& [due, job] : jobs) {
        // The stop request is checked before every entry, due or not, so it ends the pass between
        // jobs but never inside one.
        if (Stopping())
            return;
        if (!due)
            continue;
        (this->*job)();
    }
}

bool CMonitorPass::OnSlot(const std::function<void()>& job) {
    const std::lock_guard lock(m_link.lock);
    if (m_link.session.Open() != ISqlSession::OpenResult::kOpen)
        return false;
    // The closer is destroyed before the lock_guard, so the session is closed while the lock is
    // still held.
    const SqlSessionCloser closer(m_link.session);
    job();
    return true;
}

void CMonitorPass::LearnCards() {
    const MonitorInputs& inputs = m_inputs;
    // The shared last-event id is read once. Rows after it are scanned, and lastId follows every
    // row, including rows from other doors.
    std::uint32_t startId = g_cardLearningLastEventId;
    std::uint32_t lastId = startId;
    LearnedCards cards{inputs.learningMode, inputs.learningReader, inputs.learningReaderDoorId, {}};
    OnSlot([&] {
        m_link.session.Read(BuildUnrecognisedCardsStatement(startId), [&](const ResultRow& row) {
            lastId = row.Unsigned(0);
            if (row.Unsigned(1) != inputs.learningReaderDoorId)
                return;
            // A note without its code teaches nothing; the event still counts as read.
            if (const std::optional<std::uint32_t> code = CardCodeFromNote(row.Text(2)))
                cards.codes.push_back(*code);
        });
    });
    if (lastId == startId)
        return;
    // A reader chosen meanwhile reset the id: this pass's cards belong to the old choice.
    if (!g_cardLearningLastEventId.compare_exchange_strong(startId, lastId))
        return;
    // Cards are reported only after the id has been advanced, so a later pass does not learn the
    // same events again.
    if (!cards.codes.empty())
        m_results.CardsLearned(std::move(cards));
}

void CMonitorPass::LoadEvents() {
    const std::lock_guard lock(m_link.lock);
    // Unlike the other jobs, no slot is opened here; the loader is given the locked session as it
    // is.
    m_link.eventLoader->Load(m_link.session, m_link.loadLink);
}

void CMonitorPass::CheckWorktime() {
    OnSlot([&] {
        bool first = true;
        m_link.session.Read(kWorktimeRecalcStatement, [&](const ResultRow& row) {
            // Only the first row counts. The previous count is kept so that ShowsWorktimeNotice
            // can compare it with the new one.
            if (!first)
                return;
            first = false;
            const unsigned previous = m_worktimeRecalcCount;
            m_worktimeRecalcCount = row.Unsigned(0);
            if (ShowsWorktimeNotice(previous, m_worktimeRecalcCount))
                m_results.WorktimeRecalcPending(m_worktimeRecalcCount, WorktimeNoticeDate(row.Text(1)));
        });
    });
}

void CMonitorPass::CheckEventAlerts() {
    OnSlot([&] {
        std::vector<std::string> doors;
        m_link.session.Read(kPrinterTapeStatement,
                            [&](const ResultRow& row) { doors.push_back(row.Text(0)); });
        if (!doors.empty())
            m_results.PrinterTapeLow(std::move(doors));
        std::vector<LifeSignalRow> signals;
        const ISqlSession::ReadResult read =
            m_link.session.Read(kLifeSignalsStatement, [&](const ResultRow& row) {
                signals.push_back({row.Unsigned(0) == 1, row.Unsigned(1), row.Text(2), row.Text(3),
                                   row.Text(4), row.Text(5)});
            });
        // Life signals are reported only when the read completed and brought at least one row.
        if (read == ISqlSession::ReadResult::kRead && !signals.empty())
            m_results.LifeSignals(std::move(signals));
        std::uint32_t errors = 0;
        m_link.session.Read(kNtakErrorsStatement, [&](const ResultRow& row) { errors = row.Unsigned(0); });
        // Only the last row's count is kept, and any count above zero raises a single notice.
        if (errors > 0)
            m_results.NtakErrors();
    });
}

void CMonitorPass::CheckAntiPassback() {
    bool present = false;
    OnSlot([&] {
        m_link.session.Read(kAntiPassbackStatement, [&](const ResultRow& /*row*/) { present = true; });
    });
    // This is reported on every pass, even when the slot could not be opened; `present` then stays
    // false.
    m_results.AntiPassbackErrors(present);
}

void CMonitorPass::ReadAreaOccupancy() {
    OnSlot([&] {
        std::vector<CAreaOccupancyRow> rows;
        const ISqlSession::ReadResult read =
            m_link.session.Read(kAreaOccupancyStatement, [&](const ResultRow& row) {
                rows.push_back(
                    {false, IdReferenceText(row.Unsigned(0), row.Text(1)), row.Signed(2), row.Signed(3)});
            });
        // A successful read with no rows still passes an empty list.
        if (read == ISqlSession::ReadResult::kRead)
            m_results.AreaOccupancy(std::move(rows));
    });
}

void CMonitorPass::ReadFirmVehicles() {
    OnSlot([&] {
        std::vector<CFirmOccupancyRow> rows;
        const ISqlSession::ReadResult read =
            m_link.session.Read(kFirmVehiclesStatement, [&](const ResultRow& row) {
                rows.push_back({false, IdReferenceText(row.Unsigned(0), row.Text(1)), row.Signed(2)});
            });
        // As with the areas, a failed read passes nothing on.
        if (read == ISqlSession::ReadResult::kRead)
            m_results.FirmVehicles(std::move(rows));
    });
}
