#pragma once

#include "views/events/IEventListSink.h"

#include <string>
#include <vector>

// The list side of the event list loader for tests: keeps the rows and ends of the loads and the
// messages ("error: ...", "notice: ...", "hide: ...").
class RecordingEventSink final : public IEventListSink {
public:
    void ClearRows(std::uint64_t /*epoch*/) override { ++clears; }
    void AppendRows(EventRowBatch batch) override {
        for (EventRow& row : batch.rows)
            rows.push_back(std::move(row));
    }
    void FinishLoad(EventLoadEnd end) override { ends.push_back(end); }
    void ShowError(std::string text, int /*timeoutMs*/) override { messages.push_back("error: " + text); }
    void ShowNotice(std::string text, int /*timeoutMs*/) override { messages.push_back("notice: " + text); }
    void HideNotice(std::string text) override { messages.push_back("hide: " + text); }

    int clears = 0;
    std::vector<EventRow> rows;
    std::vector<EventLoadEnd> ends;
    std::vector<std::string> messages;
};
