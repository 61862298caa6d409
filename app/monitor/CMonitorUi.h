#pragma once

#include "app/monitor/IMonitorResults.h"
#include "ui/list/CMyListCtrl.h"

#include <functional>

#include <QObject>
#include <QPointer>

class IMessageSink;
class ISoundPlayer;

// The UI thread's half of the monitor thread: applies each job's results to the window, or drops
// them when their view or panel is no longer there. The panels that show life signals and occupancy
// are reached through one call each.
class CMonitorUi final : public QObject, public IMonitorResults {
public:
    struct Outputs {
        QPointer<CMyListCtrl> mainList;
        IMessageSink& messages;
        ISoundPlayer& sounds;
        // The card-learning counter field shows the count.
        std::function<void(int count)> showLearnedCount;
        // The anti-passback view's button blinks, or stops.
        std::function<void(bool on)> blinkAntiPassbackButton;
        std::function<void(const std::vector<LifeSignalRow>&)> showLifeSignals;
        std::function<void(std::vector<CAreaOccupancyRow>)> showAreaOccupancy;
        std::function<void(std::vector<CFirmOccupancyRow>)> showFirmVehicles;
        // The view the window shows now; results for another view are dropped.
        std::function<int()> currentView;
    };

    explicit CMonitorUi(Outputs outputs) : m_outputs(std::move(outputs)) {}

    void CardsLearned(LearnedCards cards) override;
    void WorktimeRecalcPending(unsigned count, std::string oldestDate) override;
    void PrinterTapeLow(std::vector<std::string> doorNames) override;
    void LifeSignals(std::vector<LifeSignalRow> rows) override;
    void NtakErrors() override;
    void AntiPassbackErrors(bool present) override;
    void AreaOccupancy(std::vector<CAreaOccupancyRow> rows) override;
    void FirmVehicles(std::vector<CFirmOccupancyRow> rows) override;

private:
    int CurrentView() const;

    Outputs m_outputs;
};

// Posts the monitor thread's results to the UI: every call returns at once; results that arrive
// after the UI half is gone are dropped.
class CPostedMonitorResults final : public IMonitorResults {
public:
    explicit CPostedMonitorResults(CMonitorUi& ui) : m_ui(&ui) {}

    void CardsLearned(LearnedCards cards) override;
    void WorktimeRecalcPending(unsigned count, std::string oldestDate) override;
    void PrinterTapeLow(std::vector<std::string> doorNames) override;
    void LifeSignals(std::vector<LifeSignalRow> rows) override;
    void NtakErrors() override;
    void AntiPassbackErrors(bool present) override;
    void AreaOccupancy(std::vector<CAreaOccupancyRow> rows) override;
    void FirmVehicles(std::vector<CFirmOccupancyRow> rows) override;

private:
    template <typename Call>
    void Post(Call call);

    CMonitorUi* m_ui;
};
