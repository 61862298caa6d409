/*
 * Checks how a fault signal becomes a crash kind and how the crash report text is built from its
 * fields. CrashKindFromSignal is fed a signal, code, fault address and stack pointer from one
 * table of cases. FormatCrashReport writes into a fixed buffer of kCrashReportCapacity bytes
 * through the Format helper, which also checks the returned length against the terminated text.
 * FormatCrashLogEntry then frames a finished report for the log.
 */
#include "common/CrashReport.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CrashKindFromSignal, MapsSignalAndCodeToTheReportedKind) {
    // Only how far a SIGSEGV fault address lies below this stack pointer decides overflow; with a
    // stack pointer of 0 the same low address stays an access violation.
    constexpr std::uintptr_t kStackPointer = 0x7ffd'1234'5000;
    struct Case {
        int signalNumber;
        int code;
        std::uintptr_t faultAddress;
        std::uintptr_t stackPointer;
        CrashKind kind;
    };
    // The SIGSEGV rows fix the stack-overflow window: 8 and 4096 bytes below the stack pointer
    // count as overflow, while one byte beyond kStackOverflowReach below it is an access violation
    // again; a signal and code with no mapping of their own, such as SI_TKILL on SIGABRT, give
    // Unknown.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0x10, kStackPointer, CrashKind::AccessViolation},
        {SIGSEGV, SEGV_ACCERR, 0x5555'0000'1000, kStackPointer, CrashKind::AccessViolation},
        // The stack ran into its guard page: the fault lies just below the stack pointer.
        {SIGSEGV, SEGV_MAPERR, kStackPointer - 8, kStackPointer, CrashKind::StackOverflow},
        {SIGSEGV, SEGV_ACCERR, kStackPointer - 4096, kStackPointer, CrashKind::StackOverflow},
        {SIGSEGV, SEGV_MAPERR, kStackPointer - kStackOverflowReach - 1, kStackPointer,
         CrashKind::AccessViolation},
        {SIGSEGV, SEGV_MAPERR, 0x10, 0, CrashKind::AccessViolation},
        {SIGBUS, BUS_ADRALN, 0x1001, 0, CrashKind::DatatypeMisalignment},
        {SIGBUS, BUS_ADRERR, 0x1000, 0, CrashKind::InPageError},
        {SIGBUS, BUS_OBJERR, 0x1000, 0, CrashKind::InPageError},
        {SIGILL, ILL_ILLOPN, 0, 0, CrashKind::IllegalInstruction},
        {SIGILL, ILL_PRVOPC, 0, 0, CrashKind::PrivInstruction},
        {SIGFPE, FPE_INTDIV, 0, 0, CrashKind::IntDivideByZero},
        {SIGFPE, FPE_INTOVF, 0, 0, CrashKind::IntOverflow},
        {SIGFPE, FPE_FLTDIV, 0, 0, CrashKind::FltDivideByZero},
        {SIGFPE, FPE_FLTOVF, 0, 0, CrashKind::FltOverflow},
        {SIGFPE, FPE_FLTUND, 0, 0, CrashKind::FltUnderflow},
        {SIGFPE, FPE_FLTRES, 0, 0, CrashKind::FltInexactResult},
        {SIGFPE, FPE_FLTINV, 0, 0, CrashKind::FltInvalidOperation},
        {SIGFPE, FPE_FLTSUB, 0, 0, CrashKind::ArrayBoundsExceeded},
        {SIGTRAP, TRAP_BRKPT, 0, 0, CrashKind::Breakpoint},
        {SIGTRAP, TRAP_TRACE, 0, 0, CrashKind::SingleStep},
        {SIGABRT, SI_TKILL, 0, 0, CrashKind::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrashKindFromSignal(c.signalNumber, c.code, c.faultAddress, c.stackPointer), c.kind)
            << "signal " << c.signalNumber << " code " << c.code << " address " << std::hex << c.faultAddress;
    }
    // Unknown still maps to a printable text, which ends in a newline.
    EXPECT_STREQ(GetExceptionCodeText(CrashKind::Unknown), "UNKNOWN ERROR\n");
}

// The symbol and source fields keep their defaults here, so the basic report carries no function
// line and no source line.
CrashReportFields SampleFields() {
    CrashReportFields fields;
    fields.year = 2024;
    fields.month = 3;
    fields.day = 9;
    fields.hour = 7;
    fields.minute = 5;
    fields.second = 4;
    fields.kind = CrashKind::IntDivideByZero;
    fields.moduleName = "/opt/korvanta/KorvantaClient";
    fields.address = 0x7f3a'0000'12ab;
    return fields;
}

// The length check requires the returned count to exclude the terminating NUL and the text to hold
// no earlier NUL.
std::string Format(const CrashReportFields& fields) {
    char buffer[kCrashReportCapacity];
    const std::size_t length = FormatCrashReport(fields, buffer, sizeof(buffer));
    EXPECT_EQ(length, std::strlen(buffer));
    return std::string(buffer, length);
}

// The date pads month and day to two digits (2024.03.09.) but not the hour (7:05:04); the address
// is printed as sixteen uppercase hex digits with its leading zeros.
TEST(FormatCrashReport, WritesTheDateKindModuleAndTheWholeAddress) {
    EXPECT_EQ(Format(SampleFields()),
              "Date: 2024.03.09.\nTime: 7:05:04\n\n"
              "INT DIVIDE BY ZERO!\n\nThe thread tried to divide an integer value by an integer\n"
              "divisor of zero.\n\n"
              "Module name: \"/opt/korvanta/KorvantaClient\" at 0x00007F3A000012AB.");
}

// With symbol and source set, the report gains a line with the address, symbol and offset in
// uppercase hex (0x1c becomes 0x1C), and a closing line that names only the file, with
// /home/build/net/ dropped.
TEST(FormatCrashReport, AddsTheFunctionAndTheSourceFileWithoutItsFolders) {
    CrashReportFields fields = SampleFields();
    fields.kind = CrashKind::AccessViolation;
    fields.symbolName = "CServerConnection::SqlQuery(int, char const*)";
    fields.symbolOffset = 0x1c;
    fields.sourceFile = "/home/build/net/CServerConnection.cpp";
    fields.sourceLine = 321;
    const std::string report = Format(fields);
    EXPECT_NE(report.find("ACCESS VIOLATION!\n\nThe thread tried to read"), std::string::npos);
    const std::string tail = "at 0x00007F3A000012AB.\n\n"
                             "0x00007F3A000012AB: CServerConnection::SqlQuery(int, char const*) + 0x1C\n\n"
                             "Check \"CServerConnection.cpp\" at line 321 !";
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

// A 3000-character symbol overflows the buffer: the report is cut to kCrashReportCapacity - 1
// characters and still ends in 'x', so the cut lands inside the symbol and the source line is
// lost.
TEST(FormatCrashReport, CutsAnOverlongReportAtTheBuffer) {
    const std::string longName(3000, 'x');
    CrashReportFields fields = SampleFields();
    fields.symbolName = longName.c_str();
    fields.sourceFile = "a.cpp";
    fields.sourceLine = 1;
    const std::string report = Format(fields);
    EXPECT_EQ(report.size(), kCrashReportCapacity - 1);
    EXPECT_EQ(report.back(), 'x');

    // The 128 spare bytes leave room for the framing, so the entry holds the whole cut report: 64
    // '#' characters, a blank line, the report and two newlines.
    char entry[kCrashReportCapacity + 128];
    const std::size_t length = FormatCrashLogEntry(report.c_str(), entry, sizeof(entry));
    EXPECT_EQ(std::string(entry, length), std::string(64, '#') + "\n\n" + report + "\n\n");
}

} // namespace
