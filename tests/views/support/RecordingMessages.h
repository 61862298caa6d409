#pragma once

#include "views/frame/IMessageSink.h"

#include <string>
#include <vector>

// The message bar of a test: every message as "error: text" or "notice: text".
class RecordingMessages final : public IMessageSink {
public:
    const std::vector<std::string>& Shown() const { return m_shown; }
    void ShowError(const std::string& text, int /*timeoutMs*/ = kDefaultTimeoutMs) override {
        m_shown.push_back("error: " + text);
    }
    void ShowNotice(const std::string& text, int /*timeoutMs*/ = kDefaultTimeoutMs) override {
        m_shown.push_back("notice: " + text);
    }

private:
    std::vector<std::string> m_shown;
};
