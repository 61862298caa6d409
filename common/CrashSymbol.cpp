/*
 * Resolves a code address to a demangled function name, its offset from the symbol start, and a
 * source file and line, using elfutils' libdwfl. Each call opens a new DwflSession that reports
 * the process's current mappings from /proc. It then finds the module holding the address, reads
 * its symbol table and line information, copies what it finds into the fixed buffers of a
 * CrashSymbol, and ends the session when the call returns. Anything not found stays empty or zero.
 */
#include "common/CrashSymbol.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

namespace {

// Debug information is taken from the modules themselves. Looking for separate debug files would
// let the library ask a debug-info server over the network from inside a crashing process.
int NoSeparateDebugInfo(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*, GElf_Word,
                        char**) {
    return -1;
}

void CopyCut(char* target, std::size_t capacity, const char* text) {
    // strncpy leaves no terminator when the text is capacity - 1 characters or longer, so one is
    // set explicitly. capacity must be at least 1.
    std::strncpy(target, text, capacity - 1);
    target[capacity - 1] = '\0';
}

void CopyDemangled(char* target, std::size_t capacity, const char* mangled) {
    int status = 0;
    // When demangling fails (non-zero status), for example for a C name, the mangled text is kept
    // as it is. free(nullptr) does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    CopyCut(target, capacity, status == 0 && demangled != nullptr ? demangled : mangled);
    std::free(demangled);
}

// One lookup session over the process's current mappings.
class DwflSession {
public:
    DwflSession() : m_dwfl(dwfl_begin(&kCallbacks)) {
        if (m_dwfl == nullptr)
            return;
        // If reporting the mappings fails, the session is closed and m_dwfl becomes null. ModuleAt
        // then returns nullptr and LookUpCrashSymbol returns an empty symbol.
        if (dwfl_linux_proc_report(m_dwfl, getpid()) != 0 || dwfl_report_end(m_dwfl, nullptr, nullptr) != 0) {
            dwfl_end(m_dwfl);
            m_dwfl = nullptr;
        }
    }
    ~DwflSession() {
        if (m_dwfl != nullptr)
            dwfl_end(m_dwfl);
    }
    DwflSession(const DwflSession&) = delete;
    DwflSession& operator=(const DwflSession&) = delete;

    Dwfl_Module* ModuleAt(std::uintptr_t address) const {
        return m_dwfl != nullptr ? dwfl_addrmodule(m_dwfl, address) : nullptr;
    }

private:
    static inline char* s_debugInfoPath = nullptr;
    // ELF files are located through the process's mappings, and the debug-info hook refuses
    // separate files. The path pointer stays null, so no search path is given.
    static inline const Dwfl_Callbacks kCallbacks = {dwfl_linux_proc_find_elf, NoSeparateDebugInfo, nullptr,
                                                     &s_debugInfoPath};
    Dwfl* m_dwfl;
};

} // namespace

CrashSymbol LookUpCrashSymbol(std::uintptr_t address) {
    CrashSymbol symbol;
    const DwflSession session;
    Dwfl_Module* module = session.ModuleAt(address);
    if (module == nullptr)
        return symbol;

    GElf_Off offset = 0;
    GElf_Sym elfSymbol{};
    if (const char* name =
            dwfl_module_addrinfo(module, address, &offset, &elfSymbol, nullptr, nullptr, nullptr);
        name != nullptr) {
        CopyDemangled(symbol.name, sizeof(symbol.name), name);
        symbol.offset = offset;
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(module, address); line != nullptr) {
        int lineNumber = 0;
        // A line number of 0 or less counts as no line information, so the source fields stay
        // empty.
        if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr);
            file != nullptr && lineNumber > 0) {
            const char* slash = std::strrchr(file, '/');
            CopyCut(symbol.sourceFile, sizeof(symbol.sourceFile), slash != nullptr ? slash + 1 : file);
            symbol.sourceLine = static_cast<unsigned>(lineNumber);
        }
    }
    return symbol;
}
