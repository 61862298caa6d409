/*
 * Passes errors and notices to the message bar, flagged as error or not, and drops them while the
 * bar pointer is null.
 */
#include "views/frame/CMessageBarSink.h"

#include "ui/controls/CMessageBar.h"

void CMessageBarSink::ShowError(const std::string& text, int timeoutMs) {
    if (m_bar != nullptr)
        m_bar->Show(text, true, timeoutMs);
}

void CMessageBarSink::ShowNotice(const std::string& text, int timeoutMs) {
    if (m_bar != nullptr)
        m_bar->Show(text, false, timeoutMs);
}
