#pragma once

#include "platform/qt/IDialogRunner.h"

#include <deque>
#include <functional>

namespace plat {

// A dialog runner for tests: each run hands the dialog to the next queued step, which works its
// controls as an operator would; the run's result is the dialog's result afterwards (0 while it is
// still open). With the queue empty the dialog is cancelled. Installed for the process while it lives.
class ScriptedDialogRunner final : public IDialogRunner {
public:
    using Step = std::function<void(DialogBase&)>;

    ScriptedDialogRunner();
    ~ScriptedDialogRunner() override;
    ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
    ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

    void QueueStep(Step step);
    int Runs() const { return m_runs; }

    int Run(DialogBase& dialog) override;

private:
    IDialogRunner* m_previous;
    std::deque<Step> m_steps;
    int m_runs = 0;
};

} // namespace plat
