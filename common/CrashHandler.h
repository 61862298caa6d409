#pragma once

#include <csignal>

// The crash log. On a fatal signal (segmentation fault, bus error, illegal instruction, floating-point
// error, trap, abort) a report is appended to "ExceptionLog.txt" in the program's folder, or in the
// user's state folder when that cannot be written, and the process ends at once with exit status
// 128 + signal, leaving no core dump behind. Install it first thing in main(), before the
// application object; it stays for the whole run. The alternate signal stack that lets a stack
// overflow be reported belongs to the installing thread.
void InstallCrashHandler();

// The signal handler itself: writes the report and ends the process.
void CrashExceptionFilter(int signalNumber, siginfo_t* info, void* context);
