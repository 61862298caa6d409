#pragma once

#include <cstddef>
#include <cstdint>

// The kinds of fatal fault the crash log tells apart. The names follow the exception texts of the
// log; several kinds have no signal that produces them here and keep their text for completeness.
enum class CrashKind {
    GuardPage,
    DatatypeMisalignment,
    Breakpoint,
    SingleStep,
    AccessViolation,
    InPageError,
    InvalidHandle,
    IllegalInstruction,
    NoncontinuableException,
    InvalidDisposition,
    ArrayBoundsExceeded,
    FltDenormalOperand,
    FltDivideByZero,
    FltInexactResult,
    FltInvalidOperation,
    FltOverflow,
    FltStackCheck,
    FltUnderflow,
    IntDivideByZero,
    IntOverflow,
    PrivInstruction,
    StackOverflow,
    Unknown,
};

// The log's text of a kind; "UNKNOWN ERROR\n" for Unknown.
const char* GetExceptionCodeText(CrashKind kind);

// Maps a fatal signal and its si_code to a kind. A segmentation fault whose address lies within
// kStackOverflowReach bytes of the faulting thread's stack pointer is a stack overflow (the stack ran
// into its guard page); stackPointer 0 means unknown. An abort (also what an escaped C++ exception
// ends in) has no kind of its own.
CrashKind CrashKindFromSignal(int signalNumber, int signalCode, std::uintptr_t faultAddress,
                              std::uintptr_t stackPointer);
inline constexpr std::uintptr_t kStackOverflowReach = 64 * 1024;

// What one report says. Texts are NUL-terminated; an empty symbol name or source file leaves its
// line out.
struct CrashReportFields {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    CrashKind kind = CrashKind::Unknown;
    const char* moduleName = "";
    std::uintptr_t address = 0;
    const char* symbolName = "";
    std::uintptr_t symbolOffset = 0;
    const char* sourceFile = ""; // a path; the report names the file only
    unsigned sourceLine = 0;
};

// Largest report text; a longer one is cut.
inline constexpr std::size_t kCrashReportCapacity = 2048;

// Writes the report text (without the '#' line) into `buffer` and returns its length, at most
// capacity - 1; the text is NUL-terminated. Uses no heap and no locale: it runs in a signal handler.
std::size_t FormatCrashReport(const CrashReportFields& fields, char* buffer, std::size_t capacity);

// The whole entry appended to the log: a line of 64 '#', a blank line, the report, a blank line.
// Returns its length (at most capacity - 1, NUL-terminated).
std::size_t FormatCrashLogEntry(const char* report, char* buffer, std::size_t capacity);
