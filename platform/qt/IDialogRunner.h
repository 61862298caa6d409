#pragma once

namespace plat {

class DialogBase;

// Runs a prepared dialog modally and returns its result (the id passed to EndDialog). Code that opens
// a modal dialog of its own goes through the current runner, so that a test can work the real dialog
// and end it instead of blocking in its event loop.
class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    virtual int Run(DialogBase& dialog) = 0;
};

// The runner in use: exec() unless another was installed.
IDialogRunner& CurrentDialogRunner();
// Installs a runner for the process (nullptr restores exec()) and returns the one installed before.
// Not owned.
IDialogRunner* SetDialogRunner(IDialogRunner* runner);

// Shorthand for CurrentDialogRunner().Run.
int RunModal(DialogBase& dialog);

} // namespace plat
