#pragma once

#include <csignal>
#include <sys/resource.h>

// For the length of a scope, no file of the process may grow past `bytes`: a write beyond fails with
// EFBIG instead of the signal that would end the process, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        m_set = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds: without it the test shows nothing.
    bool IsSet() const { return m_set; }

private:
    void (*m_previousHandler)(int);
    rlimit m_before{};
    bool m_set = false;
};
