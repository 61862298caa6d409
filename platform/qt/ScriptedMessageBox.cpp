/*
 * Test message box that is installed for the process while it lives. Show logs each request and
 * returns the queued answers in order; once the queue is empty it returns the request's
 * DefaultAnswer.
 */
#include "platform/qt/ScriptedMessageBox.h"

namespace plat {

ScriptedMessageBox::ScriptedMessageBox() : m_previous(SetMessageBox(this)) {}

ScriptedMessageBox::~ScriptedMessageBox() {
    SetMessageBox(m_previous);
}

void ScriptedMessageBox::QueueAnswer(MessageAnswer answer) {
    m_answers.push_back(answer);
}

MessageAnswer ScriptedMessageBox::Show(QWidget* /*parent*/, const MessageRequest& request) {
    m_shown.push_back(request);
    if (m_answers.empty())
        return DefaultAnswer(request);
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace plat
