#pragma once

#include <cstddef>
#include <cstdint>

// The function and source line of a code address, read from the symbol tables and the debug
// information of the modules mapped into this process. Fixed-size texts so that the crash handler
// can keep the result without the heap.
struct CrashSymbol {
    static constexpr std::size_t kNameCapacity = 256; // names up to 255 characters
    char name[kNameCapacity] = {};                    // demangled; empty when no symbol covers it
    std::uintptr_t offset = 0;                        // from the symbol's start
    char sourceFile[kNameCapacity] = {};              // file name only; empty without line information
    unsigned sourceLine = 0;
};

// Best effort: fills what the process's symbols allow. It reads files and allocates, so the crash
// handler calls it only after the plain report is ready and under a watchdog.
CrashSymbol LookUpCrashSymbol(std::uintptr_t address);
