/*
 * Builds the crash log's text in buffers the caller supplies, using no heap and no locale, so the
 * signal handler can call it. CrashKindFromSignal turns a signal, its si_code and the fault and
 * stack addresses into a CrashKind. GetExceptionCodeText gives that kind's text. FormatCrashReport
 * lays out date, time, kind text, module and address, then the symbol and source lines when they
 * are known. FormatCrashLogEntry frames a finished report with a '#' line. All writing goes
 * through BoundedText, which cuts instead of overrunning, so every result stays a NUL-terminated
 * string.
 */
#include "common/CrashReport.h"

#include <csignal>

namespace {

// Appends into a fixed buffer, silently cutting what does not fit; always NUL-terminated. No heap,
// no locale, nothing that may not run in a signal handler.
class BoundedText {
public:
    // With capacity 0 nothing is ever written, not even the terminator, and every later append is
    // dropped because m_length + 1 >= 0 is always true.
    BoundedText(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {
        if (m_capacity > 0)
            m_buffer[0] = '\0';
    }

    void Append(const char* text) {
        // A null text appends nothing, so a null module or symbol name prints as an empty string.
        for (; text != nullptr && *text != '\0'; ++text)
            AppendChar(*text);
    }

    void AppendChar(char c) {
        // One byte is always kept for the terminator: capacity 8 holds at most 7 characters. Once
        // full, later characters are dropped while the text written so far stays intact.
        if (m_length + 1 >= m_capacity)
            return;
        m_buffer[m_length++] = c;
        // The terminator moves after each character, so the buffer is a complete string after any
        // append, including one that was cut.
        m_buffer[m_length] = '\0';
    }

    void AppendDecimal(std::uintmax_t value, unsigned minimumDigits = 1) {
        AppendDigits(value, 10, minimumDigits);
    }
    void AppendHex(std::uintmax_t value, unsigned minimumDigits = 1) {
        AppendDigits(value, 16, minimumDigits);
    }

    std::size_t Length() const { return m_length; }

private:
    // Digits are gathered least significant first and appended in reverse. For example, value 0x2A
    // in base 16 with minimumDigits 4 collects 'A', '2', '0', '0' and appends "002A". The do-while
    // makes value 0 print "0".
    void AppendDigits(std::uintmax_t value, unsigned base, unsigned minimumDigits) {
        // 64 entries suffice for any uintmax_t in bases 10 and 16, and they also cap how far
        // minimumDigits can pad.
        char digits[sizeof(std::uintmax_t) * 8];
        unsigned count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value != 0 && count < sizeof(digits));
        while (count < minimumDigits && count < sizeof(digits))
            digits[count++] = '0';
        while (count > 0)
            AppendChar(digits[--count]);
    }

    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
};

// Returns what follows the last '/' or '\\', so "a/b\\c.cpp" gives "c.cpp". A path without
// separators comes back whole, and one ending in a separator gives an empty name.
const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return name;
}

// An address is printed with all the digits of a pointer, so 64-bit addresses are never cut.
constexpr unsigned kAddressDigits = sizeof(std::uintptr_t) * 2;

// The fault may lie on either side of the stack pointer, so the distance is taken in both
// directions. With sp 0x70000000 and fault 0x6FFFF000 the distance is 4096, within 64 KiB, so the
// kind is StackOverflow. A fault at address 0 with a distant sp is an access violation. An unknown
// sp (0) always gives AccessViolation.
CrashKind SegmentationFaultKind(std::uintptr_t faultAddress, std::uintptr_t stackPointer) {
    if (stackPointer == 0)
        return CrashKind::AccessViolation;
    const std::uintptr_t distance =
        faultAddress > stackPointer ? faultAddress - stackPointer : stackPointer - faultAddress;
    return distance <= kStackOverflowReach ? CrashKind::StackOverflow : CrashKind::AccessViolation;
}

// Maps the SIGFPE si_code to a kind. FPE_FLTSUB, a subscript out of range, maps to
// ArrayBoundsExceeded. FPE_FLTINV and any code not listed fall to FltInvalidOperation.
CrashKind FloatingPointKind(int signalCode) {
    switch (signalCode) {
    case FPE_INTDIV:
        return CrashKind::IntDivideByZero;
    case FPE_INTOVF:
        return CrashKind::IntOverflow;
    case FPE_FLTDIV:
        return CrashKind::FltDivideByZero;
    case FPE_FLTOVF:
        return CrashKind::FltOverflow;
    case FPE_FLTUND:
        return CrashKind::FltUnderflow;
    case FPE_FLTRES:
        return CrashKind::FltInexactResult;
    case FPE_FLTSUB:
        return CrashKind::ArrayBoundsExceeded;
    default:
        return CrashKind::FltInvalidOperation;
    }
}

} // namespace

// Unknown, and any value outside the listed enumerators, reaches the final return. Some texts are
// just a title line ending in a newline, while others add a blank line and an explanation.
const char* GetExceptionCodeText(CrashKind kind) {
    switch (kind) {
    case CrashKind::GuardPage:
        return "GUARD PAGE!\n";
    case CrashKind::DatatypeMisalignment:
        return "DATATYPE MISALIGNMENT!\n\nThe thread tried to read or write data that is misaligned on\n"
               "hardware that does not provide alignment.\nFor example 16-bit values must be aligned on "
               "2-byte boundaries;\n32-bit values on 4-byte boundaries, and so on.";
    case CrashKind::Breakpoint:
        return "BREAKPOINT!\n\nA breakpoint was encountered.";
    case CrashKind::SingleStep:
        return "SINGLE STEP!\n\nA trace trap or other single-instruction mechanism signaled\n"
               "that one instruction has been executed.";
    case CrashKind::AccessViolation:
        return "ACCESS VIOLATION!\n\nThe thread tried to read from or write to a virtual address\n"
               "for which it does not have the appropriate access.";
    case CrashKind::InPageError:
        return "IN PAGE ERROR!\n\nThe thread tried to access a page that was not present, and\n"
               "the system was unable to load the page.\nFor example, this exception might occur if a "
               "network connection\nis lost while running a program over the network.";
    case CrashKind::InvalidHandle:
        return "INVALID HANDLE!\n";
    case CrashKind::IllegalInstruction:
        return "ILLEGAL INSTRUCTION!\n\nThe thread tried to execute an invalid instruction.";
    case CrashKind::NoncontinuableException:
        return "NONCONTINUABLE EXCEPTION!\n\nThe thread tried to continue execution after a "
               "noncontinuable\nexception occurred.";
    case CrashKind::InvalidDisposition:
        return "INVALID DISPOSITION!\n\nAn exception handler returned an invalid disposition to the\n"
               "exception dispatcher. Programmers using a high-level language\nsuch as C should never "
               "encounter this exception.";
    case CrashKind::ArrayBoundsExceeded:
        return "ARRAY BOUNDS EXCEEDED!\n\nThe thread tried to access an array element that is out of\n"
               "bounds and the underlying hardware supports bounds checking.";
    case CrashKind::FltDenormalOperand:
        return "FLT DENORMAL OPERAND!\n\nOne of the operands in a floating-point operation is denormal.\n"
               "A denormal value is one that is too small to represent as a\nstandard floating-point "
               "value.";
    case CrashKind::FltDivideByZero:
        return "FLT DIVIDE BY ZERO!\n\nThe thread tried to divide a floating-point value by a\n"
               "floating-point divisor of zero.";
    case CrashKind::FltInexactResult:
        return "FLT INEXACT RESULT!\n\nThe result of a floating-point operation cannot be represented\n"
               "exactly as a decimal fraction.";
    case CrashKind::FltInvalidOperation:
        return "FLT INVALID OPERATION!\n\nThis exception represents any floating-point exception.";
    case CrashKind::FltOverflow:
        return "FLT OVERFLOW!\n\nThe exponent of a floating-point operation is greater than the\n"
               "magnitude allowed by the corresponding type.";
    case CrashKind::FltStackCheck:
        return "FLT STACK CHECK!\n\nThe stack overflowed or underflowed as the result of a\n"
               "floating-point operation.";
    case CrashKind::FltUnderflow:
        return "FLT UNDERFLOW!\n\nThe exponent of a floating-point operation is less than the\n"
               "magnitude allowed by the corresponding type.";
    case CrashKind::IntDivideByZero:
        return "INT DIVIDE BY ZERO!\n\nThe thread tried to divide an integer value by an integer\n"
               "divisor of zero.";
    case CrashKind::IntOverflow:
        return "INT OVERFLOW!\n\nThe result of an integer operation caused a carry out of the\n"
               "most significant bit of the result.";
    case CrashKind::PrivInstruction:
        return "PRIV INSTRUCTION!\n\nThe thread tried to execute an instruction whose operation is\n"
               "not allowed in the current machine mode.";
    case CrashKind::StackOverflow:
        return "STACK OVERFLOW!\n\nThe thread used up its stack.";
    case CrashKind::Unknown:
        break;
    }
    return "UNKNOWN ERROR\n";
}

// For SIGBUS only BUS_ADRALN counts as misalignment, and every other code becomes InPageError. For
// SIGILL the two privileged codes become PrivInstruction. For SIGTRAP only TRAP_TRACE is a single
// step, and anything else is a breakpoint. SIGABRT and any other signal become Unknown.
CrashKind CrashKindFromSignal(int signalNumber, int signalCode, std::uintptr_t faultAddress,
                              std::uintptr_t stackPointer) {
    switch (signalNumber) {
    case SIGSEGV:
        return SegmentationFaultKind(faultAddress, stackPointer);
    case SIGBUS:
        return signalCode == BUS_ADRALN ? CrashKind::DatatypeMisalignment : CrashKind::InPageError;
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? CrashKind::PrivInstruction
                                                                    : CrashKind::IllegalInstruction;
    case SIGFPE:
        return FloatingPointKind(signalCode);
    case SIGTRAP:
        return signalCode == TRAP_TRACE ? CrashKind::SingleStep : CrashKind::Breakpoint;
    default:
        return CrashKind::Unknown;
    }
}

// Month, day, minute and second are padded to two digits, while year and hour are not: hour 9
// prints "9" and minute 5 prints "05". Unset time fields print as "0.00.00".
std::size_t FormatCrashReport(const CrashReportFields& fields, char* buffer, std::size_t capacity) {
    BoundedText text(buffer, capacity);
    text.Append("Date: ");
    text.AppendDecimal(fields.year);
    text.AppendChar('.');
    text.AppendDecimal(fields.month, 2);
    text.AppendChar('.');
    text.AppendDecimal(fields.day, 2);
    text.Append(".\nTime: ");
    text.AppendDecimal(fields.hour);
    text.AppendChar(':');
    text.AppendDecimal(fields.minute, 2);
    text.AppendChar(':');
    text.AppendDecimal(fields.second, 2);
    text.Append("\n\n");
    text.Append(GetExceptionCodeText(fields.kind));
    text.Append("\n\nModule name: \"");
    text.Append(fields.moduleName);
    text.Append("\" at 0x");
    // On a 64-bit build kAddressDigits is 16, so address 0x1234 prints as 0x0000000000001234.
    text.AppendHex(fields.address, kAddressDigits);
    text.AppendChar('.');
    // The symbol line appears only when a non-empty name is known. The offset is printed in hex
    // without padding.
    if (fields.symbolName != nullptr && fields.symbolName[0] != '\0') {
        text.Append("\n\n0x");
        text.AppendHex(fields.address, kAddressDigits);
        text.Append(": ");
        text.Append(fields.symbolName);
        text.Append(" + 0x");
        text.AppendHex(fields.symbolOffset);
    }
    // Both a null and an empty source file leave the whole "Check" line out.
    if (fields.sourceFile != nullptr && fields.sourceFile[0] != '\0') {
        text.Append("\n\nCheck \"");
        text.Append(FileNameOf(fields.sourceFile));
        text.Append("\" at line ");
        text.AppendDecimal(fields.sourceLine);
        text.Append(" !");
    }
    // The length excludes the terminator. It is at most capacity - 1, and 0 when capacity is 0.
    return text.Length();
}

// The 64-character line of '#' separates one entry from the next in the appended log. A report
// longer than the remaining space is cut like any other text.
std::size_t FormatCrashLogEntry(const char* report, char* buffer, std::size_t capacity) {
    BoundedText text(buffer, capacity);
    for (int i = 0; i < 64; ++i)
        text.AppendChar('#');
    text.Append("\n\n");
    text.Append(report);
    text.Append("\n\n");
    return text.Length();
}
