/*
 * Test popup-menu chooser that is installed for the process while it lives. Each queued answer is
 * a function of the menu shown, so an answer by text is resolved against that menu when Choose
 * runs. Choose logs the menu and position, applies the next answer, and keeps the id only when it
 * names an enabled command.
 */
#include "platform/qt/ScriptedMenuChooser.h"

#include <utility>

namespace plat {

ScriptedMenuChooser::ScriptedMenuChooser() : m_previous(SetMenuChooser(this)) {}

ScriptedMenuChooser::~ScriptedMenuChooser() {
    SetMenuChooser(m_previous);
}

void ScriptedMenuChooser::QueueId(unsigned id) {
    m_answers.push_back([id](const PopupMenu&) { return id; });
}

void ScriptedMenuChooser::QueueText(std::string text) {
    // A text that is not found gives id 0.
    m_answers.push_back(
        [text = std::move(text)](const PopupMenu& menu) { return menu.FindIdByText(text).value_or(0); });
}

void ScriptedMenuChooser::QueueDismiss() {
    // Id 0 is also what Choose returns when the queue is empty.
    QueueId(0);
}

void ScriptedMenuChooser::QueueAnswer(std::function<unsigned(const PopupMenu&)> answer) {
    m_answers.push_back(std::move(answer));
}

unsigned ScriptedMenuChooser::Choose(QWidget* /*parent*/, const PopupMenu& menu,
                                     const QPoint& globalPosition) {
    // The menu and position are logged before anything is answered, so menus shown to an empty
    // queue are recorded too.
    m_shown.push_back({menu, globalPosition});
    if (m_answers.empty())
        return 0;
    const auto answer = std::move(m_answers.front());
    m_answers.pop_front();
    // A real menu can only return an enabled command that it showed.
    const unsigned id = answer(menu);
    // For example, a queued id 7 that names a disabled command comes back as 0.
    const PopupMenuItem* command = menu.FindCommand(id);
    return command != nullptr && command->enabled ? id : 0;
}

} // namespace plat
