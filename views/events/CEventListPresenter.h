#pragma once

#include "ui/list/CMyListCtrl.h"
#include "views/events/IEventListSink.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <variant>

#include <QObject>
#include <QPointer>

class IMessageSink;
class ISoundPlayer;

// The UI thread's half of the event list loader: adds the loaded rows to the main list (row
// numbers, flags, row ids), plays their sounds, closes the guest card prompt and picks the guest
// row, and at the end of a load follows the newest row into the user info panel. Rows of an older
// list (see g_eventListEpoch) or arriving after the view was left are dropped.
//
// The loader's results are handled in the order they came, in slices of about kSlice of work with a
// turn of the event loop between two slices: pages of rows that arrive faster than the list takes
// them wait their turn instead of holding the window still.
class CEventListPresenter final : public QObject {
public:
    struct Outputs {
        IMessageSink& messages;
        // Hides the message bar when it still shows the text.
        std::function<void(const std::string&)> hideNotice;
        ISoundPlayer& sounds;
        // The event sounds' folder, ending with '/'.
        std::string soundFolder;
    };

    static constexpr std::chrono::milliseconds kSlice{5};

    CEventListPresenter(CMyListCtrl& list, Outputs outputs);

    void Clear(std::uint64_t epoch);
    void Append(EventRowBatch batch);
    void Finish(const EventLoadEnd& end);
    IMessageSink& Messages() { return m_outputs.messages; }
    void HideNotice(const std::string& text);

private:
    struct ClearStep {
        std::uint64_t epoch = 0;
    };
    using Step = std::variant<ClearStep, EventRowBatch, EventLoadEnd>;

    void Enqueue(Step step);
    void ScheduleSlice();
    void RunSlice();
    void Run(const Step& step);
    void ClearNow(std::uint64_t epoch);
    void AppendNow(const EventRowBatch& batch);
    void FinishNow(const EventLoadEnd& end);
    bool IsCurrent(std::uint64_t epoch) const;
    void FillRow(const EventRow& row, int listRow);
    void NoteGuestRow(const EventRow& row, int listRow);
    bool WasLastRowOnPage() const;
    void FollowNewestRow();

    // Gone with the main window: whatever still arrives then is dropped.
    QPointer<CMyListCtrl> m_list;
    Outputs m_outputs;
    std::deque<Step> m_steps;
    bool m_sliceScheduled = false;
    // The load under way: the list's rows before it, and what its guest rows asked for.
    bool m_loading = false;
    int m_rowsBefore = 0;
    bool m_lastRowWasOnPage = false;
    int m_guestRow = -1;
    bool m_guestRowsLoaded = false;
};

// Hands the loader's results to the presenter on its thread: each call is posted and never waits;
// calls that arrive after the presenter is gone are dropped.
class CPostedEventListSink final : public IEventListSink {
public:
    explicit CPostedEventListSink(CEventListPresenter& presenter) : m_presenter(&presenter) {}

    void ClearRows(std::uint64_t epoch) override;
    void AppendRows(EventRowBatch batch) override;
    void FinishLoad(EventLoadEnd end) override;
    void ShowError(std::string text, int timeoutMs) override;
    void ShowNotice(std::string text, int timeoutMs) override;
    void HideNotice(std::string text) override;

private:
    template <typename Call>
    void Post(Call call);

    CEventListPresenter* m_presenter;
};
