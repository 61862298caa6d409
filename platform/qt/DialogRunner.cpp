/*
 * Keeps an atomically swappable runner pointer; when none is installed, a static runner calling
 * exec() is used, and RunModal dispatches through whichever runner is current at the call.
 */
#include "platform/qt/DialogBase.h"
#include "platform/qt/IDialogRunner.h"

#include <atomic>

namespace plat {

namespace {

class ExecRunner final : public IDialogRunner {
public:
    int Run(DialogBase& dialog) override { return dialog.exec(); }
};

ExecRunner g_execRunner;
// Null means the exec() fallback; acquire and release ordering make an installed runner's setup
// visible to the thread that loads it.
std::atomic<IDialogRunner*> g_runner{nullptr};

} // namespace

IDialogRunner& CurrentDialogRunner() {
    IDialogRunner* installed = g_runner.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : g_execRunner;
}

IDialogRunner* SetDialogRunner(IDialogRunner* runner) {
    return g_runner.exchange(runner, std::memory_order_acq_rel);
}

int RunModal(DialogBase& dialog) {
    return CurrentDialogRunner().Run(dialog);
}

} // namespace plat
