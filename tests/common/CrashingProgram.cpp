// A program that installs the crash handler and then fails in the way its first argument names.
// Before a fault in its own code it prints the source line of the faulting statement, so the test can
// compare it with the report. A second argument fixes the clock (seconds since 1970).

#include "common/CrashHandler.h"
#include "platform/core/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

class FixedClock final : public plat::Clock {
public:
    explicit FixedClock(long long epochSeconds) : m_now(std::chrono::seconds(epochSeconds)) {}
    std::chrono::system_clock::time_point Now() const override { return m_now; }
    std::chrono::steady_clock::time_point Monotonic() const override { return {}; }

private:
    std::chrono::system_clock::time_point m_now;
};

void AnnounceLine(int line) {
    std::printf("%d\n", line);
    std::fflush(stdout);
}

// The faults are real ones; the sanitizers must not catch them first.
#define NO_SANITIZE __attribute__((noinline, no_sanitize("address", "undefined")))

NO_SANITIZE void CrashByNullWrite() {
    volatile int* volatile target = nullptr;
    AnnounceLine(__LINE__ + 1);
    *target = 1;
}

NO_SANITIZE int CrashByIntegerDivision(int dividend) {
    volatile int divisor = 0;
    AnnounceLine(__LINE__ + 1);
    return dividend / divisor;
}

NO_SANITIZE void CrashByIllegalInstruction() {
    AnnounceLine(__LINE__ + 1);
    __builtin_trap();
}

volatile int g_recursionLimit = -1; // never reached: the stack runs out first

NO_SANITIZE int CrashByEndlessRecursion(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == g_recursionLimit)
        return 0;
    return CrashByEndlessRecursion(depth + 1) + frame[0];
}

// Reading a mapped page that lies beyond the end of its file.
NO_SANITIZE int CrashByReadingPastMappedFile() {
    const int file = memfd_create("empty", 0);
    const long page = sysconf(_SC_PAGESIZE);
    void* mapped = mmap(nullptr, static_cast<std::size_t>(page), PROT_READ, MAP_SHARED, file, 0);
    if (mapped == MAP_FAILED)
        return 2;
    AnnounceLine(__LINE__ + 1);
    return *static_cast<volatile char*>(mapped);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    static FixedClock* clock = nullptr;
    if (argc > 2) {
        clock = new FixedClock(std::atoll(argv[2]));
        plat::SetClock(clock);
    }
    InstallCrashHandler();

    const std::string mode = argv[1];
    if (mode == "null-write")
        CrashByNullWrite();
    else if (mode == "divide-by-zero")
        return CrashByIntegerDivision(argc);
    else if (mode == "illegal-instruction")
        CrashByIllegalInstruction();
    else if (mode == "stack-overflow")
        return CrashByEndlessRecursion(0);
    else if (mode == "past-mapped-file")
        return CrashByReadingPastMappedFile();
    else if (mode == "abort")
        std::abort();
    return 3;
}
