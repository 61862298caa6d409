#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <atomic>
#include <string>
#include <thread>

// A named pipe for a test to put where the code under test must never read a file, and a watch that
// tells whether anything opened it for reading. The watch opens the pipe for writing without
// blocking, over and over: that fails (ENXIO) while no reader holds it, and when it succeeds a reader
// has come, which is recorded; the watch then closes its end at once, so that the reader reads an
// empty file and goes on instead of waiting for data for ever. Never point such a test at /dev/zero
// or a large file: should the fault come back, it would take the memory of the machine that runs it.
class NamedPipeWatch {
public:
    NamedPipeWatch();
    ~NamedPipeWatch();
    NamedPipeWatch(const NamedPipeWatch&) = delete;
    NamedPipeWatch& operator=(const NamedPipeWatch&) = delete;

    const std::string& Path() const { return m_path; }
    // Whether a reader opened the pipe since it was made (false also where it could not be made).
    bool OpenedForReading() const { return m_openedForReading; }
    bool IsMade() const { return m_made; }

private:
    void Watch();

    TemporaryDirectory m_folder;
    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_openedForReading{false};
    std::atomic<bool> m_stop{false};
    std::thread m_watch;
};
