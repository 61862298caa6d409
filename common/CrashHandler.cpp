#include "common/CrashHandler.h"

#include "common/CrashReport.h"
#include "common/CrashSymbol.h"
#include "platform/core/Clock.h"
#include "platform/core/UserPaths.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
// The time, the module and above all the symbols are read through library code that may wait for a
// lock the crashed code holds (a crash inside the loader, say). After this many seconds the most
// complete report ready by then is written and the process ends all the same.
constexpr unsigned kReportSeconds = 10;
constexpr std::size_t kPathCapacity = 4096;

// Everything the handler needs is prepared at installation or kept in static storage: the handler
// must not depend on the heap or on locks the crashed code may hold.
alignas(16) char s_alternateStack[512 * 1024];
char s_programPath[kPathCapacity];
char s_logPath[kPathCapacity];
char s_fallbackLogPath[kPathCapacity];

// The report grows in steps; each step has its own buffer, so a watchdog that fires mid-step still
// finds the previous one whole.
char s_reportWithoutModule[kCrashReportCapacity];
char s_reportWithoutSymbol[kCrashReportCapacity];
char s_fullReport[kCrashReportCapacity];
char s_entry[kCrashReportCapacity + 128];
std::atomic<const char*> s_readyReport{nullptr};
std::atomic<bool> s_reportWritten{false};
std::atomic<pid_t> s_crashingThread{0};
std::atomic<int> s_crashSignal{0};

bool CopyPath(char* target, const std::string& text) {
    if (text.empty() || text.size() >= kPathCapacity)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

void PreparePaths() {
    CopyPath(s_programPath, plat::ProgramPath());
    if (const std::string folder = plat::ProgramFolder(); !folder.empty())
        CopyPath(s_logPath, folder + "/ExceptionLog.txt");
    if (const std::string state = plat::UserStateDir(); !state.empty())
        CopyPath(s_fallbackLogPath, state + "/ExceptionLog.txt");
}

void UseAlternateStack() {
    stack_t stack{};
    stack.ss_sp = s_alternateStack;
    stack.ss_size = sizeof(s_alternateStack);
    sigaltstack(&stack, nullptr);
}

void SetHandler(int signalNumber, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    // NODEFER: a fault inside the handler itself must reach it again (it then writes the plain
    // report) instead of killing the process with the signal blocked.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

std::uintptr_t ProgramCounterOf(const void* context) {
    const auto* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.pc);
#else
    (void)machine;
    return 0;
#endif
}

std::uintptr_t StackPointerOf(const void* context) {
    const auto* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RSP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_ESP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine->uc_mcontext.sp);
#else
    (void)machine;
    return 0;
#endif
}

void FillLocalTime(CrashReportFields& fields) {
    const std::time_t now = std::chrono::system_clock::to_time_t(plat::CurrentClock().Now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return;
    fields.year = static_cast<unsigned>(local.tm_year + 1900);
    fields.month = static_cast<unsigned>(local.tm_mon + 1);
    fields.day = static_cast<unsigned>(local.tm_mday);
    fields.hour = static_cast<unsigned>(local.tm_hour);
    fields.minute = static_cast<unsigned>(local.tm_min);
    fields.second = static_cast<unsigned>(local.tm_sec);
}

const char* ModuleNameOf(std::uintptr_t address) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_fname == nullptr)
        return "";
    // The program itself is named as it was started (argv[0]); its full path says more.
    if (info.dli_fname[0] != '/' && s_programPath[0] != '\0')
        return s_programPath;
    return info.dli_fname;
}

bool AppendToFile(const char* path, const char* text, std::size_t length) {
    if (path[0] == '\0')
        return false;
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    flock(file, LOCK_EX); // a second crashing instance waits instead of interleaving
    while (length > 0) {
        const ssize_t written = write(file, text, length);
        if (written <= 0)
            break;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
    close(file);
    return length == 0;
}

[[noreturn]] void WriteReportAndEnd(const char* report) {
    if (!s_reportWritten.exchange(true)) {
        const std::size_t length = FormatCrashLogEntry(report, s_entry, sizeof(s_entry));
        if (!AppendToFile(s_logPath, s_entry, length))
            AppendToFile(s_fallbackLogPath, s_entry, length);
    }
    _exit(128 + s_crashSignal.load());
}

// Writing the report took too long or faulted itself: what is ready goes out.
[[noreturn]] void WriteReadyReportAndEnd() {
    if (const char* report = s_readyReport.load(); report != nullptr)
        WriteReportAndEnd(report);
    _exit(128 + s_crashSignal.load());
}

void WatchdogExpired(int, siginfo_t*, void*) {
    WriteReadyReportAndEnd();
}

void Publish(const CrashReportFields& fields, char* buffer) {
    FormatCrashReport(fields, buffer, kCrashReportCapacity);
    s_readyReport.store(buffer);
}

// Only the first crashing thread writes; a fault of that thread while it writes falls back to the
// report ready by then; other threads wait for the process to end.
void ClaimCrash() {
    const pid_t self = gettid();
    pid_t expected = 0;
    if (s_crashingThread.compare_exchange_strong(expected, self))
        return;
    if (expected == self)
        WriteReadyReportAndEnd();
    for (;;)
        pause();
}

} // namespace

void CrashExceptionFilter(int signalNumber, siginfo_t* info, void* context) {
    ClaimCrash();
    s_crashSignal.store(signalNumber);
    SetHandler(SIGALRM, WatchdogExpired);
    alarm(kReportSeconds);

    CrashReportFields fields;
    const auto faultAddress = reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr);
    const std::uintptr_t programCounter = context != nullptr ? ProgramCounterOf(context) : 0;
    const std::uintptr_t stackPointer = context != nullptr ? StackPointerOf(context) : 0;
    fields.kind =
        CrashKindFromSignal(signalNumber, info != nullptr ? info->si_code : 0, faultAddress, stackPointer);
    fields.address = programCounter != 0 ? programCounter : faultAddress;
    FillLocalTime(fields);
    Publish(fields, s_reportWithoutModule);
    fields.moduleName = ModuleNameOf(fields.address);
    Publish(fields, s_reportWithoutSymbol);

    const CrashSymbol symbol = LookUpCrashSymbol(fields.address);
    fields.symbolName = symbol.name;
    fields.symbolOffset = symbol.offset;
    fields.sourceFile = symbol.sourceFile;
    fields.sourceLine = symbol.sourceLine;
    Publish(fields, s_fullReport);
    alarm(0);
    WriteReportAndEnd(s_fullReport);
}

void InstallCrashHandler() {
    PreparePaths();
    tzset(); // the time zone is read now, not by the handler
    UseAlternateStack();
    for (const int signalNumber : kFatalSignals)
        SetHandler(signalNumber, CrashExceptionFilter);
}
