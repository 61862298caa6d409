/*
 * Applies the monitor thread's results on the UI thread, and carries them there. Each
 * CPostedMonitorResults call moves its payload into a lambda queued to the CMonitorUi object's
 * thread. There the matching CMonitorUi method checks the current view or whether its callback is
 * set, then updates the window or drops the result.
 */
#include "app/monitor/CMonitorUi.h"

#include "app/monitor/CardLearning.h"
#include "app/monitor/CardLearningApply.h"
#include "common/CFilterBarState.h"
#include "common/CLanguageTable.h"
#include "common/SafeFormat.h"
#include "platform/qt/ISoundPlayer.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/IMessageSink.h"
#include "views/frame/MainListView.h"

#include <QMetaObject>

namespace {

constexpr int kMessageMs = 3000;

} // namespace

int CMonitorUi::CurrentView() const {
    // Without a currentView callback the view is -1, which matches no view, so every view-gated
    // result is dropped.
    return m_outputs.currentView ? m_outputs.currentView() : -1;
}

void CMonitorUi::CardsLearned(LearnedCards cards) {
    const FilterBarSnapshot bar = g_filterBarState.Read();
    // Cards read for a mode, reader or door that the filter bar no longer shows are dropped, as
    // are all cards when the users view or its list is gone.
    const bool sameChoice = bar.cardLearningMode == cards.mode && bar.cardLearningReader == cards.reader &&
                            bar.cardLearningReaderDoorId == cards.readerDoorId;
    if (CurrentView() != kViewUsers || !sameChoice || m_outputs.mainList == nullptr)
        return;
    bool learned = false;
    // Each applied card moves the shared count and shows it; a card with no row to take it is
    // skipped. With the count at 5 and two cards applied, the field shows 6, then 7, and one
    // notice sounds for the batch.
    for (const std::uint32_t code : cards.codes) {
        if (!ApplyLearnedCard(*m_outputs.mainList, cards.mode, code))
            continue;
        learned = true;
        const int count = ++g_cardLearningCount;
        if (m_outputs.showLearnedCount)
            m_outputs.showLearnedCount(count);
    }
    if (learned)
        m_outputs.sounds.PlayNotice();
}

void CMonitorUi::WorktimeRecalcPending(unsigned count, std::string oldestDate) {
    if (CurrentView() != kViewWorktime)
        return;
    m_outputs.messages.ShowNotice(FormatLanguageText("message_worktimeRecalcInfo", {count, oldestDate}),
                                  kMessageMs);
}

void CMonitorUi::PrinterTapeLow(std::vector<std::string> doorNames) {
    if (CurrentView() != kViewEventList)
        return;
    std::string text = "Nyomtatószalag csere szükséges:";
    // Each door adds a space, its name and a semicolon: doors A and B append " A; B;" to the
    // prefix; an empty list leaves the prefix alone.
    for (const std::string& name : doorNames)
        text += " " + name + ";";
    m_outputs.messages.ShowError(text, kMessageMs);
}

void CMonitorUi::LifeSignals(std::vector<LifeSignalRow> rows) {
    if (CurrentView() == kViewEventList && m_outputs.showLifeSignals)
        m_outputs.showLifeSignals(rows);
}

void CMonitorUi::NtakErrors() {
    if (CurrentView() == kViewEventList)
        m_outputs.messages.ShowError("NTAK adatszolgáltatás hiba!", kMessageMs);
}

// These last results are not tied to a view; they reach their panel whenever its callback is set.
void CMonitorUi::AntiPassbackErrors(bool present) {
    if (m_outputs.blinkAntiPassbackButton)
        m_outputs.blinkAntiPassbackButton(present);
}

void CMonitorUi::AreaOccupancy(std::vector<CAreaOccupancyRow> rows) {
    if (m_outputs.showAreaOccupancy)
        m_outputs.showAreaOccupancy(std::move(rows));
}

void CMonitorUi::FirmVehicles(std::vector<CFirmOccupancyRow> rows) {
    if (m_outputs.showFirmVehicles)
        m_outputs.showFirmVehicles(std::move(rows));
}

template <typename Call>
void CPostedMonitorResults::Post(Call call) {
    // With the UI object as context and a queued connection, Qt runs the call in that object's
    // thread's event loop and never waits here; a call whose context object is destroyed before it
    // runs is not delivered.
    QMetaObject::invokeMethod(m_ui, std::move(call), Qt::QueuedConnection);
}

void CPostedMonitorResults::CardsLearned(LearnedCards cards) {
    // Only the UI pointer is captured, so the queued call does not need this poster to outlive it;
    // mutable lets the payload be moved out again.
    CMonitorUi* ui = m_ui;
    Post([ui, cards = std::move(cards)]() mutable { ui->CardsLearned(std::move(cards)); });
}

void CPostedMonitorResults::WorktimeRecalcPending(unsigned count, std::string oldestDate) {
    CMonitorUi* ui = m_ui;
    Post([ui, count, oldestDate = std::move(oldestDate)]() mutable {
        ui->WorktimeRecalcPending(count, std::move(oldestDate));
    });
}

void CPostedMonitorResults::PrinterTapeLow(std::vector<std::string> doorNames) {
    CMonitorUi* ui = m_ui;
    Post([ui, doorNames = std::move(doorNames)]() mutable { ui->PrinterTapeLow(std::move(doorNames)); });
}

void CPostedMonitorResults::LifeSignals(std::vector<LifeSignalRow> rows) {
    CMonitorUi* ui = m_ui;
    Post([ui, rows = std::move(rows)]() mutable { ui->LifeSignals(std::move(rows)); });
}

void CPostedMonitorResults::NtakErrors() {
    CMonitorUi* ui = m_ui;
    Post([ui] { ui->NtakErrors(); });
}

void CPostedMonitorResults::AntiPassbackErrors(bool present) {
    CMonitorUi* ui = m_ui;
    Post([ui, present] { ui->AntiPassbackErrors(present); });
}

void CPostedMonitorResults::AreaOccupancy(std::vector<CAreaOccupancyRow> rows) {
    CMonitorUi* ui = m_ui;
    Post([ui, rows = std::move(rows)]() mutable { ui->AreaOccupancy(std::move(rows)); });
}

void CPostedMonitorResults::FirmVehicles(std::vector<CFirmOccupancyRow> rows) {
    CMonitorUi* ui = m_ui;
    Post([ui, rows = std::move(rows)]() mutable { ui->FirmVehicles(std::move(rows)); });
}
