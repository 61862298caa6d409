#pragma once

#include "views/frame/IMessageSink.h"

#include <QPointer>

class CMessageBar;

// Messages into a message bar; nothing while there is none (before the start-up made it, after exit).
class CMessageBarSink final : public IMessageSink {
public:
    explicit CMessageBarSink(const QPointer<CMessageBar>& bar) : m_bar(bar) {}

    void ShowError(const std::string& text, int timeoutMs = kDefaultTimeoutMs) override;
    void ShowNotice(const std::string& text, int timeoutMs = kDefaultTimeoutMs) override;

private:
    const QPointer<CMessageBar>& m_bar;
};
