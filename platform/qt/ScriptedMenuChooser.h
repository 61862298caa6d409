#pragma once

#include "platform/qt/IMenuChooser.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>

namespace plat {

// A menu chooser for tests: records each menu with its position and picks from a queue of answers;
// with the queue empty the menu is dismissed. As with a real menu, an id that is not an enabled
// command of the menu shown comes back as 0. Installed for the process while it lives.
class ScriptedMenuChooser final : public IMenuChooser {
public:
    struct ShownMenu {
        PopupMenu menu;
        QPoint globalPosition;
    };

    ScriptedMenuChooser();
    ~ScriptedMenuChooser() override;
    ScriptedMenuChooser(const ScriptedMenuChooser&) = delete;
    ScriptedMenuChooser& operator=(const ScriptedMenuChooser&) = delete;

    void QueueId(unsigned id);
    // Picks the command with this text when the menu shows; dismisses it when there is none.
    void QueueText(std::string text);
    void QueueDismiss();
    void QueueAnswer(std::function<unsigned(const PopupMenu&)> answer);

    const std::vector<ShownMenu>& Shown() const { return m_shown; }

    unsigned Choose(QWidget* parent, const PopupMenu& menu, const QPoint& globalPosition) override;

private:
    IMenuChooser* m_previous;
    std::deque<std::function<unsigned(const PopupMenu&)>> m_answers;
    std::vector<ShownMenu> m_shown;
};

} // namespace plat
