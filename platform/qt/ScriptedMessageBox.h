#pragma once

#include "platform/qt/IMessageBox.h"

#include <deque>
#include <vector>

namespace plat {

// A message box for tests: records every request and answers from a queue; with the queue empty it
// answers as Enter would (the default button). Installed for the process while it lives.
class ScriptedMessageBox final : public IMessageBox {
public:
    ScriptedMessageBox();
    ~ScriptedMessageBox() override;
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    void QueueAnswer(MessageAnswer answer);
    const std::vector<MessageRequest>& Shown() const { return m_shown; }

    MessageAnswer Show(QWidget* parent, const MessageRequest& request) override;

private:
    IMessageBox* m_previous;
    std::deque<MessageAnswer> m_answers;
    std::vector<MessageRequest> m_shown;
};

} // namespace plat
