/*
 * Test dialog runner that becomes the process runner on construction and puts the previous runner
 * back on destruction. Each Run pops and applies one queued step.
 */
#include "platform/qt/ScriptedDialogRunner.h"

#include "platform/qt/DialogBase.h"

namespace plat {

ScriptedDialogRunner::ScriptedDialogRunner() : m_previous(SetDialogRunner(this)) {}

ScriptedDialogRunner::~ScriptedDialogRunner() {
    SetDialogRunner(m_previous);
}

void ScriptedDialogRunner::QueueStep(Step step) {
    m_steps.push_back(std::move(step));
}

int ScriptedDialogRunner::Run(DialogBase& dialog) {
    ++m_runs;
    // The result is cleared so that a step leaving the dialog open yields 0, not a result from an
    // earlier run.
    dialog.setResult(0);
    if (m_steps.empty())
        return kIdCancel;
    const Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(dialog);
    return dialog.result();
}

} // namespace plat
