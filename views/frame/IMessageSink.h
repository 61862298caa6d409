#pragma once

#include <string>

// The main window's message bar as the views use it: errors and notices that stay a while and fade.
class IMessageSink {
public:
    static constexpr int kDefaultTimeoutMs = 3000;

    virtual ~IMessageSink() = default;
    virtual void ShowError(const std::string& text, int timeoutMs = kDefaultTimeoutMs) = 0;
    virtual void ShowNotice(const std::string& text, int timeoutMs = kDefaultTimeoutMs) = 0;
};
